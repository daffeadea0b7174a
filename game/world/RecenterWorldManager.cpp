/*
 * Brings the truck back to the world's origin by moving the world round it, while map positions
 * stay continuous. Truck and cab events and a physics timer go through TryRecenter, which tests
 * pause, elapsed time and distance; ForceRecenter and the R key start the Recenter coroutine
 * without those tests. Recenter reads the truck's position once, adds it to the accumulated shift
 * and moves each group by the same deltaToTruck, the truck last. The trailer keeps its own map
 * position, built from the distance it covers between two shifts.
 */
#include "game/world/RecenterWorldManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/core/Settings.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// Null while no Settings exist; TryRecenter then starts nothing, whatever the distance.
const GraphicSettings* Graphics() {
    const Settings* settings = Settings::Existing();
    return settings ? &settings->graphics : nullptr;
}

// True for `root` itself too. A null `root` gives false, since the loop ends before `t` becomes
// null.
bool IsBelow(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

}  // namespace

void RecenterWorldManager::OnEnable() {
    // The events are static and the handlers capture `this`, so OnDisable has to remove each
    // handle or a later event would call into a dead object. A newly loaded truck or trailer
    // replaces the one held before.
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame +=
        [this](const TruckSaveData&, Vehicle& truck) { t_truck = truck.transform(); };
    trailerLoaded_ = VehicleLoader::OnTrailerLoadedForGame += [this](const TrailerSaveData&, Trailer& t) {
        t_trailer = t.transform();
        trailer = &t;
    };
    delayedInit_ = Vehicle::onDelayedInitFinish += [this] { Init(); };
    enterTruck_ = FirstPersonController::onEnterTruck += [this] { TryRecenterOnAction("OnEnterTruck()"); };
    exitTruck_ = FirstPersonController::onExitTruck += [this] { TryRecenterOnAction("OnExitTruck()"); };
}

void RecenterWorldManager::OnDisable() {
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded_;
    Vehicle::onDelayedInitFinish -= delayedInit_;
    FirstPersonController::onEnterTruck -= enterTruck_;
    FirstPersonController::onExitTruck -= exitTruck_;
}

// The setting only lets the action ask: TryRecenter still applies its time and distance tests.
void RecenterWorldManager::TryRecenterOnAction(const std::string& from) {
    const GraphicSettings* graphics = Graphics();
    if (graphics && graphics->autoReduceFlickrByAction) TryRecenter(from);
}

void RecenterWorldManager::ShowMarks(bool show) {
    for (const auto& mark : {recenterMarkFirstPerson, recenterMarkTruck})
        if (mark) mark->SetActive(show);
}

void RecenterWorldManager::Init() {
    // Holds TryRecenter back until the flag is cleared; ForceRecenter and the R key do not look at
    // it.
    pauseRecenter = true;
    engine::Log::Info("[RecenterWorld] Init.");
    graphicSettings = Graphics();
    if (graphicSettings)
        engine::Log::Info("[RecenterWorld] recentre at " +
                          std::to_string(graphicSettings->autoReduceFlickrByDistance) + " m");
    cameraManager = CameraManager::Existing();
    engine::Log::Info(std::string("[RecenterWorld] ") +
                      (cameraManager ? "camera manager found" : "no camera manager"));
    // The walker the cameras switch to is the one that moves with the world.
    if (!firstPersonController && cameraManager && cameraManager->firstPersonController)
        firstPersonController = cameraManager->firstPersonController->transform();
    ShowMarks(false);
    IsInitialized = true;
    // Set back by one interval so that the first attempt is not refused: with 5 s, at physics time
    // 0 the test reads 0 - (-5) >= 5.
    lastRecenterTime = -float(checkRecenterTime);
    onInitialized.Invoke();
}

void RecenterWorldManager::FixedUpdate() {
    recenterTimer += engine::Time::fixedDeltaTime();
    if (recenterTimer <= float(checkRecenterTime)) return;
    recenterTimer = 0;
    const GraphicSettings* graphics = Graphics();
    // A distance below 100 m switches off this periodic check only. With 50 m set, entering the
    // truck 60 m from the origin can still recentre through TryRecenterOnAction.
    if (graphics && graphics->autoReduceFlickrByDistance >= 100) TryRecenter("CheckRecenterByDistance()");
}

void RecenterWorldManager::Update() {
    if (useRecenterWhitRKey && engine::Input::GetKeyDown(engine::KeyCode::R))
        StartCoroutine(Recenter(), "Recenter");
}

// With a truck present, a call that starts no recentring reports the unchanged shift through
// onTryRecenter instead.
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

// Height is left alone, and a null transform is skipped, so containers that are not set need no
// test in the Move steps.
void RecenterWorldManager::Shift(engine::Transform* t, const engine::Vector3& by) {
    if (!t) return;
    const engine::Vector3 p = t->position();
    t->SetPosition(engine::Vector3(p.x - by.x, p.y, p.z - by.z));
}

engine::Routine RecenterWorldManager::Recenter() {
    engine::Log::Info("[Recenter] Start, from " + _recenterFrom);
    ShowMarks(true);
    co_await engine::WaitForSeconds(1.0f);
    // The truck is tested again because it may have gone during the wait. Its position is read
    // only now, so the shift fits where it stands after that second, not where it was when asked.
    if (!t_truck) {
        ShowMarks(false);
        co_return;
    }
    const engine::Vector3 truck = t_truck->position();
    deltaToTruck = engine::Vector3(truck.x, 0, truck.z);
    virtualTruckPosition += truck;
    // Has to run before MoveTrailer, which overwrites the origin this distance is measured from.
    if (t_trailer) UpdateTrailerVirtualPositionForRecenter();
    MoveMap();
    MoveMapViewer();
    MoveTraffic();
    MoveAds();
    MoveCamera();
    MoveFirstPerson();
    MoveTrailer();
    MoveTruckToZero();
    lastRecenterTime = engine::Time::fixedTime();
    engine::Log::Info("[Recenter] World recentered.");
    // Listeners are called after the last move, so they find the shifted world and the new
    // accumulated shift together.
    onRecenter.Invoke(virtualTruckPosition);
    co_await engine::WaitForSeconds(1.0f);
    ShowMarks(false);
    engine::Log::Info("[Recenter] End, from " + _recenterFrom);
    onRecenterEnd.Invoke(_recenterFrom);
}

void RecenterWorldManager::MoveMap() {
    Shift(mapContainer.get(), deltaToTruck);
}

void RecenterWorldManager::MoveMapViewer() {
    Shift(mapViewer.get(), deltaToTruck);
}

void RecenterWorldManager::MoveTraffic() {
    Shift(trafficContainer.get(), deltaToTruck);
}

void RecenterWorldManager::MoveAds() {
    Shift(adsContainer.get(), deltaToTruck);
}

void RecenterWorldManager::MoveCamera() {
    if (!cameraManager || !cameraManager->cameraGame || cameraManager->IsFirstPerson()) return;
    const int index = cameraManager->currentCamIndex;
    // The range test stands before CurrentCamPos(), so that is not asked while the index is out of
    // range.
    if (index < 0 || index >= int(cameraManager->cameras.size()) ||
        !cameraManager->CurrentCamPos().needRecenter)
        return;
    // A camera that hangs under the truck moves with it; one that follows it in the world moves here
    // with what it hangs on (the chase camera's follow rig), or it would land off by the shift.
    engine::Transform* camera = cameraManager->cameraGame->transform();
    // MoveMap has already carried along a camera below the map: shifting it again would put it 600
    // m away for a 300 m shift.
    if (!IsBelow(camera, t_truck.get()) && !IsBelow(camera, mapContainer.get()))
        Shift(camera->root(), deltaToTruck);
}

void RecenterWorldManager::MoveFirstPerson() {
    Shift(firstPersonController.get(), deltaToTruck);
}

void RecenterWorldManager::MoveTrailer() {
    if (!t_trailer) return;
    // Read before the move, so that physics is activated again only for a trailer that was
    // dynamic; a kinematic one stays as it is.
    const bool wasDynamic = trailer && trailer->rb && !trailer->rb->isKinematic();
    Shift(t_trailer.get(), deltaToTruck);
    if (wasDynamic) trailer->OneShotActivatePhysics();
    currentTrailerOrigin = t_trailer->position();
}

// Needs a truck, which Recenter has tested. The height is kept, as in Shift.
void RecenterWorldManager::MoveTruckToZero() {
    const engine::Vector3 p = t_truck->position();
    t_truck->SetPosition(engine::Vector3(0, p.y, 0));
    // The chase camera's smoothing starts again from here, not from the shift.
    if (CamSmoothFollow* follow = CamSmoothFollow::Existing()) follow->OnRecenter();
    if (LevelManager* level = LevelManager::Existing())
        if (Vehicle* vehicle = level->currentVehicle.get()) vehicle->OneShotActivatePhysics();
}

// Changes nothing, so it may be called at any time. With 1000 stored, origin 10 and the trailer
// now at 250, it gives 1240.
engine::Vector3 RecenterWorldManager::GetTrailerVirtualPositionForSave() const {
    if (!t_trailer) return engine::Vector3::zero();
    return virtualTrailerPosition + t_trailer->position() - currentTrailerOrigin;
}

// Adds the distance since the last origin, so a second call before MoveTrailer resets that origin
// would count it twice. Continuing from 1240 at 250, a shift of 260 puts trailer and origin at
// -10, and the saved position stays 1240.
engine::Vector3 RecenterWorldManager::UpdateTrailerVirtualPositionForRecenter() {
    if (t_trailer) virtualTrailerPosition += t_trailer->position() - currentTrailerOrigin;
    return virtualTrailerPosition;
}

// Unchanged by a recentring: 1500 + 40 before it and 1540 + 0 after it are the same x. Height
// comes from the world position because shifts leave it alone.
engine::Vector3 RecenterWorldManager::TruckMapPosition() const {
    if (!t_truck) return virtualTruckPosition;
    const engine::Vector3 p = t_truck->position();
    return engine::Vector3(virtualTruckPosition.x + p.x, p.y, virtualTruckPosition.z + p.z);
}

}  // namespace game
