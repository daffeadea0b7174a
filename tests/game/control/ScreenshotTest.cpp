/*
 * Renders the binding screen and the touch controls offscreen, saves pictures of them and samples
 * pixels to check that they can be read against a bright backdrop. Each test builds a canvas with
 * a sky and road behind it, adds the controls, and lets Shoot run some frames before it captures.
 * Sample points come from the controls' world corners, which works because the canvas reference
 * size equals the picture size, so one canvas unit is one pixel. The checks compare brightness or
 * colour channels, not whole images. Without a GPU context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIStyle.h"
#include "game/control/InputSetup.h"
#include "game/control/SliderAutoZero.h"
#include "game/control/SteeringWheel.h"
#include "game/control/VirtualJoystick.h"
#include "tests/OffscreenShots.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The weights add up to 1, so a colour with channels from 0 to 1 gives a brightness in the same
// range. The backdrop's sky comes to about 0.56 and its road to about 0.36, and the thresholds in
// the tests are chosen around these.
float Luma(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// A road-grey to sky-blue backdrop, bright enough that dark panels stand out on it.
void Backdrop(Canvas* canvas) {
    Image* sky = DefaultControls::CreateImage(canvas->transform(), nullptr, Color(0.45f, 0.58f, 0.72f));
    static_cast<RectTransform*>(sky->transform())->Stretch();
    // Created after the sky so that it is drawn over it. The anchors cover the lowest 40 percent
    // of the screen, 288 of 720 px.
    Image* road = DefaultControls::CreateImage(canvas->transform(), nullptr, Color(0.36f, 0.36f, 0.38f));
    static_cast<RectTransform*>(road->transform())->SetRect({0, 0}, {1, 0.4f}, {0, 0}, {0, 0});
}

Canvas* MakeCanvas() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>()->SetInputSource(nullptr);
    // The backdrop has to be added before the tests add their controls, because later siblings are
    // drawn on top.
    Backdrop(canvas);
    return canvas;
}

std::shared_ptr<Texture2D> Shoot(const std::string& file) {
    // Six frames of 0.05 s let layout settle before the capture. They also advance the controls by
    // 0.3 s, so anything that springs back must be held by the test.
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.05f);
    return CaptureShot(file);
}

Vector2 Centre(Component* c) {
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot
    // is.
    const auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

class ControlScreenshotTest : public OffscreenSuite<::testing::Test, kWidth, kHeight> {
  protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once, but TearDown still runs, so TearDown may not depend on
        // the resets below.
        if (!Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        Runtime::Reset();
        Input::Reset();
        AssetCatalog::Reset();
        LayoutRebuilder::Clear();
    }
    void TearDown() override {
        Runtime::Reset();
        Input::Reset();
        AssetCatalog::Reset();
    }
};

TEST_F(ControlScreenshotTest, BindingScreenIsADarkPanelWithLightCaptions) {
    Canvas* canvas = MakeCanvas();
    game::InputSetup* screen = game::InputSetup::CreateScreen(canvas->transform());
    // Must be an ASSERT: front() on an empty list below would be undefined.
    ASSERT_EQ(screen->controlUIS.size(), 44u);
    // One row waiting for its input, as the player sees it while binding.
    game::ControlUI* steer = screen->controlUIS.front().get();
    screen->StartCheck(game::ControlledParam::SteerLeft, steer, steer->inputDoubleLText.get());
    auto shot = Shoot("control_binding_screen.png");
    ASSERT_TRUE(shot);

    // The panel is dark over the bright backdrop, and the backdrop shows around it.
    const auto panel = static_cast<RectTransform*>(screen->transform())->GetWorldCorners();
    // Corner 1 is the top left and y grows upward, so this point is 20 px inside the panel on both
    // axes. The second sample, near the top left of the screen, must still show sky.
    EXPECT_LT(Luma(shot->GetPixel(static_cast<int>(panel[0].x) + 20, static_cast<int>(panel[1].y) - 20)),
              0.2f);
    EXPECT_GT(Luma(shot->GetPixel(10, kHeight - 10)), 0.4f);
    // The first row's caption is light text.
    const auto caption =
        static_cast<RectTransform*>(steer->controlledParamText->transform())->GetWorldCorners();
    // Glyphs cover only part of the caption, so a single pixel could fall between strokes. The
    // brightest one in a 120 px wide strip is taken instead, and 0.85 is far above what the sky
    // could give.
    float brightest = 0;
    for (int x = static_cast<int>(caption[0].x); x < static_cast<int>(caption[0].x) + 120; ++x) {
        for (int y = static_cast<int>(caption[0].y); y < static_cast<int>(caption[1].y); ++y)
            brightest = std::max(brightest, Luma(shot->GetPixel(x, y)));
    }
    EXPECT_GT(brightest, 0.85f);

    // Further down, the camera rows: the vertical one is taller, its bars one gauge between its buttons.
    if (auto* scroll = screen->GetComponentInChildren<ScrollRect>())
        scroll->SetVerticalNormalizedPosition(0.42f);
    // Saved for viewing; nothing is asserted about its pixels, only that the capture worked.
    ASSERT_TRUE(Shoot("control_binding_screen_cameras.png"));
}

TEST_F(ControlScreenshotTest, TouchControlsStandOutOnTheRoad) {
    Canvas* canvas = MakeCanvas();
    Canvas::ForceUpdateCanvases();
    game::SteeringWheel* wheel = game::SteeringWheel::Create(canvas->transform(), 260);
    static_cast<RectTransform*>(wheel->transform())->SetRect({0, 0}, {0, 0}, {200, 190}, {260, 260});
    const UIStyle& style = UIStyle::Default();
    game::SliderAutoZero* brake =
        game::SliderAutoZero::Create(canvas->transform(), {90, 240}, "Brake", style.accent);
    // Anchored to the lower right corner, so the negative x counts back from the right edge: 1280
    // - 260 = 1020. The throttle is at 1150, which leaves 40 px between two sliders 90 px wide.
    static_cast<RectTransform*>(brake->transform())->SetRect({1, 0}, {1, 0}, {-260, 180}, {90, 240});
    game::SliderAutoZero* throttle =
        game::SliderAutoZero::Create(canvas->transform(), {90, 240}, "Throttle", style.positive);
    static_cast<RectTransform*>(throttle->transform())->SetRect({1, 0}, {1, 0}, {-130, 180}, {90, 240});
    game::VirtualJoystick* stick = game::VirtualJoystick::Create(canvas->transform(), 150);
    static_cast<RectTransform*>(stick->transform())->SetRect({0.5f, 0}, {0.5f, 0}, {0, 120}, {150, 150});
    // Marked as held so that the angle survives the frames before the capture: at 200 degrees per
    // second, 0.3 s would bring 35 degrees back to zero. The throttle is marked as pressed for the
    // same reason.
    wheel->wheelBeingHeld = true;
    wheel->wheelAngle = 35;
    throttle->isPressed = true;
    throttle->slider->SetValue(0.7f);
    auto shot = Shoot("control_touch_hud.png");
    ASSERT_TRUE(shot);

    // The wheel's rim is darker than the road around it, the throttle's fill is green and the
    // brake's track, empty, is darker than the road.
    const Vector2 c = Centre(wheel);
    // The wheel's radius is 130 px, so 118 px above the centre falls on the rim.
    const Color rim = shot->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y + 118));
    EXPECT_LT(Luma(rim), 0.2f);
    const Vector2 t = Centre(throttle);
    // 60 px below the centre of a 240 px slider is a quarter of the way up, well within a fill of
    // 0.7.
    const Color fill = shot->GetPixel(static_cast<int>(t.x), static_cast<int>(t.y - 60));
    EXPECT_GT(fill.g, fill.r + 0.2f);
    const Vector2 b = Centre(brake);
    // The brake was left at zero, so its middle shows the bare track.
    EXPECT_LT(Luma(shot->GetPixel(static_cast<int>(b.x), static_cast<int>(b.y))), 0.3f);
}
