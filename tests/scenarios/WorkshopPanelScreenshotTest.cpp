// What the player sees at a USA-WEST workshop, in English and in German: the workshop panel's mode
// bar, the paint shop's colour and skin panels, no text past its box.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "LevelShots.h"
#include "engine/render/Texture2D.h"
#include "TextFit.h"
#include "WorkshopFixture.h"
#include "game/presentation/SkinPictureReader.h"
#include "engine/ui/Slider.h"
#include "game/workshop/PanelColoresLuces.h"
#include "game/workshop/PanelSuspension.h"
#include "game/workshop/TallerPaintColor.h"
#include "game/workshop/TallerPaintSkin.h"

namespace {

// One language of the run: `locale` is what goes into LC_ALL, while `code` is the short tag in the
// picture file names and in the test instance names.
struct Device {
    const char* locale;
    const char* code;
};

// Each test runs once per Device. The fixture swaps LC_ALL around the level's life and puts the
// process's own value back afterwards, so the language does not leak into tests that run later.
class WorkshopPanelScreenshot : public AtTheWorkshop<LevelPictureScenario>,
                                public ::testing::WithParamInterface<Device> {
  protected:
    // LC_ALL has to be changed before the level is set up, so that code reading the locale during
    // setup sees the wanted language. The old value is copied into a string because the pointer
    // from getenv may not survive the setenv that follows.
    void SetUp() override {
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        setenv("LC_ALL", GetParam().locale, 1);
        LevelScenario::SetUp();
    }
    // Undoes SetUp in reverse: the skins folder given to the static reader is dropped first, then
    // the level goes down, and the locale returns last.
    void TearDown() override {
        game::SkinPictureReader::SetSkinsFolderForTests({});
        LevelScenario::TearDown();
        // Unset and empty are different states of LC_ALL. A variable that did not exist before is
        // removed again, not left behind as an empty one.
        if (savedLocale) {
            setenv("LC_ALL", savedLocale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // Saves the current screen and lists the texts under `on` that run past their boxes. Both
    // checks are EXPECTs, so one bad screen does not stop the later pictures. The screen "modes"
    // in English becomes workshop_panel_eng_modes.png.
    void Picture(const std::string& screen, const engine::Component* on) {
        const std::string file = std::string("workshop_panel_") + GetParam().code + "_" + screen + ".png";
        EXPECT_TRUE(Shoot(file.c_str())) << file;
        std::string past;
        for (const std::string& line : TextsPastTheirBoxes(on->transform())) past += "  " + line + "\n";
        EXPECT_TRUE(past.empty()) << screen << " in " << GetParam().code << ":\n" << past;
    }
    std::optional<std::string> savedLocale;
};

}  // namespace

TEST_P(WorkshopPanelScreenshot, TheModeBarAndThePaintShop) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    const std::filesystem::path skins = dir / "skins";
    std::filesystem::create_directories(skins / "club");
    // Two files holding only the letter x, so no decodable pictures: they give the folder a long
    // name inside a subfolder and a short one at the top.
    for (const char* name : {"club/flames_with_a_long_name.png", "plain.jpg"}) std::ofstream(skins / name) << "x";
    {
        auto t = engine::Texture2D::Create(32, 32, engine::TextureFormat::RGBA32, false);
        // Vertical stripes eight pixels wide: x 0 to 7 gives 0 and is dark, 8 to 15 gives 1 and is
        // orange, and so on over the 32 columns.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                t->SetPixel(x, y, (x / 8) % 2 ? engine::Color(1, 0.55f, 0, 1) : engine::Color(0.1f, 0.1f, 0.1f, 1));
        const std::vector<uint8_t> png = t->EncodeToPNG();
        std::ofstream(skins / "stripes_orange.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Must come before the skin panel opens, so that it looks in this test's folder.
    game::SkinPictureReader::SetSkinsFolderForTests(skins.string());
    ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop());
    player->profile->money = 20000;
    Seconds(0.3f);
    Picture("modes", panel);
    TapMode(game::PanelTaller::kPintarButton);
    Picture("paint_modes", panel);
    TapMode(game::PanelTaller::kPintarColorButton);
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Paint), nullptr);
    game::TallerPaintColor* paint = game::TallerPaintColor::Existing();
    ASSERT_TRUE(paint && paint->IsOpen());
    // The third child of the colour container, counted from 0.
    Tap(paint->colorContainer->GetChild(2));
    Seconds(0.2f);
    Picture("paint_colour", paint);
    paint->OnClickClose();
    TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kPintarSkinButton);
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Paint), nullptr);
    game::TallerPaintSkin* skin = game::TallerPaintSkin::Existing();
    ASSERT_TRUE(skin && skin->IsOpen());
    ASSERT_TRUE(skin->ChangeSkin((skins / "stripes_orange.png").string()));
    Seconds(0.2f);
    Picture("paint_skin", skin);
    skin->OnClickClose();

    // Steps back until the Back button hides, which marks the top of the mode bar. The limit of
    // three taps keeps a button that stays visible from looping the test for ever.
    for (int up = 0; up < 3 && panel->ModeButton(game::PanelTaller::kBackButton)->gameObject()->activeSelf(); ++up)
        TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kSuspensionButton);
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Body), nullptr);
    game::PanelSuspension* suspension = game::PanelSuspension::Existing();
    ASSERT_TRUE(suspension && suspension->IsOpen());
    suspension->axleSliders[0].slider->SetValue(8.0f);
    Seconds(1.5f);
    Picture("suspension", suspension);
    suspension->OnClickClose();
    Seconds(1.5f);
    TapMode(game::PanelTaller::kBackButton);
    TapMode(game::PanelTaller::kLucesButton);
    ASSERT_NE(TapPoint(game::PointPartSelectorType::Lights), nullptr);
    game::PanelColoresLuces* lamps = game::PanelColoresLuces::Existing();
    ASSERT_TRUE(lamps && lamps->IsOpen());
    lamps->OnClickNext();
    lamps->OnClickNext();
    Seconds(0.2f);
    Picture("lamp", lamps);
}

// The suffix comes from `code` because gtest accepts only letters, digits and underscores in a
// test name, and "en_US.UTF-8" has a dot and a hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, WorkshopPanelScreenshot,
                         ::testing::Values(Device{"en_US.UTF-8", "eng"}, Device{"de_DE.UTF-8", "ale"}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.code); });
