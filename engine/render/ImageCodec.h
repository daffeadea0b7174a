#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture, rows from the bottom up (the way textures store them).
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;
};

// Picture files through stb: PNG and JPG (and what else stb reads). A picture larger than
// `maxSide` on a side is refused before it is decoded.
struct ImageCodec {
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes, int maxSide,
                                              std::string& error);
    // `pixels` rows from the bottom up, `channels` 1 to 4.
    static std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
    static std::vector<uint8_t> EncodeJpg(const uint8_t* pixels, int width, int height, int channels,
                                          int quality);
};

}  // namespace engine
