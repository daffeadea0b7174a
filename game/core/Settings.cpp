/*
 * Brings the settings records into the running game: it fixes the folder of the old files, loads
 * the records, then applies the graphics and dev ones. Init sets the folder before LoadAll, so
 * code that asks for legacyFolder during a load gets the path fixed for this run.
 */
#include "game/core/Settings.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"
#include "game/core/QRN2Manager.h"

namespace game {

std::string Settings::DefaultSettingsFolder() {
    // Existing() may be null here, and the folder name is then "settings", giving for example
    // "<data path>/settings".
    const QRN2Manager* bootstrap = QRN2Manager::Existing();
    const std::string folder = bootstrap ? bootstrap->settingsFolder : "settings";
    return engine::Application::persistentDataPath() + "/" + folder;
}

void Settings::Init() {
    engine::Log::Info("[Settings] Initializing.");
    settingsFolder = DefaultSettingsFolder();
    LoadAll();
}

void Settings::LoadAll() {
    engine::Log::Info("[Settings] Loading all settings.");
    graphics.Load();
    gameplay.Load();
    controls.Load();
    audios.Load();
    dev.Load();
    // Applied after all five loads, so neither Apply runs while a later record still holds its old
    // values.
    graphics.Apply();
    dev.Apply();
    engine::Log::Info("[Settings] All settings has been loaded.");
}

void Settings::ApplyGraphicsSettings() {
    graphics.Apply();
}

void Settings::DeleteSettingsFiles() {
    engine::Log::Info("[Settings] Resetting settings.");
    for (const char* file : {"audio.cfg", "dev.cfg", "gameplay.cfg", "graphic.cfg"}) DeleteSettingFile(file);
}

void Settings::DeleteSettingFile(const std::string& fileName) {
    const std::string path = legacyFolder() + "/" + fileName;
    if (!engine::Files::FileExists(path)) return;
    if (engine::Files::DeleteFile(path)) engine::Log::Infof("Deleted {}", fileName);
}

void Settings::UpdateScreen() {
    StartCoroutine(UpdateScreenSteps());
}

engine::Routine Settings::UpdateScreenSteps() {
    engine::Log::Info("[Settings] Updating Screen.");
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::Windowed);
    // Suspends this coroutine and not the caller, so frames go on in windowed mode meanwhile.
    co_await engine::WaitForSeconds(0.2f);
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::ExclusiveFullScreen);
}

}  // namespace game
