#include "game/world/InWorldAdsManager.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* kTag = "[LocalInWorldAds] ";
constexpr const char* kBackfill = "backfill";

std::string Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

bool InWorldAdsManager::ServesBanners() {
    const InWorldAdsManager* manager = Existing();
    return manager && manager->started_ && !manager->isBackFill;
}

void InWorldAdsManager::OnEnable() {
    if (Instance() != this) return;  // a duplicate, going away
    sceneHandle_ = engine::SceneManager::sceneLoaded +=
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); };
}

void InWorldAdsManager::OnDisable() {
    engine::SceneManager::sceneLoaded -= sceneHandle_;
    UnsubscribeService();
}

void InWorldAdsManager::Update() {
    if (service) service->Update();
}

void InWorldAdsManager::Init(bool allowPersonalizedAds) {
    // Also once while the service is still starting: a second start would subscribe twice.
    if (_initialized || started_ || !service) return;
    engine::Log::Info(std::string(kTag) + "Init with consentForPersonalizedAds: " + Flag(allowPersonalizedAds));
    _consent = allowPersonalizedAds;
    service->SetPreloadContent(true);
    service->SetDebugBanners(false);
    service->SetGdprApplies(true);
    service->SetGdprConsent(_consent);
    service->SetCamera(mainCamera.get());
    UnsubscribeService();
    loadedHandle_ = service->contentLoaded += [this](const engine::InWorldAdContent& c) { OnContentLoaded(c); };
    failedHandle_ = service->contentFailed += [this](const std::string& reason) { OnContentFailed(reason); };
    readyHandle_ = service->ready += [this] { OnReady(); };
    started_ = true;
    service->Initialize();
}

void InWorldAdsManager::OnReady() {
    engine::Log::Info(std::string(kTag) + "SDK Ready.");
    _initialized = true;
}

void InWorldAdsManager::UpdateConsent(bool consentForPersonalizedAds) {
    // Recorded only; the service took its consent at the start.
    _consent = consentForPersonalizedAds;
    engine::Log::Info(std::string(kTag) + "UpdateConsent: " + Flag(_consent));
}

bool InWorldAdsManager::TakeFirstReport() {
    if (_availabilityChecked) return false;
    _availabilityChecked = true;
    return true;
}

void InWorldAdsManager::OnContentLoaded(const engine::InWorldAdContent& content) {
    if (!TakeFirstReport()) return;
    // The decision is made once; later contents do not reach us.
    UnsubscribeService();
    if (content.lineItemType == kBackfill && enableCascade) ShutDownInWorldAds();
}

void InWorldAdsManager::OnContentFailed(const std::string&) {
    // A failed first content keeps the service: it may still serve later.
    if (TakeFirstReport()) UnsubscribeService();
}

void InWorldAdsManager::UnsubscribeService() {
    if (!service) return;
    service->contentLoaded -= loadedHandle_;
    service->contentFailed -= failedHandle_;
    service->ready -= readyHandle_;
}

void InWorldAdsManager::ChangeCamera(engine::Camera* cam) {
    engine::Log::Info(std::string(kTag) + "Camera changed to: " + (cam ? cam->gameObject()->name() : "none"));
    mainCamera = cam;
    if (service) service->SetCamera(cam);
}

void InWorldAdsManager::ShutDownInWorldAds() {
    UnsubscribeService();
    for (std::string* banner : {&ad_banner_300_250, &ad_banner_300_600}) {
        if (!banner->empty() && engine::AssetCatalog::KeyExists(*banner)) engine::AssetCatalog::Unregister(*banner);
        banner->clear();
    }
    mainCamera = nullptr;
    if (service) service->Terminate();
    engine::Resources::UnloadUnusedAssets();
    isBackFill = true;
    // Also ends the scene-load handling.
    SetEnabled(false);
}

void InWorldAdsManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    engine::Log::Info(std::string(kTag) + "OnSceneLoaded " + scene.name());
    // The menu shows no in-world banners: its camera is not handed over.
    if (scene.name() == "Level" || scene.name() == "Tutorial") {
        // Once per scene load, never per frame.
        engine::GameObject* go = engine::GameObject::Find("CameraGame");
        mainCamera = go ? go->GetComponent<engine::Camera>() : nullptr;
    }
    ChangeCamera(mainCamera.get());
}

}  // namespace game
