#include <cmath>

#include "UITestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The area the mesh covers (quads as two triangles; a triangle is a quad with a repeated corner).
float Area(const UIMesh& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) { return std::abs(Vector2::Cross(b - a, c - a)) * 0.5f; };
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        area += tri(v[i].position, v[i + 1].position, v[i + 2].position);
        area += tri(v[i].position, v[i + 2].position, v[i + 3].position);
    }
    return area;
}

}  // namespace

class ImageTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        image = MakeUI("Image", canvas->transform())->AddComponent<Image>();
        Place(RT(image), 0, 0, 200, 100);
        // A 64 x 32 sprite with 8-pixel borders.
        sprite =
            Sprite::Create(Texture2D::Create(64, 32), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, {8, 8, 8, 8});
        image->SetSprite(sprite);
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageTest, FilledImagesCoverTheirFractionWhateverTheMethod) {
    image->SetType(Image::Type::Filled);
    // The box is 200 x 100. Radial fills sweep angles, so only symmetric cuts cover their share of
    // the area; the others are worked out from where the cut meets the edge.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 6000},
        {Image::FillMethod::Horizontal, 1, 0.3f, 6000},
        {Image::FillMethod::Vertical, 1, 0.6f, 12000},
        // From the top-right corner, 36 degrees down the right edge: a triangle 100 tall and
        // 100 tan(36) wide.
        {Image::FillMethod::Radial90, 2, 0.4f, 0.5f * 100 * 100 * std::tan(36 * Mathf::Deg2Rad)},
        {Image::FillMethod::Radial180, 0, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 0.25f, 5000},
        // From the left, all but the last 36 degrees: the missing wedge meets the bottom edge at
        // 50 / tan(36) from the centre.
        {Image::FillMethod::Radial360, 3, 0.9f,
         20000 - (0.5f * 100 * 50 + 0.5f * (100 - 50 / std::tan(36 * Mathf::Deg2Rad)) * 50)},
        {Image::FillMethod::Radial360, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        EXPECT_NEAR(Area(image->mesh()), c.area, 1.0f);
    }
    // A horizontal fill from the right keeps the right edge, and its texture coordinates follow.
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].position.x, 150, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 200, 1e-3f);
    EXPECT_NEAR(v[0].uv.x, 0.75f, 1e-4f);
    // Out of range amounts clamp: more than the maximum is a full bar.
    image->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, SlicedKeepsItsCornersAndShrinksThemInASmallBox) {
    image->SetType(Image::Type::Sliced);
    const UIMesh& mesh = image->mesh();
    ASSERT_EQ(mesh.quadCount(), 9u);
    const auto& v = mesh.vertices();
    // The lower-left corner quad is 8 x 8 units (100 pixels per unit, canvas 100 per unit).
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 8, 1e-4f);
    EXPECT_NEAR(v[2].position.y - v[0].position.y, 8, 1e-4f);
    EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);
    // Without its centre, a frame.
    image->SetFillCenter(false);
    EXPECT_EQ(image->mesh().quadCount(), 8u);
    // Half-size borders on a box narrower than both.
    image->SetFillCenter(true);
    RT(image)->SetSizeDelta({8, 100});
    const auto& w = image->mesh().vertices();
    EXPECT_NEAR(w[2].position.x - w[0].position.x, 4, 1e-4f);
    // Preferred size for layouts: the borders.
    EXPECT_NEAR(image->preferredWidth(), 16, 1e-4f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    image->SetNativeSize();
    EXPECT_NEAR(RT(image)->rect().width, 64, 1e-4f);
    EXPECT_NEAR(RT(image)->rect().height, 32, 1e-4f);
    RT(image)->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const UIMesh& mesh = image->mesh();
    const Rect b = mesh.Bounds();
    EXPECT_NEAR(b.width, 100, 1e-4f);
    EXPECT_NEAR(b.height, 50, 1e-4f);
}
