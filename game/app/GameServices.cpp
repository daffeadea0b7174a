#include "game/app/GameServices.h"

#include "game/app/SimulationRegistration.h"
#include "game/app/StartupSteps.h"
#include "game/core/GameStartup.h"
#include "game/core/MenuScreens.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIMenuScreens.h"
#include "game/ui/UIPlayerMessages.h"
#include "game/ui/framework/TextSprites.h"
#include "game/ui/map/FolderListDialog.h"
#include "game/ui/notices/AutodetectToast.h"

namespace game {

namespace {

StartupSteps startupSteps;
UIPlayerMessages playerMessages;
UIMenuScreens menuScreens;
engine::EventHandle profileCheckListener;

}  // namespace

void RegisterGameServices() {
    RegisterSimulationListeners();
    RegisterMapScreens();
    GameStartup::SetSteps(&startupSteps);
    PlayerMessages::SetPort(&playerMessages);
    MenuScreens::SetPort(&menuScreens);
    AutodetectToast::Register();
    TextSprites::Install();
    if (!profileCheckListener) {
        profileCheckListener = PlayerManager::OnProfileHashModified +=
            [] { AnalyticsManager::Instance()->ProfileHashModified(); };
    }
}

void UnregisterGameServices() {
    GameStartup::ClearSteps(&startupSteps);
    PlayerMessages::ClearPort(&playerMessages);
    MenuScreens::ClearPort(&menuScreens);
    AutodetectToast::Unregister();
    TextSprites::Uninstall();
    if (profileCheckListener) PlayerManager::OnProfileHashModified -= profileCheckListener;
    UnregisterMapScreens();
    UnregisterSimulationListeners();
}

}  // namespace game
