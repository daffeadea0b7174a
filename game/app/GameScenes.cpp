#include "game/app/GameScenes.h"

#include "game/app/LevelScene.h"
#include "game/app/MenuScene.h"

#include "engine/core/Core.h"
#include "game/control/MouseTouchManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/world/InWorldAdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AndroidPermissionsManager.h"
#include "game/services/CloudStorageManager.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/services/PrivacyPanel.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/jobs/JobMapDownloadScroll.h"

namespace game {

void AddPersistentManagers() {
    // The bootstrap's start runs before the first frame, when every other manager exists.
    auto* bootstrap = engine::GameObject::Create("QRN2Manager")->AddComponent<QRN2Manager>();
    bootstrap->globalSettings = DataCatalogue::gameOptions();
    bootstrap->globalSounds = DataCatalogue::gameSounds();
    bootstrap->globalIcons = DataCatalogue::gameIcons();
    bootstrap->globalColors = DataCatalogue::gameColors();
    engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    engine::GameObject::Create("Settings")->AddComponent<Settings>();
    engine::GameObject::Create("AndroidPermissionsManager")->AddComponent<AndroidPermissionsManager>();
    // The downloadable maps' store, remote or the local folder.
    engine::GameObject::Create("CloudStorageManager")->AddComponent<CloudStorageManager>();
    JobMapDownloadScroll::storageClient = CloudStorageManager::MapStore;
    // The ad facade: the lower layers' ad port from here on; it starts on the first consent.
    engine::GameObject::Create("InWorldAdsManager")->AddComponent<InWorldAdsManager>();
    engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    // The local ad service shows its ads on this panel, once per run.
    if (!AdPanel::Existing()) AdPanel::Create();
    engine::GameObject::Create("UIFactory")->AddComponent<UIFactory>();
    // The cameras and the driver on foot follow the mouse or the fingers through it.
    engine::GameObject::Create("MouseTouchManager")->AddComponent<MouseTouchManager>();
}

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene& scene) {
        AddPersistentManagers();
        MenuScene::Build(scene);
        // Before any ad or statistic: the privacy terms, asked until accepted.
        engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        PrivacyPanel::Create()->Begin();
    });
    engine::SceneManager::RegisterScene(LevelScene::kName, [](engine::Scene& scene) {
        AddPersistentManagers();
        LevelScene::Build(scene);
        // No privacy panel here: the level's statistics follow the consent as stored.
        auto* analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        PrivacyAndDisclaimer* terms = PrivacyAndDisclaimer::Instance();
        if (terms->HasAcceptedConsent()) analytics->Init(terms->GetSavedConsent());
    });
}

}  // namespace game
