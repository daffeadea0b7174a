#include "engine/render/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>

#include <fmt/format.h>

namespace engine {

namespace {

// stb hands pictures over top row first.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int width, int height, int channels) {
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.data() + row * static_cast<size_t>(height - 1 - y),
                    pixels + row * static_cast<size_t>(y), row);
    }
    return out;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// False, with the reason, when a PNG chunk claims more bytes than follow it. Other data passes.
bool PngChunksFit(std::span<const uint8_t> bytes, std::string& error) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;
    size_t at = 8;
    // Each chunk: a big-endian length, a type, the data, a checksum.
    while (bytes.size() - at >= 12) {
        const uint32_t claimed = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                 (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (claimed > bytes.size() - at - 12) {
            error = fmt::format("a PNG chunk claims {} bytes, more than the {} left in the data", claimed,
                                bytes.size() - at - 12);
            return false;
        }
        const bool last = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += 12 + claimed;
        if (last) break;
    }
    return true;
}

// False, with the reason, when a JPEG's scan decodes with a Huffman table no DHT segment defined
// before it: the decoder would read that table's uninitialised memory (and abort on its own check).
// Other data passes; what the decoder itself refuses is left to it.
bool JpegTablesDefined(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return true;
    bool defined[2][4] = {};  // [DC, AC][table id]
    bool progressive = false;
    size_t at = 2;
    auto u16 = [&](size_t i) { return static_cast<size_t>(bytes[i]) << 8 | bytes[i + 1]; };
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {  // the decoder scans past padding to the next marker, and so do we
            ++at;
            continue;
        }
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;  // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length of their own
            at += 2;
            continue;
        }
        const size_t length = u16(at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) return true;
        const size_t body = at + 4, end = at + 2 + length;
        if (marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE) progressive = true;
        if (marker == 0xC4) {  // DHT: one or more tables
            size_t p = body;
            while (p + 17 <= end) {
                const int kind = bytes[p] >> 4, id = bytes[p] & 15;
                if (kind > 1 || id > 3) return true;
                size_t values = 0;
                for (int i = 0; i < 16; ++i) values += bytes[p + 1 + i];
                if (values > 256 || p + 17 + values > end) return true;
                defined[kind][id] = true;
                p += 17 + values;
            }
        } else if (marker == 0xDA) {  // SOS: the scan's tables, then its coded data
            const size_t count = bytes[body];
            if (body + 1 + count * 2 + 3 > end) return true;
            const uint8_t spectralStart = bytes[body + 1 + count * 2];
            const uint8_t approximationHigh = bytes[body + 1 + count * 2 + 2] >> 4;
            // A progressive scan uses DC tables only in its first DC pass and AC tables only in AC passes.
            const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
            const bool usesAc = !progressive || spectralStart > 0;
            for (size_t c = 0; c < count; ++c) {
                const uint8_t tables = bytes[body + 2 + c * 2];
                const int dc = tables >> 4, ac = tables & 15;
                if ((usesDc && (dc > 3 || !defined[0][dc])) || (usesAc && (ac > 3 || !defined[1][ac]))) {
                    error = "the JPEG's scan uses a Huffman table that was never defined";
                    return false;
                }
            }
            // Skip the coded data: it ends at a marker other than a stuffed zero or a restart.
            at = end;
            while (at + 1 < bytes.size() &&
                   !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
                ++at;
            continue;
        }
        at = end;
    }
    return true;
}

}  // namespace

bool ImageCodec::CheckBeforeDecode(std::span<const uint8_t> bytes, int maxSide, size_t maxBytes,
                                   std::string& error) {
    if (bytes.empty()) {
        error = "the data is empty";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = fmt::format("the data is {} bytes, too large to be a picture", bytes.size());
        return false;
    }
    if (!PngChunksFit(bytes, error)) return false;
    if (!JpegTablesDefined(bytes, error)) return false;
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &comp)) {
        error = fmt::format("the data is not a picture ({})", stbi_failure_reason());
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error =
            fmt::format("the picture is {} x {} pixels, above the limit of {} x {}", w, h, maxSide, maxSide);
        return false;
    }
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    const size_t sampleBytes = stbi_is_16_bit_from_memory(bytes.data(), length) ? 2 : 1;
    const size_t cost = pixels * static_cast<size_t>(comp) * sampleBytes + pixels * 4;
    if (cost > maxBytes) {
        error = fmt::format("the picture would take {} MB to decode, above the limit of {} MB", cost >> 20,
                            maxBytes >> 20);
        return false;
    }
    return true;
}

std::optional<DecodedImage> ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSide,
                                               std::string& error) {
    if (!CheckBeforeDecode(bytes, maxSide, kMaxDecodeBytes, error)) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    stbi_info_from_memory(bytes.data(), length, &w, &h, &comp);
    const int channels = (comp == 2 || comp == 4) ? 4 : 3;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &comp, channels);
    if (!decoded) {
        error = fmt::format("the picture could not be decoded ({})", stbi_failure_reason());
        return std::nullopt;
    }
    DecodedImage image{w, h, channels, FlipRows(decoded, w, h, channels)};
    stbi_image_free(decoded);
    return image;
}

std::vector<uint8_t> ImageCodec::EncodePng(const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> topDown = FlipRows(pixels, width, height, channels);
    stbi_write_png_to_func(AppendBytes, &out, width, height, channels, topDown.data(), width * channels);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpg(const uint8_t* pixels, int width, int height, int channels,
                                           int quality) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> topDown = FlipRows(pixels, width, height, channels);
    stbi_write_jpg_to_func(AppendBytes, &out, width, height, channels, topDown.data(), quality);
    return out;
}

}  // namespace engine
