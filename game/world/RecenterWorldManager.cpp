#include "game/world/RecenterWorldManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/core/Settings.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

const GraphicSettings* Graphics() {
    const Settings* settings = Settings::Existing();
    return settings ? &settings->graphics : nullptr;
}

bool IsBelow(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

void RecenterWorldManager::OnEnable() {
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame +=
        [this](const TruckSaveData&, Vehicle& truck) { t_truck = truck.transform(); };
    trailerLoaded_ = VehicleLoader::OnTrailerLoadedForGame += [this](const TrailerSaveData&, Trailer& t) {
        t_trailer = t.transform();
        trailer = &t;
    };
    delayedInit_ = Vehicle::onDelayedInitFinish += [this] { Init(); };
}

void RecenterWorldManager::OnDisable() {
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded_;
    Vehicle::onDelayedInitFinish -= delayedInit_;
}

void RecenterWorldManager::Init() {
    pauseRecenter = true;
    engine::Log::Info("[RecenterWorld] Init.");
    if (const GraphicSettings* graphics = Graphics())
        engine::Log::Info("[RecenterWorld] recentre at " +
                          std::to_string(graphics->autoReduceFlickrByDistance) + " m");
    cameraManager = CameraManager::Existing();
    engine::Log::Info(std::string("[RecenterWorld] ") +
                      (cameraManager ? "camera manager found" : "no camera manager"));
    IsInitialized = true;
    lastRecenterTime = -float(checkRecenterTime);
    onInitialized.Invoke();
}

void RecenterWorldManager::FixedUpdate() {
    recenterTimer += engine::Time::fixedDeltaTime();
    if (recenterTimer <= float(checkRecenterTime)) return;
    recenterTimer = 0;
    const GraphicSettings* graphics = Graphics();
    if (graphics && graphics->autoReduceFlickrByDistance >= 100) TryRecenter("CheckRecenterByDistance()");
}

void RecenterWorldManager::Update() {
    if (useRecenterWhitRKey && engine::Input::GetKeyDown(engine::KeyCode::R))
        StartCoroutine(Recenter(), "Recenter");
}

void RecenterWorldManager::TryRecenter(const std::string& from) {
    if (!t_truck) {
        engine::Log::Info(
            "[TryRecenter] Trying to do Recenter without truck. I'm blocking this call with return.");
        return;
    }
    const GraphicSettings* graphics = Graphics();
    if (!pauseRecenter && engine::Time::fixedTime() - lastRecenterTime >= float(checkRecenterTime)) {
        truckDistanceToZero = t_truck->position().magnitude();
        if (graphics && truckDistanceToZero >= float(graphics->autoReduceFlickrByDistance)) {
            _recenterFrom = from;
            StartCoroutine(Recenter(), "Recenter");
            return;
        }
    }
    onTryRecenter.Invoke(virtualTruckPosition);
}

void RecenterWorldManager::ForceRecenter(const std::string& from) {
    if (!t_truck) {
        engine::Log::Info("[ForceRecenter] No truck. From: " + from);
        return;
    }
    _recenterFrom = from;
    StartCoroutine(Recenter(), "Recenter");
}

void RecenterWorldManager::Shift(engine::Transform* t, const engine::Vector3& by) {
    if (!t) return;
    const engine::Vector3 p = t->position();
    t->SetPosition(engine::Vector3(p.x - by.x, p.y, p.z - by.z));
}

engine::Routine RecenterWorldManager::Recenter() {
    engine::Log::Info("[Recenter] Start, from " + _recenterFrom);
    co_await engine::WaitForSeconds(1.0f);
    if (!t_truck) co_return;
    const engine::Vector3 truck = t_truck->position();
    deltaToTruck = engine::Vector3(truck.x, 0, truck.z);
    virtualTruckPosition += truck;
    if (t_trailer) UpdateTrailerVirtualPositionForRecenter();
    Shift(mapContainer.get(), deltaToTruck);
    Shift(mapViewer.get(), deltaToTruck);
    Shift(trafficContainer.get(), deltaToTruck);
    Shift(adsContainer.get(), deltaToTruck);
    // A camera that hangs under the truck moves with it; one that follows it in the world moves here
    // with what it hangs on (the chase camera's follow rig), or it would land off by the shift.
    if (cameraManager && cameraManager->cameraGame && !cameraManager->IsFirstPerson()) {
        engine::Transform* camera = cameraManager->cameraGame->transform();
        engine::Transform* rig = camera->root();
        if (!IsBelow(camera, t_truck.get()) && !IsBelow(camera, mapContainer.get())) Shift(rig, deltaToTruck);
    }
    Shift(firstPersonController.get(), deltaToTruck);
    if (t_trailer) {
        const bool wasDynamic = trailer && trailer->rb && !trailer->rb->isKinematic();
        Shift(t_trailer.get(), deltaToTruck);
        if (wasDynamic) trailer->OneShotActivatePhysics();
        currentTrailerOrigin = t_trailer->position();
    }
    t_truck->SetPosition(engine::Vector3(0, truck.y, 0));
    if (CamSmoothFollow* follow = CamSmoothFollow::Existing()) follow->OnRecenter();
    if (LevelManager* level = LevelManager::Existing())
        if (Vehicle* vehicle = level->currentVehicle.get()) vehicle->OneShotActivatePhysics();
    lastRecenterTime = engine::Time::fixedTime();
    engine::Log::Info("[Recenter] World recentered.");
    onRecenter.Invoke(virtualTruckPosition);
    co_await engine::WaitForSeconds(1.0f);
    engine::Log::Info("[Recenter] End, from " + _recenterFrom);
    onRecenterEnd.Invoke(_recenterFrom);
}

engine::Vector3 RecenterWorldManager::GetTrailerVirtualPositionForSave() const {
    if (!t_trailer) return engine::Vector3::zero();
    return virtualTrailerPosition + t_trailer->position() - currentTrailerOrigin;
}

engine::Vector3 RecenterWorldManager::UpdateTrailerVirtualPositionForRecenter() {
    if (t_trailer) virtualTrailerPosition += t_trailer->position() - currentTrailerOrigin;
    return virtualTrailerPosition;
}

engine::Vector3 RecenterWorldManager::TruckMapPosition() const {
    if (!t_truck) return virtualTruckPosition;
    const engine::Vector3 p = t_truck->position();
    return engine::Vector3(virtualTruckPosition.x + p.x, p.y, virtualTruckPosition.z + p.z);
}

}  // namespace game
