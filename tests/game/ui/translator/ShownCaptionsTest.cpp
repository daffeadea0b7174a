// The panels as a Russian player sees them: every caption comes from the shipped Russian pack, so
// a caption left in code (or an id the pack lacks) shows up as a Latin word.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/core/PlayerMessages.h"
#include "game/ui/UIPlayerMessages.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/UITow.h"
#include "game/ui/map/FolderListDialog.h"
#include "game/ui/settings/SettingsMenu.h"
#include "tests/OffscreenShots.h"
#include "tests/game/ui/translator/TranslatorFixture.h"

namespace game::test {
namespace {

// The English words among a panel's texts; abbreviations in capitals ("FPS") and prices pass, and
// so do the key names on the binding buttons and the folder path the dialog shows.
std::vector<std::string> LatinWords(const engine::GameObject* root, const std::string& path) {
    // A match needs at least one small Latin letter, so "FPS" gives none while "Close" matches
    // whole. Cyrillic letters are outside both ranges and never match.
    static const std::regex word("[A-Za-z]*[a-z][A-Za-z]*");
    std::vector<std::string> found;
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& shown = text->text();
        const engine::Transform* holder = text->transform()->parent();
        // The path must equal the whole text to be passed over, and only the direct parent's name
        // is looked at: a key name nested deeper inside a binding button would be reported.
        if (shown == path || (holder && holder->name().starts_with("ButtonAssign"))) continue;
        // Single letters are let through, as in "5 x", but a unit such as "km" is reported. The
        // whole caption is stored once per word found, so one with two English words appears twice
        // in the failure.
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), word); it != std::sregex_iterator();
             ++it)
            if (it->length() >= 2) found.push_back(shown);
    }
    return found;
}

class ShownCaptionsTest : public TranslatorTest {
  protected:
    void SetUp() override {
        // Goes first because the translator used below belongs to the base fixture.
        TranslatorTest::SetUp();
        PlayerMessages::SetPort(&messages);
        translator->SetLanguage(Languages::Russian);
    }
    void TearDown() override {
        // PlayerMessages was given the address of a member of this fixture, so the port has to be
        // withdrawn before the fixture is destroyed.
        PlayerMessages::ClearPort(&messages);
        TranslatorTest::TearDown();
    }
    UIPlayerMessages messages;
};

struct PanelCase {
    const char* name;
    // May return any object of the panel, since the test climbs from it to the topmost parent.
    // Null means the panel could not be built and ends the test.
    std::function<engine::GameObject*(const std::string& dataDir)> build;
};

TEST_F(ShownCaptionsTest, PanelsInRussianShowNoEnglishCaption) {
    // If the pack did not load, the texts would be the built-in English and each panel would fail
    // with a long list of words. Stopping here names the cause instead.
    ASSERT_EQ(translator->currentLang->close, "Закрыть") << "the shipped Russian pack is in use";
    const PanelCase cases[] = {
        {"tow panel",
         [](const std::string&) {
             UITow* tow = UITow::Build(UICanvas::Create("HUD", 10)->transform(), {});
             return tow ? tow->gameObject() : nullptr;
         }},
        {"on-foot buttons",
         [](const std::string&) {
             FirstPersonModeUI* onFoot = FirstPersonModeUI::Create();
             return onFoot ? onFoot->gameObject() : nullptr;
         }},
        {"folder list",
         [](const std::string& dir) {
             FolderListDialog* dialog = FolderListDialog::Open(dir, [](const std::string&) {});
             return dialog ? dialog->gameObject() : nullptr;
         }},
        {"settings",
         [](const std::string&) {
             SettingsMenu* menu = SettingsMenu::Create();
             return menu ? menu->gameObject() : nullptr;
         }},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same string goes to the folder dialog as its start and to LatinWords as the text to
        // pass over; the two must match exactly, or the path itself is reported as English.
        engine::GameObject* root = c.build(dataDir.string());
        ASSERT_NE(root, nullptr);
        while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
        // A panel without texts would pass the word check with nothing looked at.
        ASSERT_FALSE(root->GetComponentsInChildren<engine::Text>(true).empty());
        EXPECT_EQ(LatinWords(root, dataDir.string()), std::vector<std::string>{});
    }
}

// The tow panel open on the road, as the player sees it in Russian and in Polish (with the
// discount badge), written to the screenshots folder.
class TowPanelScreenshotTest : public OffscreenSuite<ShownCaptionsTest> {
  protected:
    void SetUp() override {
        // The check comes before the base setup, so without a GPU no translator or message port is
        // set up for a test that will not run.
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        ShownCaptionsTest::SetUp();
    }
};

TEST_F(TowPanelScreenshotTest, TheOpenTowPanelInRussianAndPolish) {
    const struct {
        Languages language;
        const char* file;
    } shots[] = {{Languages::Russian, "screenshots/tow_panel_russian.png"},
                 {Languages::Polaco, "screenshots/tow_panel_polish.png"}};
    engine::Files::CreateDirectory("screenshots");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        translator->SetLanguage(shot.language);
        // Refers to the pack that currentLang points at, so it is taken after SetLanguage and used
        // only within this pass of the loop.
        const GameLanguage& pack = *translator->currentLang;
        engine::Canvas* canvas = UICanvas::Create("HUD", 10);
        UITow* tow = UITow::Build(canvas->transform(), {});
        ASSERT_NE(tow, nullptr);
        tow->gameObject()->SetActive(true);
        tow->Open();
        // Switched on by hand because the discount caption is among those expected below, whatever
        // the state of the panel's offers.
        tow->bonusImage->SetActive(true);
        for (int i = 0; i < 6; ++i) engine::PlayerLoop::RunFrame(0.05f);
        std::vector<std::string> shown;
        for (const engine::Text* text : canvas->GetComponentsInChildren<engine::Text>(false))
            shown.push_back(text->text());
        for (const std::string* caption :
             {&pack.tow_service, &pack.tow_to_workshop, &pack.tow_to_gas_station, &pack.roadside_battery,
              &pack.roadside_tyres, &pack.not_needed, &pack.discount, &pack.close})
            EXPECT_NE(std::find(shown.begin(), shown.end(), *caption), shown.end()) << *caption;
        auto image = engine::Graphics::CaptureScreen();
        ASSERT_TRUE(image);
        engine::Files::WriteAllBytes(shot.file, image->EncodeToPNG());
        // Removes this language's panel and runs a frame before the next pass; otherwise the
        // Russian panel would still be on screen when the Polish one is captured.
        engine::Object::DestroyImmediate(canvas->gameObject());
        engine::PlayerLoop::RunFrame(0.05f);
    }
}

}  // namespace
}  // namespace game::test
