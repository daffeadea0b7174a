/*
 * Gives a settings test a fresh engine, empty stored settings, a data folder named after the test
 * and one Settings object. State that belongs to the whole process, such as LC_ALL, the data path
 * and the static graphics callbacks, is set or cleared in SetUp and put back in TearDown, so tests
 * can run in any order. A test may open a store file and leave it open, because both steps close
 * the store first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "game/core/Settings.h"

// An empty engine, empty in-memory stored settings, a data folder of the test's own and a live
// Settings object.
class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Close comes before DeleteAll so that the clearing reaches the settings in memory and not
        // a store file that is still open.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::QualitySettings::Reset();
        game::GraphicSettings::autodetectToast = nullptr;
        const char* base = std::getenv("HV_TEST_TMP");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::path(base ? base : "/tmp") / "game-settings" / test->test_suite_name() /
                  test->name();
        // Files from an earlier run of the same test would otherwise be taken for legacy settings.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        // The value is copied because the pointer from getenv may no longer hold after setenv.
        if (const char* lang = std::getenv("LC_ALL")) savedLanguage = lang;
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        settings = NewSettings();
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPersistentDataPath("");
        // An unset variable is not the same as an empty one, so it is removed again instead of
        // being set to "".
        if (savedLanguage) {
            setenv("LC_ALL", savedLanguage->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        game::GraphicSettings::autodetectToast = nullptr;
        game::GraphicSettings::OnGraphicsSettingsChanged.Clear();
        engine::Runtime::Reset();
    }

    static game::Settings* NewSettings() {
        return engine::GameObject::Create("Settings")->AddComponent<game::Settings>();
    }

    // A legacy settings file in the persistent data folder's "settings" folder.
    std::filesystem::path WriteLegacyFile(const std::string& name, const std::string& text) const {
        const auto folder = dataDir / "settings";
        std::filesystem::create_directories(folder);
        // The temporary stream closes with this statement, so the file is complete when the path
        // is returned.
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    std::filesystem::path dataDir;
    std::optional<std::string> savedLanguage;
    game::Settings* settings = nullptr;
};
