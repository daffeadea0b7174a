// Each settings screen as the player sees it over the menu, written to screenshots/ and checked
// for what a player would look for: the window, the rows and the apply button in their colours.

#include <algorithm>
#include <string>

#include "SettingsScenarioFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/DevelopmentBuild.h"
#include "game/ui/settings/SettingsMenu.h"
#include "game/ui/settings/SettingsMenuControls.h"
#include "game/ui/settings/SettingsMenuGraphics.h"
#include "tests/OffscreenShots.h"

namespace {

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class SettingsScreenshot : public OffscreenSuite<SettingsScenario> {
  protected:
    void SetUp() override {
        game::DevelopmentBuild::OverrideForTests(true);
        SettingsScenario::SetUp();
        game::PlayerManager::Existing()->profile->displayName = game::UISettings::kDeveloperDisplayName;
        // The menu's sky behind the window, until the menu's own stage stands there.
        auto* camera = engine::GameObject::Create("MenuCamera")->AddComponent<engine::Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.23f, 0.33f, 0.45f, 1});
    }
    void TearDown() override {
        SettingsScenario::TearDown();
        game::DevelopmentBuild::OverrideForTests(std::nullopt);
    }

    std::shared_ptr<engine::Texture2D> Shoot(const std::string& file) {
        Frames(3);
        return CaptureShot(file);
    }

    // The window is a dark panel; its apply button (when shown) is green at the lower right.
    static void ExpectWindow(const engine::Texture2D& shot) {
        // (Pixels count from the bottom left; the window stands 24 units above the bottom, 660 high.)
        EXPECT_LT(Luma(shot.GetPixel(100, 60)), 0.3f) << "the window's panel";
        EXPECT_LT(Luma(shot.GetPixel(20, 20)), 0.25f) << "the dimmed menu around it";
        float brightest = 0;
        for (int x = 80; x < 400; x += 2)
            for (int y = 620; y < 672; y += 2) brightest = std::max(brightest, Luma(shot.GetPixel(x, y)));
        EXPECT_GT(brightest, 0.7f) << "the title reads in light letters";
    }
    static bool GreenAt(const engine::Texture2D& shot, int x, int y) {
        const engine::Color c = shot.GetPixel(x, y);
        return c.g > c.r + 0.2f && c.g > c.b + 0.1f;
    }
};

TEST_F(SettingsScreenshot, EverySettingsScreen) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    game::UISettings* hub = OpenSettings();
    const std::pair<const char*, void (game::UISettings::*)()> screens[] = {
        {"audio", &game::UISettings::OpenMain},
        {"gameplay", &game::UISettings::OpenGameplay},
        {"graphics", &game::UISettings::OpenGraphics},
        {"controls", &game::UISettings::OpenControls},
        {"developer", &game::UISettings::OpenDevelopment},
    };
    for (auto [name, open] : screens) {
        (hub->*open)();
        auto shot = Shoot(std::string("settings_") + name + ".png");
        ASSERT_TRUE(shot) << name;
        SCOPED_TRACE(name);
        ExpectWindow(*shot);
    }
    // The binding rows, halfway down the controls' list.
    hub->OpenControls();
    Frames(2);
    engine::ScrollRect* list = hub->panels.controls->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    list->SetVerticalNormalizedPosition(0.6f);
    auto rows = Shoot("settings_controls_bindings.png");
    ASSERT_TRUE(rows);
    ExpectWindow(*rows);

    // The graphics screen with a change waiting for its apply button.
    hub->OpenGraphics();
    Frames(2);
    hub->panels.graphics->RefreshApplyButton();
    auto shot = Shoot("settings_graphics_apply.png");
    ASSERT_TRUE(shot);
    bool green = false;
    for (int x = 1000; x < 1160 && !green; x += 4)
        for (int y = 40; y < 110 && !green; y += 4) green = GreenAt(*shot, x, y);
    EXPECT_TRUE(green) << "the apply button at the lower right";
}

TEST_F(SettingsScreenshot, TheLevelsSettingsList) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    SettleMenu();
    game::SettingsMenu::Show();
    auto shot = Shoot("settings_level_list.png");
    ASSERT_TRUE(shot);
    ExpectWindow(*shot);
}

}  // namespace
