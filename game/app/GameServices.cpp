/*
 * Connects the layers above the truck to the ports and events that lower layers declare, and
 * undoes those connections again. The port objects live in this file as statics and are handed
 * over by address, while event subscriptions are kept as handles so that they can be removed
 * later. StartGame runs the registering half before the first scene loads, and StopGame runs the
 * other half once the engine's modules are down.
 */
#include "game/app/GameServices.h"

#include "game/app/LessonServicePanels.h"
#include "game/app/SimulationRegistration.h"
#include "game/app/StartupSteps.h"
#include "game/core/GameStartup.h"
#include "game/core/MenuScreens.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/dealer/UIVehicleStore.h"
#include "game/jobs/JobSettlement.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/OnlineServices.h"
#include "game/ui/UIMenuScreens.h"
#include "game/ui/UIPlayerMessages.h"
#include "game/ui/framework/TextSprites.h"
#include "game/ui/hud/UITutorial2.h"
#include "game/ui/map/FolderListDialog.h"
#include "game/ui/notices/AutodetectToast.h"

namespace game {

namespace {

// The ports receive the addresses of these three objects, so they must outlive the span between
// registering and unregistering; statics do, locals would not.
StartupSteps startupSteps;
UIPlayerMessages playerMessages;
UIMenuScreens menuScreens;
// A filled handle also marks its event as already subscribed, which the guards in
// RegisterGameServices rely on.
engine::EventHandle profileCheckListener, truckBoughtListener, trailerBoughtListener, licenseListener,
    lessonStartListener, lessonDoneListener;

}  // namespace

void RegisterGameServices() {
    RegisterSimulationListeners();
    RegisterMapScreens();
    LessonServicePanels::Register();
    GameStartup::SetSteps(&startupSteps);
    PlayerMessages::SetPort(&playerMessages);
    MenuScreens::SetPort(&menuScreens);
    AutodetectToast::Register();
    TextSprites::Install();
    // Without this test a second call would subscribe again, and one profile change would be
    // reported twice.
    if (!profileCheckListener) {
        profileCheckListener = PlayerManager::OnProfileHashModified +=
            [] { AnalyticsManager::Instance()->ProfileHashModified(); };
    }
    // The dealer's purchases are counted only while the player allows analytics (the manager's rule).
    if (!truckBoughtListener) {
        // The lambda looks the analytics manager up when a purchase happens, not here: the scene
        // builders create that manager after this function has run.
        truckBoughtListener = UIVehicleStore::onTruckBought +=
            [](const std::string& id) { AnalyticsManager::Instance()->TruckAdquired(id); };
        // The truck's handle guards this one too, so the two must be subscribed together.
        trailerBoughtListener = UIVehicleStore::onTrailerBought +=
            [](const std::string& id) { AnalyticsManager::Instance()->TrailerAdquired(id); };
    }
    // So are the licences earned and the driving school's lessons.
    if (!licenseListener) {
        // This handle stands for the lesson pair below as well; a listener added to the block is
        // covered by the same guard.
        licenseListener = JobSettlement::onLicenseEarned +=
            [](const std::string& name) { AnalyticsManager::Instance()->LicenseAdquired(name); };
        lessonStartListener =
            UITutorial2::onLessonStarted += [](int lesson) { AnalyticsManager::Instance()->TutorialStarted(lesson); };
        lessonDoneListener = UITutorial2::onLessonCompleted +=
            [](int lesson) { AnalyticsManager::Instance()->TutorialCompleted(lesson); };
    }
}

// Each port is cleared with the address it was given. The handles are tested one by one, so a call
// with nothing subscribed skips the removals.
void UnregisterGameServices() {
    GameStartup::ClearSteps(&startupSteps);
    PlayerMessages::ClearPort(&playerMessages);
    MenuScreens::ClearPort(&menuScreens);
    AutodetectToast::Unregister();
    TextSprites::Uninstall();
    if (profileCheckListener) PlayerManager::OnProfileHashModified -= profileCheckListener;
    if (truckBoughtListener) UIVehicleStore::onTruckBought -= truckBoughtListener;
    if (trailerBoughtListener) UIVehicleStore::onTrailerBought -= trailerBoughtListener;
    if (licenseListener) JobSettlement::onLicenseEarned -= licenseListener;
    if (lessonStartListener) UITutorial2::onLessonStarted -= lessonStartListener;
    if (lessonDoneListener) UITutorial2::onLessonCompleted -= lessonDoneListener;
    LessonServicePanels::Unregister();
    UnregisterMapScreens();
    UnregisterSimulationListeners();
    OnlineServices::Reset();
}

}  // namespace game
