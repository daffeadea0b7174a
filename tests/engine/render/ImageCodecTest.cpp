/*
 * Feeds hand-made PNG and JPEG bytes to the check that runs before decoding, to show that false
 * sizes and bad table references are refused with a telling error. The helpers build a PNG chunk
 * by chunk, with a length field independent of the data, or alter one table byte per component in
 * a JPEG from the encoder. Each case goes through the check alone and, where the limits are the
 * same, through Decode, which must fail with the same text. A small picture is decoded at the end
 * to show that honest input still passes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {
namespace {

// The highest byte goes first, as PNG stores its numbers: 13 becomes 00 00 00 0D.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG chunk as written, with `claimed` in its length field (the decoder does not check the CRC).
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data, uint32_t claimed) {
    PutBigEndian(out, claimed);
    // Exactly four bytes are read from the type, so it must be at least that long.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, 0);
}

// The signature and a header of `width` x `height`, RGBA of `depth` bits.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t depth = 8) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // With the two sizes these five bytes make the 13 of an IHDR: bit depth, colour type 6 for
    // RGBA, then compression, filter and interlace methods.
    header.insert(header.end(), {depth, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header, 13);
    return png;
}

// A JPEG of the writer's whose scans all name the Huffman tables `tables` (DC id << 4 | AC id).
std::vector<uint8_t> JpegWithScanTables(uint8_t tables) {
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> jpg = ImageCodec::EncodeJpg(rgb.data(), 16, 16, 3, 90);
    // The search starts after the two-byte start marker, and the bound keeps the component count
    // at i + 4 inside the data.
    for (size_t i = 2; i + 4 < jpg.size(); ++i) {
        if (jpg[i] != 0xFF || jpg[i + 1] != 0xDA) continue;
        const size_t count = jpg[i + 4];
        // FF DA is followed by two length bytes, the component count and then a pair per
        // component: its id and its table byte. For three components the bytes at i + 6, i + 8 and
        // i + 10 change.
        for (size_t c = 0; c < count; ++c) jpg[i + 6 + c * 2] = tables;
        break;
    }
    return jpg;
}

TEST(ImageCodecTest, AHostileHeaderIsRefusedBeforeTheDecoderAllocatesWhatItClaims) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t maxBytes;
        const char* error;  // null: accepted
    };
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    std::vector<uint8_t> claimsAGigabyte = PngHeader(64, 64);
    PutChunk(claimsAGigabyte, "IDAT", std::vector<uint8_t>(40, 0), 0x3fffffff);
    // The first chunk is honest, so the check has to walk on to the second to find the false
    // length.
    std::vector<uint8_t> twoGreedyChunks = PngHeader(64, 64);
    PutChunk(twoGreedyChunks, "IDAT", std::vector<uint8_t>(8, 0), 8);
    PutChunk(twoGreedyChunks, "tEXt", std::vector<uint8_t>(8, 0), 0x7fffffff);
    // The pixels alone take 4096 * 4096 * 8 bytes = 128 MB, but the check reckons with 192 MB,
    // which lies between the two caps used below. There is no IDAT chunk: the check accepts the
    // larger cap without looking for pixel data.
    std::vector<uint8_t> deep = PngHeader(4096, 4096, 16);
    PutChunk(deep, "IEND", {}, 0);
    const Case cases[] = {
        {"a real picture", ImageCodec::EncodePng(pixels, 2, 2, 4), ImageCodec::kMaxDecodeBytes, nullptr},
        {"a chunk claiming a gigabyte", claimsAGigabyte, ImageCodec::kMaxDecodeBytes,
         "a PNG chunk claims 1073741823 bytes"},
        {"a later chunk claiming more than is left", twoGreedyChunks, ImageCodec::kMaxDecodeBytes,
         "a PNG chunk claims 2147483647 bytes"},
        {"16-bit RGBA at the side limit, over the cost cap", deep, 128u << 20, "would take 192 MB"},
        {"the same within a larger cap", deep, 256u << 20, nullptr},
        {"a JPEG as written", JpegWithScanTables(0x00), ImageCodec::kMaxDecodeBytes, nullptr},
        {"a JPEG whose scan names tables it never defined", JpegWithScanTables(0x33), ImageCodec::kMaxDecodeBytes,
         "a Huffman table that was never defined"},
        {"a JPEG whose scan names a table id out of range", JpegWithScanTables(0x0F), ImageCodec::kMaxDecodeBytes,
         "a Huffman table that was never defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const bool accepted = ImageCodec::CheckBeforeDecode(c.bytes, 4096, c.maxBytes, error);
        if (c.error) {
            EXPECT_FALSE(accepted);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // Decode makes the same checks first.
            std::string decodeError;
            // Decode takes no cap of its own, so its error can only be compared where the case
            // uses the default one.
            if (c.maxBytes == ImageCodec::kMaxDecodeBytes) {
                EXPECT_FALSE(ImageCodec::Decode(c.bytes, 4096, decodeError).has_value());
                EXPECT_EQ(decodeError, error);
            }
        } else {
            EXPECT_TRUE(accepted) << error;
        }
    }
    std::string error;
    const auto decoded = ImageCodec::Decode(ImageCodec::EncodePng(pixels, 2, 2, 4), 4096, error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->channels, 4);
}

}  // namespace
}  // namespace engine
