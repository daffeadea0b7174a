// The drive-test scene as the window shows it, at the lowest, a middle and the highest graphics
// preset: each still looks like the game (sky above, ground below, the truck in the middle), and
// where the preset draws the sun's shadow the truck really throws one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "game/app/DriveTestScene.h"
#include "game/core/Settings.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

float Luma(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

struct PresetCase {
    const char* name;
    void (game::GraphicSettings::*use)();
    bool sunShadows;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << c.name;
}

class DrivePresetPicture : public ::testing::TestWithParam<PresetCase> {
  protected:
    static void SetUpTestSuite() {
        if (!engine::Graphics::OpenOffscreen(kWidth, kHeight, &reason_))
            engine::Graphics::UseNull(kWidth, kHeight);
    }
    static void TearDownTestSuite() {
        engine::ResetModules();
        engine::Graphics::Shutdown();
    }
    void SetUp() override {
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        engine::ResetModules();
    }
    void TearDown() override { engine::ResetModules(); }

    // The scene with the preset applied as the game applies it, after the truck has settled.
    game::Settings* Drive(const PresetCase& preset) {
        game::DriveTestScene::Register();
        auto* settings = engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
        settings->graphics = game::GraphicSettings{};
        (settings->graphics.*preset.use)();
        settings->graphics.Apply();
        engine::SceneManager::LoadScene(game::DriveTestScene::kName);
        for (int i = 0; i < 90; ++i) engine::PlayerLoop::RunFrame(1.0f / 30.0f);
        return settings;
    }
    static std::shared_ptr<engine::Texture2D> Shot(const std::string& file) {
        engine::PlayerLoop::RunFrame(1.0f / 30.0f);
        auto shot = engine::Graphics::CaptureScreen();
        if (shot) {
            const char* suffix = std::getenv("HV_SCREENSHOT_SUFFIX");
            engine::Files::CreateDirectory("screenshots");
            engine::Files::WriteAllBytes("screenshots/" + file + (suffix ? suffix : "") + ".png",
                                         shot->EncodeToPNG());
        }
        return shot;
    }
    static inline std::string reason_;
};

TEST_P(DrivePresetPicture, LooksLikeTheGameAndCastsTheSunsShadowWhereThePresetDoes) {
    const PresetCase& preset = GetParam();
    game::Settings* settings = Drive(preset);
    auto shot = Shot(std::string("drive_") + preset.name);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), kWidth);
    const engine::Color sky = shot->GetPixel(kWidth / 2, kHeight - 10);
    const engine::Color ground = shot->GetPixel(kWidth / 8, 40);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "blue sky at the top";
    EXPECT_LT(std::abs(ground.r - ground.b), 0.15f) << "grey asphalt at the bottom";
    EXPECT_GT(Luma(sky), Luma(ground));
    // The truck stands in the middle of the picture: its pixels differ from the ground's.
    int truckPixels = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 2) {
        for (int x = kWidth / 3; x < kWidth * 2 / 3; x += 2) {
            const engine::Color c = shot->GetPixel(x, y);
            truckPixels += std::abs(Luma(c) - Luma(ground)) > 0.2f;
        }
    }
    EXPECT_GT(truckPixels, 500) << "the truck is in view";

    // The same view without the sun's shadow: where the preset draws it, the truck's shadow is
    // what got darker. (The presets without it may show the vehicles' own projected shadow.)
    if (!preset.sunShadows) return;
    settings->graphics.shadowMode = game::ShadowMode::Disabled;
    settings->graphics.Apply();
    auto unshadowed = Shot(std::string("drive_") + preset.name + "_no_shadow");
    ASSERT_TRUE(unshadowed);
    int darker = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            darker += Luma(unshadowed->GetPixel(x, y)) - Luma(shot->GetPixel(x, y)) > 0.06f;
        }
    }
    EXPECT_GT(darker, 400) << "the truck's shadow on the ground";
}

INSTANTIATE_TEST_SUITE_P(
    Presets, DrivePresetPicture,
    ::testing::Values(PresetCase{"very_low", &game::GraphicSettings::UseVeryLowSettings, false},
                      PresetCase{"medium", &game::GraphicSettings::UseMediumSettings, false},
                      PresetCase{"high", &game::GraphicSettings::UseHighSettings, true},
                      PresetCase{"extreme", &game::GraphicSettings::UseExtremeSettings, true}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

}  // namespace
