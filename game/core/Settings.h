#pragma once

#include <string>

#include "engine/core/Core.h"
#include "game/core/AudioSettings.h"
#include "game/core/ControlsSettings.h"
#include "game/core/DevSettings.h"
#include "game/core/GameplaySettings.h"
#include "game/core/GraphicSettings.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// Holds the five settings records for the whole run. Read them through here at the moment of use
// (Settings::Instance()->graphics.maxViewDistance): a load replaces the records, so a copy kept
// from before a load is stale.
class Settings : public SingletonPersistant<Settings> {
  public:
    std::string settingsFolder;  // the old settings files' folder, set by Init
    GraphicSettings graphics;
    GameplaySettings gameplay;
    ControlsSettings controls;
    AudioSettings audios;
    DevSettings dev;

    void Init();
    // Loads the five records in order, then applies the graphics and dev records.
    void LoadAll();
    void ApplyGraphicsSettings();
    // Deletes the old settings files (not the stored records).
    void DeleteSettingsFiles();
    void DeleteSettingFile(const std::string& fileName);
    // Leaves full screen and enters it again in exclusive mode 0.2 s later.
    void UpdateScreen();

    // The persistent data folder's "settings" folder (the bootstrap's folder name).
    static std::string DefaultSettingsFolder();
    // `settingsFolder`, or the default one before Init.
    std::string legacyFolder() const {
        return settingsFolder.empty() ? DefaultSettingsFolder() : settingsFolder;
    }

    // The record a load replaces: the one the live Settings holds, else the record being loaded.
    template <class R>
    static R& Held(R Settings::*record, R& fallback) {
        Settings* settings = Instance();
        return settings ? settings->*record : fallback;
    }

  private:
    engine::Routine UpdateScreenSteps();
};

}  // namespace game
