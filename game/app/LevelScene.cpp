#include "game/app/LevelScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/app/LevelSound.h"
#include "game/app/SimulationRegistration.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/control/CameraPartSelector.h"
#include "game/control/FirstPersonController.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InputManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/presentation/SkyLooks.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/TrafficManager2.h"
#include "game/presentation/SleepManager.h"
#include "game/presentation/VehicleTelemetry.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/InputManagerTruckInput.h"
#include "game/truck/NewTruckRecord.h"
#include "game/truck/TruckLayers.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/ingame/InGameHub.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/AdsModelsManager.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/LevelSkyManagers.h"
#include "game/world/MapPartStatusScheduler.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/RoadsideBoardTemplates.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

constexpr const char* kStarterTruck = "Kordane_K420";
constexpr const char* kStarterTrailer = "Ferrant_Curtainline";
constexpr const char* kFirstOfficialMap = "USA-WEST";
constexpr float kFarPlane = 750.0f;  // m

void SkyAndSun() {
    using engine::RenderSettings;
    RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
    RenderSettings::SetAmbientSkyColor({0.52f, 0.60f, 0.72f});
    RenderSettings::SetAmbientEquatorColor({0.45f, 0.47f, 0.46f});
    RenderSettings::SetAmbientGroundColor({0.25f, 0.24f, 0.21f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(engine::FogMode::Linear);
    RenderSettings::SetFogColor({0.75f, 0.81f, 0.87f});
    // The far plane stands just beyond the fog's end: what the fog hides is never drawn.
    RenderSettings::SetFogStartDistance(120.0f);
    RenderSettings::SetFogEndDistance(kFarPlane - 50.0f);
    auto sky = engine::Material::Create("Skybox", "Sky");
    sky->SetColor("_SkyColor", {0.30f, 0.52f, 0.85f});
    sky->SetColor("_HorizonColor", {0.75f, 0.81f, 0.87f});
    sky->SetColor("_GroundColor", {0.44f, 0.45f, 0.42f});
    sky->SetFloat("_Exposure", 1.0f);
    RenderSettings::SetSkybox(sky);
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({45, 35, 0});
    auto* sun = sunObject->AddComponent<engine::Light>(engine::LightType::Directional);
    sun->SetColor({1.0f, 0.95f, 0.87f});
    sun->SetIntensity(1.08f);
    sun->SetShadows(engine::LightShadows::Hard);
    sun->SetShadowStrength(0.7f);
    RenderSettings::SetSun(sun);
}

}  // namespace

void LevelScene::RegisterManagerInits() {
    // The rig is placed and the world recentred after the cameras start: once the rig stands ready,
    // the chase camera jumps behind it instead of swinging round from where the truck waited.
    static engine::EventHandle readyToPlay;
    LevelManager::onReadyToPlay -= readyToPlay;
    readyToPlay = LevelManager::onReadyToPlay += [] {
        if (CamSmoothFollow* chase = CamSmoothFollow::Existing()) chase->Snap();
    };
    LevelManager::SetManagerInit("InputManager", [] {
        InputManager* input = InputManager::Existing();
        if (!input) input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->Init();
        if (Vehicle* truck = LevelManager::Instance()->currentVehicle.get())
            truck->SetInputSource(std::make_shared<InputManagerTruckInput>(*truck));
    });
    // The viewer is made first among the level's systems; it paints its picture into the HUD's map
    // panel the first time it opens, since the HUD builds its panels later in this order.
    LevelManager::SetManagerInit("MapViewer", [] { MapViewer::Instance(); });
    LevelManager::SetManagerInit("CanvasManager", [] {
        if (CanvasManager* hud = CanvasManager::Existing()) hud->Init();
    });
    LevelManager::engineSwitchAnimated = [](bool on) {
        if (CanvasManager* hud = CanvasManager::Existing()) hud->EngineSwitchAnimated(on);
    };
    TrafficManager2::vehicleFactory = [](engine::Transform* parent, int index) {
        return AIFleetBuilder::BuildForPool(parent, index);
    };
    LevelManager::SetManagerInit("TrafficManager2", [] {
        if (TrafficManager2* traffic = TrafficManager2::Existing()) traffic->Init();
    });
    LevelManager::SetManagerInit("CameraManager", [] {
        CameraManager* cameras = CameraManager::Instance();
        if (!cameras->cameraGame || !LevelManager::Instance()->currentVehicle) return;
        // The level opens behind the truck, where a new driver sees the rig and the road; C goes in.
        cameras->currentCamIndex = CameraManager::kOutside;
        cameras->Init();
        if (CamSmoothFollow* chase = CamSmoothFollow::Existing()) chase->Snap();
    });
    LevelManager::SetManagerInit("AdsModelsManager", [] {
        if (AdsModelsManager* boards = AdsModelsManager::Existing()) boards->Init();
    });
}

void LevelScene::ChooseStarterRigIfNone() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile || player->profile->currentJob->HasTruckSelected()) return;
    const TruckSpecs* truck = DataCatalogue::Find<TruckSpecs>(kStarterTruck);
    if (!truck && !DataCatalogue::All<TruckSpecs>().empty()) truck = DataCatalogue::All<TruckSpecs>().front();
    if (!truck) return;
    CurrentJobSaveData& job = *player->profile->currentJob;
    job.truck = NewTruckRecord::FromFactory(*truck);
    job.truck->isOwned = true;
    job.truck->shouldSpawnFromHome = true;
    if (const TrailerSpecs* trailer = DataCatalogue::Find<TrailerSpecs>(kStarterTrailer)) {
        job.trailer = NewTrailerRecord::FromFactory(*trailer);
        job.trailer->isOwned = true;
        job.trailer->shouldSpawnFromHome = true;
    }
    if (!job.HasMapSelected()) {
        job.isOfficialMap = true;
        job.mapName = kFirstOfficialMap;
    }
    engine::Log::Info("[Level] No truck chosen: the starter rig " + job.truck->truckSpecsId +
                      " drives from home on " + job.mapName + ".");
    player->SaveProfile();
}

void LevelScene::Build(engine::Scene&) {
    if (!DataCatalogue::isLoaded() && !DataCatalogue::Load())
        engine::Log::Warning("[Level] Some global data assets were missing; defaults used.");
    TruckTemplates::RegisterAll();
    TrailerTemplates::RegisterAll();
    RegisterSimulationListeners();
    RegisterManagerInits();
    SkyAndSun();
    LevelSkyManagers::Create();
    SkyLooks::CreateForLevel();

    engine::GameObject* map = engine::GameObject::Create("MapManager");
    map->AddComponent<GameMapManager>();
    engine::GameObject::Create("MapPartStatusScheduler")->AddComponent<MapPartStatusScheduler>();
    engine::GameObject::Create("AdsModelsManager")->AddComponent<AdsModelsManager>()->adsGos =
        RoadsideBoardTemplates::RegisterAll();

    // Named so that the in-world ads find it once the level has loaded.
    engine::GameObject* cameraObject = engine::GameObject::Create("CameraGame");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(kFarPlane);
    CameraManager* cameras = CameraManager::Instance();
    cameras->cameraGame = camera;
    LevelSound::Build(*cameraObject);
    // A click on a shown part point (the crank's arrows, the coupling bar, the fillers) reaches it;
    // the ray sees only the points' layer, so the body or a trigger around them does not stop it.
    auto* points = cameraObject->AddComponent<CameraPartSelector>();
    points->layerMask = 1u << TruckLayers::Layer(TruckLayers::kPartSelector);
    cameras->firstPersonController = FirstPersonController::Create();
    FirstPersonModeUI::Create();
    // The HUD is there before the truck, which tells it of its engine and gearbox from its first frame.
    engine::GameObject::Create("CanvasManager")->AddComponent<CanvasManager>();
    InGameHub::Build();
    // The telemetry panel listens for the loaded truck and trailer, so it is there before them.
    engine::GameObject::Create("VehicleTelemetry")->AddComponent<VehicleTelemetry>();
    // The tired driver's eyelids wait switched off: nothing in the game makes the driver tired yet.
    SleepManager::Create(nullptr)->gameObject()->SetActive(false);

    auto* recenter = engine::GameObject::Create("RecenterWorldManager")->AddComponent<RecenterWorldManager>();
    recenter->mapContainer = map->transform();
    recenter->checkRecenterTime = 5;

    // The traffic's pool and cycle; it moves with the world when the origin shifts.
    engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
    recenter->trafficContainer = TrafficManager2::Existing()->transform();
    if (AdsModelsManager* boards = AdsModelsManager::Existing()) recenter->adsContainer = boards->transform();

    engine::GameObject* levelObject = engine::GameObject::Create("LevelManager");
    auto* level = levelObject->AddComponent<LevelManager>();
    level->mapContainer = map->transform();
    level->runsStartUp = true;
}

}  // namespace game
