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
// `maxSide` on a side, or one that would take more than kMaxDecodeBytes, is refused before it is
// decoded.
struct ImageCodec {
    // What decoding one picture may take: its samples as stored and the pixels it becomes.
    static constexpr size_t kMaxDecodeBytes = 512u * 1024u * 1024u;

    static std::optional<DecodedImage> Decode(std::span<const uint8_t> bytes, int maxSide,
                                              std::string& error);
    // The checks Decode makes before it decodes, from the header alone: false, with the reason in
    // `error`, for data that is not a picture, one larger than `maxSide` on a side or costing more
    // than `maxBytes` to decode, and a PNG whose chunks claim more bytes than the data holds (the
    // decoder would allocate what they claim before it found out), or a JPEG whose scan uses a Huffman
    // table it never defined (the decoder would read memory it never set).
    static bool CheckBeforeDecode(std::span<const uint8_t> bytes, int maxSide, size_t maxBytes,
                                  std::string& error);
    // `pixels` rows from the bottom up, `channels` 1 to 4.
    static std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
    static std::vector<uint8_t> EncodeJpg(const uint8_t* pixels, int width, int height, int channels,
                                          int quality);
};

}  // namespace engine
