/*
 * Builds a small driving scene from code: sky and sun, test ground, camera, one truck and its
 * input. Register only stores a builder under the scene's name, and Build does the work when the
 * scene is loaded. Build goes from Prepare through the ground to SpawnTruck, because the truck is
 * chosen from the catalogue and placed by raycasts against the ground. An empty catalogue ends the
 * build before anything is created.
 */
#include "game/truck/DriveTestScene.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/VehicleGenerator.h"
#include "game/truck/InputManagerTruckInput.h"
#include "game/truck/TestGround.h"
#include "game/truck/TruckChaseCamera.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// Fog and the sky's horizon share one colour, so distant ground fades into the sky without a
// visible edge; change both together. Linear fog starts at 150 m, is half dense at 625 m and
// complete at 1100 m, well before the camera's far plane at 1500 m.
void Sky() {
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
    engine::RenderSettings::SetAmbientSkyColor({0.52f, 0.60f, 0.72f});
    engine::RenderSettings::SetAmbientEquatorColor({0.45f, 0.47f, 0.47f});
    engine::RenderSettings::SetAmbientGroundColor({0.25f, 0.24f, 0.22f});
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor({0.74f, 0.80f, 0.86f});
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

// The truck of the first licence, when the catalogue has it.
constexpr const char* kDefaultTruck = "Kordane_K420";

// An empty id asks for the default truck and falls through silently to the first in the catalogue;
// a given id that is not found does the same with a warning. Null comes back only when the
// catalogue holds no trucks.
const TruckSpecs* TruckNamed(const std::string& id) {
    const auto& trucks = DataCatalogue::All<TruckSpecs>();
    if (id.empty()) {
        if (const TruckSpecs* found = DataCatalogue::Find<TruckSpecs>(kDefaultTruck)) return found;
    } else {
        if (const TruckSpecs* found = DataCatalogue::Find<TruckSpecs>(id)) return found;
        engine::Log::Warningf("[DriveTest] No truck \"{}\" in the catalogue; the first one is driven.", id);
    }
    return trucks.empty() ? nullptr : trucks.front();
}

// Height of the ground under a point, 0 where nothing is there.
float GroundHeight(float x, float z) {
    engine::RaycastHit hit;
    // The ray runs from 500 m above zero to 500 m below it, so ground outside that range counts as
    // absent. Triggers are ignored, otherwise an invisible zone could pass for ground.
    if (!engine::Physics::Raycast({x, 500.0f, z}, engine::Vector3::down(), hit, 1000.0f,
                                  engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return 0.0f;
    return hit.point.y;
}

}  // namespace

void DriveTestScene::Register(std::string truckSpecsId) {
    // The id is captured by value because the builder outlives this call.
    engine::SceneManager::RegisterScene(kName,
                                        [truckSpecsId](engine::Scene& scene) { Build(scene, truckSpecsId); });
}

bool DriveTestScene::Prepare() {
    // A failed load is only a warning; what decides the result is whether any truck is in the
    // catalogue at the end.
    if (!DataCatalogue::isLoaded() && !DataCatalogue::Load())
        engine::Log::Warning("[DriveTest] Some global data assets were missing; defaults used.");
    TruckTemplates::RegisterAll();
    LevelManager* level = LevelManager::Instance();
    level->mode = LevelMode::Debug;
    // Engine::ProcessFuel multiplies consumption by the map scale, so 1 leaves it unscaled.
    level->mapScale = 1;
    return !DataCatalogue::All<TruckSpecs>().empty();
}

Vehicle* DriveTestScene::SpawnTruck(const std::string& truckSpecsId, float x, float z,
                                    const std::function<void(TruckSaveData&)>& edit) {
    const TruckSpecs* specs = TruckNamed(truckSpecsId);
    if (!specs) return nullptr;
    std::shared_ptr<TruckSaveData> record = VehicleGenerator::GenerateNewTruck(*specs);
    // The caller changes the record before the truck is built from it, so the truck is loaded with
    // the edited values.
    if (edit) edit(*record);
    // On the ground where it stands, pitched along a slope: from the front axle's ground to the rear's.
    const float front = GroundHeight(x, z);
    // The second sample is 4 m behind the first. With the front 0.4 m higher, atan2(0.4, 4) gives
    // about 5.7 degrees, and the negated angle below lifts the nose uphill.
    const float rear = GroundHeight(x, z - 4.0f);
    const float pitch = std::atan2(front - rear, 4.0f) * 180.0f / 3.1415927f;
    // The 5 cm of clearance keeps the truck from starting inside the ground.
    return VehicleLoader::LoadTruckForGame(record, engine::Vector3(x, front + 0.05f, z),
                                           engine::Quaternion::Euler(-pitch, 0.0f, 0.0f));
}

void DriveTestScene::Build(engine::Scene&, const std::string& truckSpecsId) {
    if (!Prepare()) {
        engine::Log::Error("[DriveTest] The catalogue has no truck to drive.");
        return;
    }
    Sky();
    TestGround::Build();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(1500.0f);
    CameraManager::Instance()->cameraGame = camera;

    // Needs the colliders of TestGround::Build; without them both height samples would be 0 and
    // the truck would be placed level. If no truck comes back, the scene keeps its ground and a
    // still camera.
    Vehicle* truck = SpawnTruck(truckSpecsId);
    if (!truck) return;
    engine::GameObject::Create("InputManager")->AddComponent<InputManager>()->Init();
    truck->SetInputSource(std::make_shared<InputManagerTruckInput>(*truck));
    auto* chase = cameraObject->AddComponent<TruckChaseCamera>();
    chase->target = truck->GetCameraTarget();
    // The truck waits above the ground until it is placed; the camera looks where it will stand.
    cameraObject->transform()->SetPosition({-9.0f, 5.5f, -12.0f});
    // Comes after SetPosition, since the view direction is computed from where the camera stands.
    cameraObject->transform()->LookAt(engine::Vector3(0.0f, 1.8f, -2.0f));
}

}  // namespace game
