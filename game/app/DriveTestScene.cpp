/*
 * Builds a drivable scene in code: sky, sun, test ground, camera, HUD and one truck under the
 * player's control. Register stores a callback under the scene's name, and the scene manager runs
 * Build through it. Build first calls Prepare, which readies the truck catalogue and the shared
 * LevelManager, then creates the surroundings, and only then spawns the truck, since input and the
 * last camera and HUD steps follow it. The managers are shared instances, so what is set on them
 * here is seen by whatever else uses them.
 */
#include "game/app/DriveTestScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/app/DriveTestSettingsLoader.h"
#include "game/app/SimulationRegistration.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InputManager.h"
#include "game/control/MouseTouchManager.h"
#include "game/core/PrewarmManager.h"
#include "game/truck/InputManagerTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/TestGroundTruck.h"
#include "game/truck/Vehicle.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// Fog and the sky's horizon share one colour, so distant ground fades into the skyline without a
// visible edge; change them together.
void Sky() {
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
    engine::RenderSettings::SetAmbientSkyColor({0.52f, 0.60f, 0.72f});
    engine::RenderSettings::SetAmbientEquatorColor({0.45f, 0.47f, 0.47f});
    engine::RenderSettings::SetAmbientGroundColor({0.25f, 0.24f, 0.22f});
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor({0.74f, 0.80f, 0.86f});
    // Linear fog grows evenly between the two distances: at 625 it is (625 - 150) / (1100 - 150) =
    // half strength. It is complete at 1100, short of the camera's far plane at 1500, so objects
    // are already hidden in fog before they are clipped.
    engine::RenderSettings::SetFogStartDistance(150.0f);
    engine::RenderSettings::SetFogEndDistance(1100.0f);
    auto sky = engine::Material::Create("Skybox", "Sky");
    sky->SetColor("_SkyColor", {0.28f, 0.50f, 0.84f});
    sky->SetColor("_HorizonColor", {0.74f, 0.80f, 0.86f});
    sky->SetColor("_GroundColor", {0.42f, 0.42f, 0.40f});
    sky->SetFloat("_Exposure", 1.0f);
    engine::RenderSettings::SetSkybox(sky);
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({42, 35, 0});
    auto* sun = sunObject->AddComponent<engine::Light>(engine::LightType::Directional);
    sun->SetColor({1.0f, 0.96f, 0.88f});
    sun->SetIntensity(1.1f);
    sun->SetShadows(engine::LightShadows::Hard);
    sun->SetShadowStrength(0.7f);
    engine::RenderSettings::SetSun(sun);
}

}  // namespace

// The id is captured by value because the callback outlives this call and its parameter.
void DriveTestScene::Register(std::string truckSpecsId) {
    engine::SceneManager::RegisterScene(kName,
                                        [truckSpecsId](engine::Scene& scene) { Build(scene, truckSpecsId); });
}

// The listeners and the level's mode and scale are set even when the catalogue has no truck; the
// result reports only the catalogue.
bool DriveTestScene::Prepare() {
    const bool hasTrucks = TestGroundTruck::Prepare();
    RegisterSimulationListeners();
    LevelManager* level = LevelManager::Instance();
    level->mode = LevelMode::Debug;
    level->mapScale = 1;
    return hasTrucks;
}

// TestGroundTruck works out the record and where it stands, then calls back with them; the lambda
// leaves the building of the vehicle to VehicleLoader. The result can be null, which Build checks
// for.
Vehicle* DriveTestScene::SpawnTruck(const std::string& truckSpecsId, float x, float z,
                                    const std::function<void(TruckSaveData&)>& edit) {
    return TestGroundTruck::Spawn(truckSpecsId, x, z, edit,
                                  [](const std::shared_ptr<TruckSaveData>& record,
                                     const engine::Vector3& position, const engine::Quaternion& rotation) {
                                      return VehicleLoader::LoadTruckForGame(record, position, rotation);
                                  });
}

void DriveTestScene::Build(engine::Scene&, const std::string& truckSpecsId,
                           const std::function<void(TruckSaveData&)>& edit) {
    // Without a truck the scene stays bare: no ground, camera or HUD is created, only the error is
    // logged.
    if (!Prepare()) {
        engine::Log::Error("[DriveTest] The catalogue has no truck to drive.");
        return;
    }
    engine::GameObject::Create("DriveTestSettings")->AddComponent<DriveTestSettingsLoader>();
    Sky();
    TestGround::Build();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(1500.0f);
    // The camera manager gets its camera and first-person controller here, but its Init waits
    // until the truck and the input manager exist.
    CameraManager* cameras = CameraManager::Instance();
    cameras->cameraGame = camera;
    cameras->firstPersonController = FirstPersonController::Create();
    FirstPersonModeUI::Create();
    // Started on its own (no boot before it), the scene brings the pointer tracker the boot makes.
    if (!MouseTouchManager::Existing())
        engine::GameObject::Create("MouseTouchManager")->AddComponent<MouseTouchManager>();

    // The HUD is there before the truck, which tells it of its engine and gearbox from its first frame.
    auto* hud = engine::GameObject::Create("CanvasManager")->AddComponent<CanvasManager>();
    Vehicle* truck = SpawnTruck(truckSpecsId, 0.0f, 0.0f, edit);
    // A failed spawn leaves the sky, ground, camera and HUD object in place, but with no
    // InputManager and without the Init calls below.
    if (!truck) return;
    engine::GameObject::Create("InputManager")->AddComponent<InputManager>()->Init();
    // The input source is constructed from the truck itself, so it can only be made after the
    // spawn has succeeded.
    truck->SetInputSource(std::make_shared<InputManagerTruckInput>(*truck));
    hud->Init();
    // The drive test opens on the outside view, to watch the truck drive.
    cameras->currentCamIndex = CameraManager::kOutside;
    // Comes after the starting view is chosen, so Init runs with that index already in place.
    cameras->Init();
    // The chase camera is optional here: when none exists, the step is skipped.
    if (CamSmoothFollow* chase = CamSmoothFollow::Existing()) chase->Snap();
    // Everything the drive may show (the exhaust's smoke once the engine starts, the lamps) is drawn
    // once at the first frame, not on its first sight mid-drive.
    PrewarmManager::RequestRendererWarmUp();
}

}  // namespace game
