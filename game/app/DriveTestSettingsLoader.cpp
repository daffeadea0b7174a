#include "game/app/DriveTestSettingsLoader.h"

#include "game/core/Settings.h"

namespace game {

void DriveTestSettingsLoader::Start() {
    // The boot loads them itself.
    if (Settings::Existing()) return;
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
    settings->Init();
}

}  // namespace game
