#include "game/ui/ingame/InGameHub.h"

#include "engine/core/Core.h"
#include "game/ui/framework/LoadingScreen.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/LevelManager.h"

namespace game {

void InGameHub::Build() {
    // Started from the menu, the menu's loading screen is still up and carries on.
    LoadingScreen::Ensure();
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    LevelManager::SetManagerInit("UIManager", [] { UIManager::Instance()->Init(); });
}

}  // namespace game
