/*
 * Puts the process-wide state the translator works with back to a known start around each test:
 * engine runtime, asset loader, the translator's static events, stored preferences and the data
 * path. SetUp clears that state first and only then creates the settings component and fetches the
 * translator, so both belong to the fresh runtime. TearDown clears it again, which keeps one
 * test's packs, listeners or stored language from reaching the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/core/Settings.h"
#include "game/ui/translator/Traductor.h"

namespace game::test {

// Sets the device language (the locale variables) for one test and puts the old value back.
class DeviceLanguage {
  public:
    explicit DeviceLanguage(const char* locale) {
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An unset variable leaves saved_ empty, which the destructor tells apart from
        // one set to an empty text.
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~DeviceLanguage() {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another test.
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

  private:
    std::optional<std::string> saved_;
};

// A fresh engine and catalogue (the shipped assets) per test, stored settings in memory, the
// settings holder alive, and a translator not yet started.
class TranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        Traductor::onInitialized.Clear();
        Traductor::onLanguageChanged.Clear();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("HV_TEST_TMP");
        // Suite and test name form the folder name, so two tests never share files; remove_all
        // drops what an earlier run of the same test left.
        dataDir = std::filesystem::path(base ? base : "/tmp") / "translator" /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
        translator = Traductor::Instance();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        Traductor::onInitialized.Clear();
        Traductor::onLanguageChanged.Clear();
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPersistentDataPath("");
    }

    // A pack made in code; it hides a shipped pack of the same name.
    static void RegisterPack(const std::string& name, const std::string& json) {
        engine::AssetCatalog::RegisterObject(std::string(Traductor::kPackPrefix) + name,
                                             std::make_shared<engine::TextAsset>(name, json));
    }
    Languages gameplayLanguage() const { return settings->gameplay.language; }
    // The fallback text lets a test tell a missing key from a stored language.
    static std::string stored() { return engine::PlayerPrefs::GetString(Traductor::kLanguageKey, "(none)"); }

    std::filesystem::path dataDir;
    // Not deleted here: the component goes with its runtime, so neither pointer may be used after
    // TearDown.
    Settings* settings = nullptr;
    Traductor* translator = nullptr;
};

}  // namespace game::test
