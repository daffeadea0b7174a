/*
 * Checks textures on the CPU side: encoding and decoding, pixel access, size limits, mip counts,
 * arrays, sprite rectangles and pooled render textures. Pictures are built in memory, encoded, and
 * loaded into a texture of another size or format, so a pass shows that loading replaced both. Bad
 * input is judged by the captured log and the placeholder left behind. The last test walks the
 * cloud noise texel by texel to compare its edges with its inside.
 */
#include "RenderFixture.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2DArray.h"

using namespace engine;

using TextureTest = RenderStateTest;

namespace {

// Red rises with x (0 to 210) and green with y (0 to 180), so no two pixels match and a flipped or
// shifted row shows up. Alpha runs from 255 down to 248, which also catches a lost alpha channel.
std::shared_ptr<Texture2D> Checker() {
    auto t = Texture2D::Create(8, 4, TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, Color32(uint8_t(x * 30), uint8_t(y * 60), 200, uint8_t(255 - x)));
    }
    return t;
}

// A PNG that only says how big it is: enough for the size check, which runs before decoding.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Sizes go in with the high byte first, as PNG stores them: 10000 is 0x2710 and becomes 00 00
    // 27 10.
    for (uint32_t v : {width, height}) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

}  // namespace

TEST_F(TextureTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    auto t = Checker();
    auto png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // The size differs from the picture's on purpose: LoadImage has to resize the texture.
    auto back = Texture2D::Create(2, 2);
    ASSERT_TRUE(back->LoadImage(png));
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->format(), TextureFormat::RGBA32);
    EXPECT_EQ(back->GetPixels32(), t->GetPixels32());
    EXPECT_FALSE(back->isPlaceholder());
}

TEST_F(TextureTest, JpgDecodesAsRgbWithinItsLoss) {
    auto t = Texture2D::Create(16, 16, TextureFormat::RGB24, true);
    t->Fill(Color32(200, 120, 40, 255));
    auto jpg = t->EncodeToJPG(95);
    // Loading replaces the DXT1 format but keeps the choice of no mipmaps, although the source
    // picture had them.
    auto back = Texture2D::Create(1, 1, TextureFormat::DXT1, false);
    ASSERT_TRUE(back->LoadImage(jpg));
    EXPECT_EQ(back->format(), TextureFormat::RGB24);
    EXPECT_EQ(back->mipmapCount(), 1);
    const Color c = back->GetPixel(8, 8);
    EXPECT_NEAR(c.r, 200 / 255.0f, 0.03f);
    EXPECT_NEAR(c.g, 120 / 255.0f, 0.03f);
    EXPECT_NEAR(c.b, 40 / 255.0f, 0.03f);
}

TEST_F(TextureTest, BadPicturesGiveAClearErrorAndAPlaceholder) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::string text = "this is a save file, not a picture";
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a picture"},
        {"huge", PngHeader(10000, 10000), "10000 x 10000 pixels, above the limit"},
        {"truncated",
         [] {
             // Half the file keeps a valid header, so it passes the size check and fails in the
             // decoder.
             auto png = Checker()->EncodeToPNG();
             png.resize(png.size() / 2);
             return png;
         }(),
         "could not be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Starts at 64 x 64, so the 8 x 8 found below can come only from the placeholder.
        auto t = Texture2D::Create(64, 64);
        EXPECT_FALSE(t->LoadImage(c.bytes));
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->width(), 8);
        EXPECT_EQ(t->height(), 8);
    }
}

TEST_F(TextureTest, SizeLimitCanBeLowered) {
    // The limit is static and shared by every texture, so it is put back at the end of the test.
    const int previous = Texture2D::maxImageSide();
    Texture2D::SetMaxImageSide(4);
    auto t = Texture2D::Create(1, 1);
    LogCapture log;
    EXPECT_FALSE(t->LoadImage(Checker()->EncodeToPNG()));
    EXPECT_EQ(log.Count(LogLevel::Error, "8 x 4 pixels, above the limit of 4 x 4"), 1);
    Texture2D::SetMaxImageSide(previous);
}

TEST_F(TextureTest, PixelAccessAndFormats) {
    auto alpha = Texture2D::Create(2, 2, TextureFormat::Alpha8, false);
    alpha->SetPixel(1, 0, Color(0, 0, 0, 0.5f));
    EXPECT_NEAR(alpha->GetPixel(1, 0).a, 0.5f, 0.01f);
    EXPECT_EQ(alpha->GetPixel(1, 0).r, 1.0f) << "a glyph atlas reads white";
    EXPECT_EQ(alpha->rawData().size(), 4u);

    auto t = Texture2D::Create(2, 1, TextureFormat::RGB24, false);
    t->SetPixel(0, 0, Color::black());
    t->SetPixel(1, 0, Color::white());
    // The middle of a black and a white texel blends to half.
    EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    // Three colours for two pixels: a wrong count is refused.
    EXPECT_FALSE(t->SetPixels32(std::vector<Color32>(3)));
    // The longer side sets the count: 256, 128 and so on down to 1 makes 9 levels.
    EXPECT_EQ(Texture2D::Create(256, 64, TextureFormat::RGBA32, true)->mipmapCount(), 9);
}

TEST_F(TextureTest, ArraysSpritesAndRenderTextures) {
    Texture2DArray array(4, 4, 3);
    std::vector<Color32> red(16, Color32(255, 0, 0, 255));
    EXPECT_TRUE(array.SetPixels32(red, 2));
    // With three slices the valid indices are 0 to 2, so 3 is refused.
    EXPECT_FALSE(array.SetPixels32(red, 3));
    EXPECT_EQ(array.GetPixels32(2)[5], Color32(255, 0, 0, 255));
    EXPECT_EQ(array.GetPixels32(1)[5], Color32(0, 0, 0, 0));

    auto tex = Texture2D::Create(64, 32);
    // The uv rectangle is the pixel one divided by the texture size: 16 / 64, 8 / 32, 32 / 64 and
    // 16 / 32.
    auto sprite = Sprite::Create(tex, Rect(16, 8, 32, 16));
    EXPECT_EQ(sprite->uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    LogCapture log;
    // Reaches x 80 of 64 and y 64 of 32, so it is cut to 16 x 32 with one warning for both sides.
    auto cut = Sprite::Create(tex, Rect(48, 0, 32, 64));
    EXPECT_EQ(cut->rect(), Rect(48, 0, 16, 32));
    EXPECT_EQ(log.Count(LogLevel::Warning, "outside the texture"), 1);

    auto a = RenderTexture::GetTemporary(128, 64);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(128, 64), a) << "a released texture is reused";
    auto rt = RenderTexture::Create(100, 50);
    // A sample count of 3 is taken down to 2.
    rt->SetAntiAliasing(3);
    EXPECT_EQ(rt->antiAliasing(), 2);
    RenderTexture::ClearTemporaryPool();
}

// The sky reads the cloud noise over and over across its plane: the texture must run on from its
// right edge into its left and from its top into its bottom, its finer layer too, or the sky shows
// seams in a grid.
TEST_F(TextureTest, TheCloudNoiseTilesWithItsFinerLayer) {
    const Texture2D& t = *Texture2D::cloudNoiseTexture();
    const int n = t.width();
    ASSERT_EQ(t.height(), n);
    // lo and hi start at the opposite ends of the range, so the first texel read sets both.
    float inside = 0, across = 0, lo = 1, hi = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j + 1 < n; ++j) {
            inside = std::max({inside, std::fabs(t.GetPixel(j + 1, i).r - t.GetPixel(j, i).r),
                               std::fabs(t.GetPixel(i, j + 1).r - t.GetPixel(i, j).r)});
            lo = std::min(lo, t.GetPixel(j, i).r);
            hi = std::max(hi, t.GetPixel(j, i).r);
        }
        // The step from the last texel to the first is the one a repeated texture shows at its
        // seam, taken here for every row and column.
        across = std::max({across, std::fabs(t.GetPixel(0, i).r - t.GetPixel(n - 1, i).r),
                           std::fabs(t.GetPixel(i, 0).r - t.GetPixel(i, n - 1).r)});
    }
    EXPECT_LE(across, inside * 1.05f) << "a step over an edge is no larger than one inside";
    EXPECT_GT(hi - lo, 0.4f) << "clear sky and cloud both";
}
