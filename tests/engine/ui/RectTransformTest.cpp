#include <cmath>

#include "UITestFixture.h"

using namespace engine;

namespace {

Rect ScreenRect(RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

}  // namespace

// A corner button, a stretched bar with insets and a centred panel with an off-centre pivot, at two
// screen sizes with the scaler matching the reference 1280 x 720 halfway between width and height.
TEST_F(UITest, AnchorsAndPivotsPlaceRectsAtTwoResolutions) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {{1280, 720, 1.0f}, {2560, 1080, std::sqrt(2.0f * 1.5f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Clean();
        Screen::OnResized(c.w, c.h);
        Canvas* canvas = MakeCanvas({1280, 720}, 0.5f);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const float s = c.scale;

        // Top-right corner, pivot at its own top-right, 20 units in from both edges.
        RectTransform* corner = RT(MakeUI("Corner", canvas->transform()));
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        corner->SetSizeDelta({120, 60});
        corner->SetAnchoredPosition({-20, -20});
        ExpectRect(ScreenRect(corner), c.w - (20 + 120) * s, c.h - (20 + 60) * s, 120 * s, 60 * s);

        // Bottom bar stretched across with 10-unit side insets, 80 units tall.
        RectTransform* bar = RT(MakeUI("Bar", canvas->transform()));
        bar->SetAnchors({0, 0}, {1, 0});
        bar->SetPivot({0.5f, 0});
        bar->SetOffsetMin({10, 0});
        bar->SetOffsetMax({-10, 80});
        ExpectRect(ScreenRect(bar), 10 * s, 0, c.w - 20 * s, 80 * s);
        EXPECT_NEAR(bar->rect().width, c.w / s - 20, 1e-3f);

        // A child with pivot (0, 1) anchored to the middle of the bar.
        RectTransform* child = RT(MakeUI("Child", bar));
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetPivot({0, 1});
        child->SetSizeDelta({50, 40});
        child->SetAnchoredPosition({5, 0});
        ExpectRect(ScreenRect(child), c.w * 0.5f + 5 * s, 40 * s - 40 * s, 50 * s, 40 * s);
    }
}

TEST_F(UITest, ChildrenFollowTheirParentsSizeAndMovesMadeThroughTheTransform) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = RT(MakeUI("Panel", canvas->transform()));
    panel->SetSizeDelta({400, 300});
    RectTransform* fill = RT(MakeUI("Fill", panel));
    fill->Stretch();
    fill->SetOffsetMin({10, 10});
    fill->SetOffsetMax({-10, -10});
    int sizeEvents = 0;
    Vector2 lastSize;
    fill->onSizeChanged += [&](const Vector2& size) {
        ++sizeEvents;
        lastSize = size;
    };

    panel->SetSizeDelta({600, 200});
    EXPECT_NEAR(fill->rect().width, 580, 1e-3f);
    EXPECT_NEAR(fill->rect().height, 180, 1e-3f);
    EXPECT_EQ(sizeEvents, 1);
    EXPECT_NEAR(lastSize.x, 580, 1e-3f);
    // Moving the parent does not resize the child.
    panel->SetAnchoredPosition({30, 0});
    EXPECT_EQ(sizeEvents, 1);

    // A drag handle moving localPosition directly: the move survives the next resize.
    RectTransform* handle = RT(MakeUI("Handle", panel));
    handle->SetSizeDelta({20, 20});
    handle->SetLocalPosition(handle->localPosition() + Vector3(15, -5, 0));
    EXPECT_NEAR(handle->anchoredPosition().x, 15, 1e-4f);
    panel->SetSizeDelta({800, 200});
    EXPECT_NEAR(handle->localPosition().x, 15, 1e-4f);
    EXPECT_NEAR(handle->localPosition().y, -5, 1e-4f);
}

TEST_F(UITest, ObjectsCreatedUnderAParentAndReparentedUseTheNewParentsRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = RT(MakeUI("A", canvas->transform()));
    a->SetPivot({0, 0});
    a->SetSizeDelta({200, 100});
    RectTransform* b = RT(MakeUI("B", canvas->transform()));
    b->SetPivot({1, 1});
    b->SetSizeDelta({300, 300});

    RectTransform* item = RT(MakeUI("Item", a));
    item->SetAnchors({0, 0}, {1, 1});
    item->SetSizeDelta({0, 0});
    EXPECT_NEAR(item->rect().width, 200, 1e-4f);
    // Centred in A, whose pivot is its lower-left corner.
    EXPECT_NEAR(item->localPosition().x, 100, 1e-4f);

    item->transform()->SetParent(b, false);
    EXPECT_NEAR(item->rect().width, 300, 1e-4f);
    EXPECT_NEAR(item->localPosition().x, -150, 1e-4f);
    EXPECT_NEAR(item->localPosition().y, -150, 1e-4f);

    RectTransform* edge = RT(MakeUI("Edge", b));
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    auto c = edge->GetWorldCorners();
    auto pb = b->GetWorldCorners();
    EXPECT_NEAR(c[1].x - pb[1].x, 5, 1e-3f);   // left inset
    EXPECT_NEAR(pb[1].y - c[1].y, 10, 1e-3f);  // top inset
    EXPECT_NEAR(c[2].x - c[1].x, 60, 1e-3f);
    EXPECT_NEAR(c[1].y - c[0].y, 40, 1e-3f);
}
