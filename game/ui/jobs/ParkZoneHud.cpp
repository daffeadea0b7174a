#include "game/ui/jobs/ParkZoneHud.h"

#include <string>

#include "game/ui/framework/LoadingScreen.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/ingame/UIManager.h"

namespace game {

void ParkZoneHud::ShowParkMessage(std::string_view stopTextId, bool fullPark) {
    LiveMessageManager* messages = LiveMessageManager::Instance();
    const std::string stop(stopTextId);
    const std::string text =
        UIText(stop.c_str(), stop.c_str()) + " " +
        (fullPark ? UIText("park_bonus_active", "Excellent park. Park bonus active.")
                  : UIText("park_bonus_no_active",
                           "Mediocre park. Park bonus inactive. (Try park better to get the bonus)."));
    // A hide time of 0: the message stays until the zone closes it.
    messages->Custom(text, 0, fullPark ? messages->bonus : messages->prohibido, 1.0f);
}

void ParkZoneHud::CloseMessage() {
    if (LiveMessageManager* messages = LiveMessageManager::Existing()) messages->Close();
}

void ParkZoneHud::ReleaseTouchPedals() {
    if (CanvasManager* hud = CanvasManager::Existing()) hud->ForceResetTouchPedals();
}

// The sequences write their texts on the loading screen; a scene without one (a test ground) gets it
// as the sequence begins (the sequence fades it to black itself).
void ParkZoneHud::StartLoadSequence(LoadDistribution distribution) {
    LoadingScreen::Ensure();
    UIManager* hub = UIManager::Instance();
    hub->Run(hub->FadeOutHandleLoad(distribution));
}

void ParkZoneHud::StartUnloadSequence(LoadDistribution distribution) {
    LoadingScreen::Ensure();
    UIManager* hub = UIManager::Instance();
    hub->Run(hub->FadeOutHandleUnLoad(distribution));
}

}  // namespace game
