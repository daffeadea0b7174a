/*
 * Turns a list of mount points on the truck into views for one shared game camera. Init resolves
 * each position's transform by name, mounts the starting view through SetCam and then applies the
 * cockpit set-up kept in the truck's record. From then on SetCam is the way between truck views:
 * it re-parents the camera and passes the position to ApplyViewSettings for sound, mirrors,
 * shadows and events. Going on foot parks the camera on the walker without changing
 * currentCamIndex, so getting back in returns to the same view. Seat, field of view and mirror
 * changes go to the record through KeepCockpitSetup.
 */
#include "game/control/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraHost.h"
#include "game/control/CamCockpitSwipe.h"
#include "game/control/CameraSwipe.h"
#include "game/control/InputManager.h"
#include "game/control/Mirrors.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Settings.h"
#include "game/data/CabSaveData.h"
#include "game/data/LiveRecords.h"
#include "game/data/TruckSaveData.h"

namespace game {

namespace {

// Two flags follow from `cab` alone: a cab view shows the dashboard and does not need recentring,
// and an outside view is the reverse.
CameraPos Position(const char* description, const char* targetName, float fov, bool cab, SwipeMode swipe,
                   bool special) {
    CameraPos pos;
    pos.description = description;
    pos.targetName = targetName;
    pos.fov = fov;
    pos.isCockpitCam = cab;
    pos.swipeMode = swipe;
    pos.isSpecialCam = special;
    pos.hasDashboard = cab;
    pos.needRecenter = !cab;
    return pos;
}

}  // namespace

// The order must match the index constants kCockpit to kOutside, because ToggleView, the saved
// set-up and the field of view code address entries by those numbers.
std::vector<CameraPos> CameraManager::DefaultPositions() {
    std::vector<CameraPos> list;
    list.push_back(Position("Cockpit", kCockpitTargetName, 62.0f, true, SwipeMode::Internal, false));
    list.push_back(Position("Dashboard", "CameraPosTablero", 45.0f, true, SwipeMode::Internal, true));
    list.push_back(Position("Stereo", "CameraPosStereo", 40.0f, true, SwipeMode::None, true));
    list.push_back(Position("GPS", "CameraPosGPS", 40.0f, true, SwipeMode::None, true));
    list.push_back(Position("Right mirror", "CameraPosMirrorR", 45.0f, true, SwipeMode::Internal, true));
    CameraPos chase = Position("Outside", "CameraPosChase", 55.0f, false, SwipeMode::External, false);
    chase.hasSmoothFollow = true;
    chase.distance = 13.0f;
    // Further back the view widens a little, so a long rig still fits the screen.
    chase.hasVariableFov = true;
    // The middle key repeats this position's own 55 degrees at distance 13, so the value SetCam
    // applies and the one FixedUpdate evaluates agree when the chase view starts.
    chase.fovVsDistance = engine::AnimationCurve({{4.0f, 60.0f}, {13.0f, 55.0f}, {30.0f, 50.0f}});
    list.push_back(chase);
    return list;
}

CamSmoothFollow* CameraManager::SmoothFollow() const {
    return CamSmoothFollow::Existing();
}

// The order matters: targets are resolved before SetCam mounts the camera, and the saved cockpit
// values are applied after it, since SetCam would otherwise put the default field of view back
// over them.
void CameraManager::Init() {
    // A level begins with the driver in the cab: one left on foot does not carry its walk over into
    // the next, whose walker and camera are new (the way out would answer nothing).
    isFirstPersonCamera = false;
    CameraHost::Port* host = CameraHost::port();
    settings = Settings::Instance();
    inputManager = InputManager::Existing();
    vehicle = host ? host->TruckRoot() : nullptr;
    hasTrailer = host && host->HasTrailer();
    for (CameraPos& pos : cameras) {
        engine::GameObject* target = nullptr;
        // Inactive children are searched too, and the loop does not stop at a match, so with
        // duplicate names the last one found is used.
        if (vehicle && !pos.targetName.empty()) {
            for (engine::Transform* t : vehicle->GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject()->name() == pos.targetName) target = t->gameObject();
        }
        // A mount point that is not on the truck, or a level without one, falls back to a search
        // by name over the scene.
        if (!target && !pos.targetName.empty()) target = engine::GameObject::Find(pos.targetName);
        if (target) {
            pos.transform = target->transform();
            pos.initLocalEulerAngles = target->transform()->localEulerAngles();
            pos.initLocalRotation = target->transform()->localRotation();
        }
        // This authored value is taken before the saved field of view overwrites the cockpit entry
        // further down, which gives ResetCameraCockpitPos a default to go back to.
        if (pos.targetName == kCockpitTargetName) {
            cameraCockpitContainer = pos.transform;
            cameraCockpitInitFov = pos.fov;
        }
    }
    // The chase positions ride on the chase camera's own object unless the scene names another.
    CamSmoothFollow* chase = CamSmoothFollow::Instance();
    for (CameraPos& pos : cameras) {
        if (pos.transform || !pos.hasSmoothFollow) continue;
        pos.transform = chase->transform();
        pos.initLocalRotation = chase->transform()->localRotation();
    }
    if (vehicle) cockpitMirrors = vehicle->GetComponentInChildren<Mirrors>(true);
    const Settings* s = settings.get();
    // A maxViewDistance of zero or less leaves the camera's own far clip plane in place.
    if (engine::Camera* cam = cameraGame.get(); cam && s && s->graphics.maxViewDistance > 0)
        cam->SetFarClipPlane(static_cast<float>(s->graphics.maxViewDistance));
    if (host) chase->SetTarget(host->CameraTarget());
    cameraSwipe = CameraSwipe::Instance();
    cameraSwipe->Init();
    // CurrentCamPos indexes the list without a range check, so an index outside it is replaced by
    // the cockpit before anything reads it.
    if (currentCamIndex < 0 || currentCamIndex >= static_cast<int>(cameras.size()))
        currentCamIndex = kCockpit;
    SetCam(currentCamIndex);
    // The look to the sides from the seat, beside the swipe that owns the pointer.
    if (InputManager* input = inputManager.get()) {
        CamCockpitSwipe* look = input->GetComponent<CamCockpitSwipe>();
        // An existing component is reused, so running Init again does not stack a second one on
        // the input object.
        if (!look) look = input->gameObject()->AddComponent<CamCockpitSwipe>();
        look->inputManager = input;
        look->cameraManager = this;
        look->takesPointer = false;
        if (engine::Camera* cam = cameraGame.get()) look->cam = cam->transform();
    }
    const TruckSaveData* record = LiveRecords::truckInPlay();
    const CameraSaveData* saved = record ? record->cameraData.get() : nullptr;
    // Without saved data the authored seat, field of view and mirror angles stay as they are.
    if (saved && saved->hasSavedData) {
        cameras[kCockpit].fov = saved->cockpitCamFov;
        // The entry above is updated in any case, for the next SetCam to the cockpit; the live
        // camera changes only if it is in that view now.
        if (currentCamIndex == kCockpit)
            if (engine::Camera* cam = cameraGame.get()) cam->SetFieldOfView(saved->cockpitCamFov);
        if (engine::Transform* seat = cameraCockpitContainer.get())
            seat->SetLocalPosition(saved->cockpitCamPos);
        if (engine::Transform* left = MirrorTransform(0)) left->SetLocalRotation(saved->mirrorLeftLocalRot);
        if (engine::Transform* right = MirrorTransform(1))
            right->SetLocalRotation(saved->mirrorRightLocalRot);
    }
    // Set last on purpose: until then Update, FixedUpdate and KeepCockpitSetup return at once, so
    // a set-up that is only half loaded cannot overwrite the record.
    initialized = true;
}

// Mounts the camera on a position; an index outside the list is ignored and the current view
// stays. Calling it with the current index is useful too: AttachCameraToTruck does so to undo what
// walking changed.
void CameraManager::SetCam(int camNumber) {
    if (camNumber < 0 || camNumber >= static_cast<int>(cameras.size())) return;
    // Stored before ApplyViewSettings raises its event, so a listener that reads the current
    // position gets the new one.
    currentCamIndex = camNumber;
    CameraPos& pos = cameras[static_cast<size_t>(camNumber)];
    if (engine::Camera* cam = cameraGame.get()) {
        engine::Transform* t = cam->transform();
        t->SetParent(pos.transform.get(), false);
        // The camera sits exactly on its mount point. Seat adjustments therefore move the mount
        // point, because an offset on the camera itself would be lost here.
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalEulerAngles(engine::Vector3::zero());
        cam->SetFieldOfView(pos.fov);
    }
    if (CamSmoothFollow* chase = CamSmoothFollow::Existing()) {
        // Only positions with smooth follow let the chase camera run; in a cab view it would
        // otherwise go on driving its own object.
        chase->SetEnabled(pos.hasSmoothFollow);
        chase->distance = pos.distance;
    }
    ApplyViewSettings(pos, true, true);
    if (CameraHost::Port* host = CameraHost::port()) host->SetDashboardActive(pos.hasDashboard);
}

// Applies what depends on being inside or outside the cab. Sound and events can be left out
// separately: getting out of the truck uses neither, while getting back in repeats the sound but
// not the event.
void CameraManager::ApplyViewSettings(const CameraPos& pos, bool withSound, bool withEvent) {
    CameraHost::Port* host = CameraHost::port();
    Mirrors* mirrors = cockpitMirrors.get();
    // Selects one of two shadow methods. With real-time shadows the trailer's casting is switched,
    // and only if there is a trailer; with them disabled the truck's projected shadow is switched
    // instead.
    const bool realtimeShadows = engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    if (withSound && host) host->SetInsideCabAudio(kInsideCabDb);
    if (pos.isCockpitCam) {
        if (withSound && host) host->SetOutsideCabAudio(kOutsideFromCabDb, kOutsideFromCabCutoff);
        if (mirrors) {
            mirrors->fps = mirrors->initFPS;
            mirrors->StartMirrorsRender();
        }
        engine::QualitySettings::SetShadowDistance(kCabShadowDistance);
        if (host && realtimeShadows && hasTrailer) host->SetTrailerCastsShadows(false);
        if (host && !realtimeShadows) host->SetTruckProjectedShadow(false);
        // Raised on each SetCam to a cab view, also from one cab view to another, so listeners
        // must tolerate repeats.
        if (withEvent) OnCameraTruckInside.Invoke();
    } else {
        if (withSound && host) host->SetOutsideCabAudio(kOutsideDb, kOutsideCutoff);
        if (mirrors) {
            mirrors->fps = mirrors->externalCamFps;
            mirrors->StartMirrorsRender();
        }
        const Settings* s = settings.get();
        engine::QualitySettings::SetShadowDistance(s ? static_cast<float>(s->graphics.shadowDistance)
                                                     : 60.0f);
        if (host && realtimeShadows && hasTrailer) host->SetTrailerCastsShadows(true);
        if (host && !realtimeShadows) host->SetTruckProjectedShadow(true);
        if (withEvent) OnCameraTruckOutside.Invoke();
    }
}

// Steps to the next view that is not special, has a mount point and suits the current direction of
// travel. With the default list, pressing it in the cockpit (0) skips 1 to 4 and lands on the
// outside view (5), and the next press wraps round to 0.
void CameraManager::NextCam() {
    if (firstPersonController && firstPersonController->isActive) return;
    const int count = static_cast<int>(cameras.size());
    CameraHost::Port* host = CameraHost::port();
    const bool reversing = host && host->IsTruckReversing();
    int index = currentCamIndex;
    // At most one full round, so the search ends even if nothing qualifies, and an empty list
    // never reaches the modulo by zero.
    for (int tries = 0; tries < count; ++tries) {
        index = (index + 1) % count;
        const CameraPos& pos = cameras[static_cast<size_t>(index)];
        if (pos.isSpecialCam || !pos.transform) continue;
        if (pos.onlyForReverse && !reversing) continue;
        SetCam(index);
        return;
    }
}

// Asking for the view already shown means "go back": ToggleView(kStereo) from the cockpit shows
// the stereo, and a second call returns to the cockpit. It does nothing on foot or in the outside
// view.
void CameraManager::ToggleView(int camNumber) {
    if (isFirstPersonCamera || currentCamIndex == kOutside) return;
    if (currentCamIndex != camNumber) {
        SetCam(camNumber);
        return;
    }
    SetCam(kCockpit);
    RecenterCamera();
}

void CameraManager::RecenterCamera() {
    // Counts the requests, including those made while there is no swipe component to carry them
    // out.
    ++recenters;
    if (CameraSwipe* swipe = cameraSwipe.get()) swipe->RecenterCamera();
}

void CameraManager::Update() {
    if (!initialized) return;
    InputManager* input = inputManager.get();
    if (input && input->camSwitch) NextCam();
    CameraHost::Port* host = CameraHost::port();
    const bool fullScreen = host && host->IsFullScreenOpen();
    // The game and UI cameras are switched as opposites, so a full-screen window does not have the
    // world drawn behind it.
    if (engine::Camera* cam = cameraGame.get()) cam->gameObject()->SetActive(!fullScreen);
    if (engine::Camera* ui = cameraUI.get()) ui->gameObject()->SetActive(fullScreen);
}

void CameraManager::FixedUpdate() {
    if (!initialized) return;
    engine::Camera* cam = cameraGame.get();
    CamSmoothFollow* chase = CamSmoothFollow::Existing();
    const CameraPos& pos = CurrentCamPos();
    // Overrides the position's fixed field of view on each physics step, since the chase distance
    // can change after SetCam. On foot the walker's own field of view must stand.
    if (cam && chase && pos.hasVariableFov && !isFirstPersonCamera)
        cam->SetFieldOfView(pos.fovVsDistance.Evaluate(chase->distance));
    if (engine::Camera* parts = cameraPartSelector.get(); parts && cam && parts->isActiveAndEnabled())
        parts->SetFieldOfView(cam->fieldOfView());
    const InputManager* input = inputManager.get();
    if (input && chase && input->inputMode == ControllerMode::External) {
        // Input is accumulated rather than mapped directly, so the view stays where it was left
        // when the stick is released. A full input of 1 adds 0.3 degrees of turn and 0.03 m of
        // height per physics step.
        camYrotationValue += input->camHorizontalInput * 0.3f;
        camXrotationValue += input->camVerticalInput * 0.03f;
        chase->rotationYModifier = camYrotationValue;
        chase->height = camXrotationValue;
    }
}

// Switches between truck and walking. Getting out needs a map object under the spawn point; with
// no host, no spawn point or no such hit the player gets a message and nothing else changes.
void CameraManager::ClickEnterExitTruckButton() {
    CameraHost::Port* host = CameraHost::port();
    if (!isFirstPersonCamera) {
        engine::Transform* spawn = host ? host->FirstPersonSpawn() : nullptr;
        bool overMap = false;
        if (spawn) {
            // The ray starts 0.5 m above the spawn point and is 1 m long, so on level ground it
            // reaches 0.5 m below it. The raised start lets it meet ground that lies slightly
            // above the point.
            const engine::Vector3 origin = spawn->position() + engine::Vector3::up() * kGetOutRayRise;
            for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                     origin, -spawn->up(), kGetOutRayLength, engine::Physics::kAllLayers)) {
                const engine::Transform* t = hit.collider ? hit.collider->transform() : nullptr;
                // The host needs no null test here, because a hit is only looked for when the host
                // supplied a spawn point.
                if (t && host->IsMapObject(*t)) overMap = true;
            }
        }
        if (!overMap) {
            PlayerMessages::ShowLiveMessage("cant_get_out_of_truck", kCantGetOutSeconds,
                                            LiveMessageIcon::Prohibido, 1.0f);
            return;
        }
        AttachCameraToFirstPersonController();
        CameraPos outside;
        ApplyViewSettings(outside, false, false);
    } else {
        AttachCameraToTruck();
        ApplyViewSettings(CurrentCamPos(), true, false);
    }
}

// The profile is written last, so that it includes the vehicle records and the cockpit set-up
// refreshed just before.
void CameraManager::SaveProfileWithVehicles() {
    if (CameraHost::Port* host = CameraHost::port()) host->CopyLiveVehiclesToRecords();
    KeepCockpitSetup();
    if (PlayerManager* players = PlayerManager::Existing()) players->SaveProfile();
}

// Disables both the swipe and the chase camera, which would otherwise keep steering while the
// player walks. The flag is set before the two events, so their listeners already see first-person
// mode.
void CameraManager::AttachCameraToFirstPersonController() {
    SaveProfileWithVehicles();
    FirstPersonController* walker = firstPersonController.get();
    if (engine::Camera* cam = cameraGame.get()) {
        engine::Transform* head = walker && walker->camViewer ? walker->camViewer.get() : nullptr;
        engine::Transform* t = cam->transform();
        t->SetParent(head, false);
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale(engine::Vector3::one());
        if (walker) cam->SetFieldOfView(static_cast<float>(walker->fieldOfView));
    }
    if (CameraSwipe* swipe = cameraSwipe.get()) swipe->SetEnabled(false);
    if (CamSmoothFollow* chase = CamSmoothFollow::Existing()) chase->SetEnabled(false);
    isFirstPersonCamera = true;
    OnCameraEnterFirstPerson.Invoke();
    OnCameraExitTruckMode.Invoke();
}

void CameraManager::AttachCameraToTruck() {
    SaveProfileWithVehicles();
    if (CameraSwipe* swipe = cameraSwipe.get()) swipe->SetEnabled(true);
    // Restores the parent, field of view and chase state in one call. Its inside or outside event
    // is raised while isFirstPersonCamera is still true; the two events below follow once it is
    // cleared.
    SetCam(currentCamIndex);
    isFirstPersonCamera = false;
    OnCameraExitFirstPerson.Invoke();
    OnCameraEnterTruckMode.Invoke();
}

// ---- Cockpit set-up ----

void CameraManager::WriteCameraSaveData(CameraSaveData& data) const {
    data.hasSavedData = true;
    // A missing seat or mirror leaves its field in `data` untouched, so an earlier saved value
    // survives.
    if (const engine::Transform* seat = cameraCockpitContainer.get())
        data.cockpitCamPos = seat->localPosition();
    data.cockpitCamFov = cameras.empty() ? cameraCockpitInitFov : cameras[kCockpit].fov;
    if (const engine::Transform* left = MirrorTransform(0)) data.mirrorLeftLocalRot = left->localRotation();
    if (const engine::Transform* right = MirrorTransform(1))
        data.mirrorRightLocalRot = right->localRotation();
}

// Does nothing until Init has finished, without a cockpit mount point, or when no truck record is
// in play. The record's camera data is created on first use.
void CameraManager::KeepCockpitSetup() {
    if (!initialized || !cameraCockpitContainer) return;
    TruckSaveData* record = LiveRecords::truckInPlay();
    if (!record) return;
    if (!record->cameraData) record->cameraData = std::make_shared<CameraSaveData>();
    WriteCameraSaveData(*record->cameraData);
}

void CameraManager::ResetCameraCockpitPos() {
    if (engine::Transform* seat = cameraCockpitContainer.get())
        seat->SetLocalPosition(engine::Vector3::zero());
    if (engine::Camera* cam = cameraGame.get()) cam->SetFieldOfView(cameraCockpitInitFov);
    if (!cameras.empty()) cameras[kCockpit].fov = cameraCockpitInitFov;
    KeepCockpitSetup();
}

// Moves the mount point by 3 cm, not the camera, so the adjustment outlasts view changes. The two
// methods below work the same way on the other axes.
void CameraManager::DesplazamientoAltura(bool isPositive) {
    if (engine::Transform* seat = cameraCockpitContainer.get())
        seat->Translate(engine::Vector3::up() * (isPositive ? kSeatStep : -kSeatStep));
    KeepCockpitSetup();
}

void CameraManager::DesplazamientoLongitudinal(bool isPositive) {
    if (engine::Transform* seat = cameraCockpitContainer.get())
        seat->Translate(engine::Vector3::forward() * (isPositive ? kSeatStep : -kSeatStep));
    KeepCockpitSetup();
}

void CameraManager::DesplazamientoLateral(bool isPositive) {
    if (engine::Transform* seat = cameraCockpitContainer.get())
        seat->Translate(engine::Vector3::right() * (isPositive ? kSeatStep : -kSeatStep));
    KeepCockpitSetup();
}

void CameraManager::ChangeCameraFOV(bool isPositive) {
    engine::Camera* cam = cameraGame.get();
    if (!cam || cameras.empty()) return;
    // Steps by one degree from what the camera shows now: 62 becomes 63 or 61, and at 103 a
    // further step up changes nothing.
    const float fov = std::clamp(cam->fieldOfView() + (isPositive ? 1.0f : -1.0f), kMinFov, kMaxFov);
    cam->SetFieldOfView(fov);
    cameras[kCockpit].fov = fov;
    KeepCockpitSetup();
}

// Returns null when there are no mirrors, the index is out of range or the mirror's object is
// gone. A non-null result also tells the MirrorGiro methods that cockpitMirrors and the index are
// valid, so they index directly.
engine::Transform* CameraManager::MirrorTransform(int i) const {
    const Mirrors* mirrors = cockpitMirrors.get();
    if (!mirrors || i < 0 || i >= static_cast<int>(mirrors->mirror.size())) return nullptr;
    engine::GameObject* go = mirrors->mirror[static_cast<size_t>(i)].go.get();
    return go ? go->transform() : nullptr;
}

float CameraManager::MirrorAngle(int i, int axis) const {
    const engine::Transform* t = MirrorTransform(i);
    if (!t) return 0.0f;
    const engine::Vector3 e = t->localEulerAngles();
    return axis == 0 ? e.x : e.y;
}

// `allowed` is judged by the caller on the angle before the step, so a turn can end up to one
// degree past a limit.
void CameraManager::TurnMirror(int i, const engine::Vector3& axis, float step, bool allowed) {
    engine::Transform* t = MirrorTransform(i);
    if (!t || !allowed) return;
    t->Rotate(axis, step);
    KeepCockpitSetup();
}

void CameraManager::MirrorGiroHorizontalRight(int i) {
    if (!MirrorTransform(i)) return;
    const MirrorGO& m = cockpitMirrors->mirror[static_cast<size_t>(i)];
    const float a = MirrorAngle(i, 1);
    // Angles wrap at 360, so the permitted arc is tested in two pieces, below 360 and from 0 up.
    // With limits of 340 and 20, turning right works at 341 but stops at 340. The 2 degrees of
    // slack at the far limit let a mirror that has overshot it turn back; the other three methods
    // mirror this test.
    TurnMirror(i, engine::Vector3::up(), -1.0f,
               (m.limitLeft < a && a <= 360.0f) || (-2.0f <= a && a <= m.limitRight + 2.0f));
}

void CameraManager::MirrorGiroHorizontalLeft(int i) {
    if (!MirrorTransform(i)) return;
    const MirrorGO& m = cockpitMirrors->mirror[static_cast<size_t>(i)];
    const float a = MirrorAngle(i, 1);
    TurnMirror(i, engine::Vector3::up(), 1.0f,
               (m.limitLeft - 2.0f < a && a <= 360.0f) || (-2.0f <= a && a < m.limitRight));
}

void CameraManager::MirrorGiroVerticalTop(int i) {
    if (!MirrorTransform(i)) return;
    const MirrorGO& m = cockpitMirrors->mirror[static_cast<size_t>(i)];
    const float a = MirrorAngle(i, 0);
    TurnMirror(i, engine::Vector3::right(), 1.0f,
               (m.limitBottom - 2.0f < a && a <= 360.0f) || (-2.0f <= a && a < m.limitTop));
}

void CameraManager::MirrorGiroVerticalBottom(int i) {
    if (!MirrorTransform(i)) return;
    const MirrorGO& m = cockpitMirrors->mirror[static_cast<size_t>(i)];
    const float a = MirrorAngle(i, 0);
    TurnMirror(i, engine::Vector3::right(), -1.0f,
               (m.limitBottom < a && a <= 360.0f) || (-2.0f <= a && a <= m.limitTop + 2.0f));
}

void CameraManager::OnDestroy() {
    if (engine::Camera* cam = cameraGame.get()) {
        // The camera may live outside the truck; it must not go down with a mount point.
        cam->transform()->SetParent(nullptr, true);
    }
}

}  // namespace game
