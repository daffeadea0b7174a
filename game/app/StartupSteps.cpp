/*
 * Carries out the start sequence's steps by forwarding each to the service, UI or dealer object
 * that does the work. The class adds no fields, so what a step leaves behind lives in those
 * objects, and the order of the steps is up to the caller.
 */
#include "game/app/StartupSteps.h"

#include "game/dealer/MenuTruckViewer.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AndroidPermissionsManager.h"
#include "game/services/CloudSaveManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/notices/ContentNotificationService.h"
#include "game/ui/translator/Traductor.h"

namespace game {

void StartupSteps::SignInToGameServices() {
    CloudSaveManager::Instance()->Init();
}

void StartupSteps::InitializeOnlineServices(const std::string& environmentName) {
    OnlineServices::Initialize(environmentName);
}

std::string StartupSteps::OnlineServicesState() {
    return OnlineServices::state();
}

void StartupSteps::StartOnlineFeatures() {
    PrivacyAndDisclaimer* privacy = PrivacyAndDisclaimer::Instance();
    // Analytics starts only with a consent already accepted, using the saved choice; the remote
    // config and the content notices below start either way.
    if (privacy->HasAcceptedConsent()) AnalyticsManager::Instance()->Init(privacy->GetSavedConsent());
    RemoteConfigManager::Instance()->Init();
    ContentNotificationService::Init();
}

void StartupSteps::RequestStoragePermissions() {
    AndroidPermissionsManager* permissions = AndroidPermissionsManager::Existing();
    if (!permissions) return;
    // Android 13 (API 33) split storage access into per-media permissions: level 33 takes the
    // first branch, 32 the second.
    if (permissions->GetAndroidApiLevel() > 32) {
        permissions->RequestPermissionForNewAndroids();
    } else {
        permissions->RequestPermissionForOldAndroids();
    }
}

void StartupSteps::InitializeTranslator() {
    Traductor::Instance()->Init();
}

void StartupSteps::ResetLanguageChoice() {
    Traductor::Instance()->ForceAutoDetectLanguageAndSave();
}

void StartupSteps::ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck) {
    // Without a viewer the truck is not kept for later.
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->LoadTruck(truck);
}

}  // namespace game
