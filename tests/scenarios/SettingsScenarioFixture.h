#pragma once

// The settings screens as the player uses them: the game boots into the menu with the shipped
// catalogue and language packs, the settings screen opens from the menu, and the player clicks,
// picks, slides and scrolls with the mouse. A restart closes the stored settings and starts the
// game again on the same files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameBoot.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/settings/SettingsPanel.h"
#include "game/ui/settings/UISettings.h"

class SettingsScenario : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("HV_TEST_TMP");
        dir = std::filesystem::path(base ? base : "/tmp") / "settings" /
              (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        Boot();
    }

    void TearDown() override {
        Shutdown();
        engine::Application::SetPersistentDataPath("");
        engine::Application::SetDocumentsPath("");
    }

    void Boot() {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::Application::SetPersistentDataPath((dir / "data").string());
        engine::Application::SetDocumentsPath((dir / "documents").string());
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        // The privacy terms were accepted on an earlier run.
        engine::PlayerPrefs::SetInt("privacy_version_accepted", 1);
        engine::AssetCatalog::AddDefaultFolders();
        engine::RegisterModules();
        engine::Screen::OnResized(1280, 720);
        engine::AppOptions options;
        options.scene = "Menu";
        game::StartGame(options);
        Frames(3);
        ASSERT_NE(game::Settings::Existing(), nullptr);
        // The mouse is the test's alone.
        if (engine::EventSystem* es = engine::EventSystem::current()) es->SetInputSource(nullptr);
    }

    static void Shutdown() {
        game::StopGame();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Close();
        engine::AssetLoader::Reset();
    }

    // The game closed and started again on the same stored settings.
    void Restart() {
        Shutdown();
        Boot();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }

    // As a player finds the menu: the first start's news closed and the fade-in over.
    static void SettleMenu() {
        if (auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>(); news && news->panelWhatsNew)
            news->panelWhatsNew->SetActive(false);
        Frames(90);
    }
    static game::UISettings* OpenSettings() {
        SettleMenu();
        game::UISettings* hub = game::UISettings::Show();
        if (engine::EventSystem* es = engine::EventSystem::current()) es->SetInputSource(nullptr);
        Frames(3);
        return hub;
    }

    // Where a UI element sits on the screen (its centre, or a point `at` 0..1 across it).
    static engine::Vector2 ScreenPoint(const engine::Component* c, engine::Vector2 at = {0.5f, 0.5f}) {
        engine::Canvas::ForceUpdateCanvases();
        const auto* rt = static_cast<const engine::RectTransform*>(c->transform());
        const auto corners = rt->GetWorldCorners();  // bottom left, top left, top right, bottom right
        const engine::Vector3 lo = corners[0], hi = corners[2];
        return {lo.x + (hi.x - lo.x) * at.x, lo.y + (hi.y - lo.y) * at.y};
    }

    static void Press(engine::Vector2 p) {
        engine::EventSystem* es = engine::EventSystem::current();
        ASSERT_NE(es, nullptr);
        es->InjectPointer(-1, p, engine::TouchPhase::Began);
        Frames(1);
        es->InjectPointer(-1, p, engine::TouchPhase::Ended);
        Frames(2);
    }
    // Turns the mouse wheel over the list holding `c` until `c` is well inside the list's view.
    static void ScrollIntoView(const engine::Component* c) {
        auto* scroll = c->GetComponentInParent<engine::ScrollRect>();
        engine::EventSystem* es = engine::EventSystem::current();
        if (!scroll || !es) return;
        for (int turn = 0; turn < 80; ++turn) {
            const engine::Vector2 at = ScreenPoint(c);
            const engine::Vector2 lo = ScreenPoint(scroll->viewport(), {0, 0});
            const engine::Vector2 hi = ScreenPoint(scroll->viewport(), {1, 1});
            if (at.y > lo.y + 12 && at.y < hi.y - 12) return;
            es->InjectScroll(-1, ScreenPoint(scroll->viewport()), {0, at.y <= lo.y + 12 ? -1.0f : 1.0f});
            Frames(1);
        }
    }
    static void Click(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name() << " is not shown";
        ScrollIntoView(c);
        Press(ScreenPoint(c));
    }
    // Opens the menu and picks its entry, as the player does.
    static void Pick(engine::Dropdown* menu, int entry) {
        Click(menu);
        ASSERT_TRUE(menu->isExpanded());
        const auto items = menu->items();
        ASSERT_LT(static_cast<size_t>(entry), items.size());
        Click(items[static_cast<size_t>(entry)]);
        EXPECT_FALSE(menu->isExpanded());
    }
    // Presses the slider at a share of its length.
    static void SlideTo(engine::Slider* slider, float share) {
        ScrollIntoView(slider);
        Press(ScreenPoint(slider, {share, 0.5f}));
    }

    static void ClickApply(game::SettingsPanel* panel) {
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->btnApplyGO && panel->btnApplyGO->activeInHierarchy()) << "no apply button shown";
        Click(panel->btnApplyGO->GetComponent<engine::Button>());
    }
    // The message box shown, answered with its last button.
    static void CloseBox() {
        game::Modal* box = game::Modal::Instance();
        ASSERT_TRUE(box->IsShown());
        const auto buttons = box->Buttons();
        ASSERT_FALSE(buttons.empty());
        Click(buttons.back());
    }
    // The message box shows "Settings has been saved." (in the player's language) and is closed.
    static void ExpectSavedAndClose() {
        game::Modal* box = game::Modal::Instance();
        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(box->lastTitle, "");
        EXPECT_EQ(box->lastText, game::UIText("settings_saved", "Settings has been saved."));
        const auto buttons = box->Buttons();
        ASSERT_FALSE(buttons.empty());
        Click(buttons.back());
        EXPECT_FALSE(box->IsShown());
    }

    static game::Settings& Held() { return *game::Settings::Existing(); }

    std::filesystem::path dir;
};
