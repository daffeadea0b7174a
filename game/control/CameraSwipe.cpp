/*
 * Turns pointer input into camera movement. A press stores the angles and chase values it starts
 * from, and Update then works out the view each frame from the whole drag since that press, so
 * errors do not add up from frame to frame. CameraManager's current position decides whether a
 * drag turns the cab mount or changes CamSmoothFollow, whose distance, height and rotation
 * modifier are written directly. Init has to run before any of this, since it fetches both objects
 * and sets the area. A double press starts a coroutine that eases the cab view back, and a longer
 * look swipe stops it.
 */
#include "game/control/CameraSwipe.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraHost.h"
#include "game/control/CameraManager.h"
#include "game/control/MouseTouchManager.h"
#include "game/core/FadeInOutManager.h"

namespace game {

namespace {

// Squared angle distance, degrees², under which a recentre counts as done.
constexpr float kRecenteredSqr = 0.0016f;

// The pointer that drags: finger A on a touch screen, the left mouse button otherwise.
struct Drag {
    // PrimaryDrag fills these fields by position, so their order must stay active, start, current.
    bool active = false;
    engine::Vector3 start;
    engine::Vector3 current;
};

// Outside mouse mode finger A is read, whatever state the mouse is in.
Drag PrimaryDrag(const MouseTouchManager& pointer) {
    if (pointer.editorControlMode == ControlMode::Mouse)
        return {pointer.mouse.isActive, pointer.mouse.beganPos, pointer.mouse.currentPos};
    return {pointer.touchFingerA.isActive, pointer.touchFingerA.beganPos, pointer.touchFingerA.currentPos};
}

// Brings an angle into the range above -180 up to and including 180, so differences take the short
// way round. A view at 350 degrees with a rest angle of 0 gives -10, not 350.
float Wrap180(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

// Until this has run, Update returns at once and BeginDrag finds no camera objects to read.
void CameraSwipe::Init() {
    engine::Log::Info("[CameraSwipe] Initializing.");
    cameraManager = CameraManager::Existing();
    camSmoothFollow = CamSmoothFollow::Existing();
    ComputeArea();
    isInit = true;
}

// Centres the area on the screen. At 50 percent of a 1920 pixel width, w is 960 and the left edge
// is (1920 - 960) / 2 = 480.
void CameraSwipe::ComputeArea() {
    const float w = static_cast<float>(engine::Screen::width()) * areaPorcentajeAncho / 100.0f;
    const float h = static_cast<float>(engine::Screen::height()) * areaPorcentajeAlto / 100.0f;
    areaRect = engine::Rect((static_cast<float>(engine::Screen::width()) - w) * 0.5f,
                            (static_cast<float>(engine::Screen::height()) - h) * 0.5f, w, h);
}

// The left and lower bounds belong to the area, the opposite ones do not: with x = 0 and width
// 1920, 1919 is inside and 1920 is outside.
bool CameraSwipe::IsInsideArea(const engine::Vector2& p) const {
    return p.x >= areaRect.x && p.x < areaRect.x + areaRect.width && p.y >= areaRect.y &&
           p.y < areaRect.y + areaRect.height;
}

// The handles are kept because OnDisable needs them to unsubscribe. The events are static and the
// handlers capture this, so a handler left behind would still call into a disabled or destroyed
// object.
void CameraSwipe::OnEnable() {
    touchADown_ = MouseTouchManager::OnTouchADown += [this] {
        if (const MouseTouchManager* pointer = MouseTouchManager::Existing())
            BeginDrag(pointer->touchFingerA.beganPos);
    };
    // The mouse drags like a finger on the desktop.
    mouseDown_ = MouseTouchManager::OnMouseDown += [this] {
        // A mouse press before the fade into the game has finished is dropped and leaves the
        // stored start values as they were.
        if (const MouseTouchManager* pointer = MouseTouchManager::Existing(); pointer && isWorldReady)
            BeginDrag(pointer->mouse.beganPos);
    };
    mouseScroll_ = MouseTouchManager::OnMouseScroll += [this](float delta) { OnMouseScroll(delta); };
    doubleClick_ = MouseTouchManager::OnDoubleClick += [this] { RecenterCamera(); };
    doubleTouch_ = MouseTouchManager::OnDoubleTouch += [this] { RecenterCamera(); };
    fadeToGame_ = FadeInOutManager::onFinishFadeToGame += [this] { SetWorldReady(); };
}

void CameraSwipe::OnDisable() {
    MouseTouchManager::OnTouchADown -= touchADown_;
    MouseTouchManager::OnMouseDown -= mouseDown_;
    MouseTouchManager::OnMouseScroll -= mouseScroll_;
    MouseTouchManager::OnDoubleClick -= doubleClick_;
    MouseTouchManager::OnDoubleTouch -= doubleTouch_;
    FadeInOutManager::onFinishFadeToGame -= fadeToGame_;
}

// Takes the values InternalLook and ExternalOrbit add the drag to. Both sets are stored whatever
// the swipe mode.
void CameraSwipe::BeginDrag(const engine::Vector3& start) {
    CameraManager* cameras = cameraManager.get();
    CamSmoothFollow* chase = camSmoothFollow.get();
    if (!cameras || !chase) return;
    // The area is tested at the press alone: a drag begun inside goes on when it leaves the area,
    // and one begun outside stays ignored.
    touchInsideArea = IsInsideArea(engine::Vector2(start.x, start.y));
    const CameraPos& pos = cameras->CurrentCamPos();
    startEulerRotInternal = pos.transform ? pos.transform->localEulerAngles() : engine::Vector3::zero();
    startExternalRotationMod = chase->rotationYModifier;
    startExternalHeight = chase->height;
}

void CameraSwipe::OnMouseScroll(float delta) {
    if (!isWorldReady) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (!IsInsideArea(engine::Vector2(mouse.x, mouse.y))) return;
    // A positive delta brings the chase camera nearer: at the default sensitivity a delta of 2
    // takes 3 m off the distance.
    if (CamSmoothFollow* chase = camSmoothFollow.get()) chase->distance -= outsideZoomSensitivitiy * delta;
}

// Converts a drag to pixels of a 1920 x 1080 screen, so the same share of any screen turns the
// view equally. On a 1280 pixel width, 128 pixels become 192. The y difference is reversed: it is
// positive when y falls. The lower limit of 1 prevents a division by zero.
engine::Vector2 CameraSwipe::Scaled(const engine::Vector3& start, const engine::Vector3& current) const {
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    return engine::Vector2((current.x - start.x) * 1920.0f / w, (start.y - current.y) * 1080.0f / h);
}

void CameraSwipe::Update() {
    if (!isInit) return;
    // Recomputed each frame while showArea is on, so changed percentages take effect at once;
    // otherwise the area stays as Init left it.
    if (showArea) ComputeArea();
    CameraHost::Port* host = CameraHost::port();
    if (host && host->IsPausedOrFading()) return;
    CameraManager* cameras = cameraManager.get();
    const MouseTouchManager* pointer = MouseTouchManager::Existing();
    if (!cameras || !pointer) return;
    const bool mapOpen = host && host->IsMapOpen();
    const Drag drag = PrimaryDrag(*pointer);
    // Applies to touch mode; a mouse drag is not held back by this test.
    const bool overUi = pointer->editorControlMode == ControlMode::Touch && pointer->TouchStartedOverUI();
    switch (cameras->CurrentCamPos().swipeMode) {
        case SwipeMode::Internal:
            if (mapOpen) return;
            // A second finger lets the look go on even when the touch began over the UI.
            if (touchInsideArea && drag.active && (pointer->touchFingerB.isActive || !overUi)) {
                InternalLook(drag.start, drag.current);
            } else {
                // Any break in the look swipe restarts the count, so separate short presses do not
                // add up to a cancelled recentre.
                recenterTimer = 0.0f;
            }
            break;
        case SwipeMode::External:
            if (mapOpen || !touchInsideArea) return;
            if (pointer->touchFingerA.isActive && pointer->touchFingerB.isActive) {
                const engine::Vector2 a = pointer->touchFingerA.touch.position;
                const engine::Vector2 b = pointer->touchFingerB.touch.position;
                // Subtracting this frame's movement gives where each finger was before, so the
                // pinch works step by step and needs no stored start.
                const engine::Vector2 a0 = a - pointer->touchFingerA.touch.deltaPosition;
                const engine::Vector2 b0 = b - pointer->touchFingerB.touch.deltaPosition;
                const float w = static_cast<float>(std::max(1, engine::Screen::width()));
                // Spreading the fingers brings the camera nearer. On a 1000 pixel width, a gap
                // growing from 200 to 250 gives (200 - 250) / 1000 * 20 = -1 m.
                if (CamSmoothFollow* chase = camSmoothFollow.get())
                    chase->distance +=
                        ((a0 - b0).magnitude() - (a - b).magnitude()) / w * outsideZoomSensitivityTouch;
            } else if (drag.active && !overUi) {
                ExternalOrbit(drag.start, drag.current);
            }
            break;
        case SwipeMode::None:
            break;
    }
}

// Update calls this after checking cameraManager, which is used here without another test.
void CameraSwipe::InternalLook(const engine::Vector3& start, const engine::Vector3& current) {
    recenterTimer += engine::Time::deltaTime();
    // The delay lets the brief press of a double click pass without stopping the recentre it has
    // just asked for. StopCoroutine keeps Recenter from reaching its last line, so the flag is
    // cleared here.
    if (recenterTimer > kCancelRecenterSeconds && isRecentering_) {
        StopCoroutine(centerCoroutine);
        isRecentering_ = false;
    }
    mouseDeltaRaw = engine::Vector2(current.x - start.x, start.y - current.y);
    mouseDelta = Scaled(start, current);
    // With y at zero the pitch stays at its value from the press while the yaw still follows.
    if (isVerticalLocked) mouseDelta.y = 0.0f;
    if (!debugged) {
        for (int i = 0; i < 10; ++i)
            engine::Log::Info("[CameraSwipe] DoInternalSwipeTouch Debug " + std::to_string(i));
        debugged = true;
    }
    CameraPos& pos = cameraManager->CurrentCamPos();
    if (!pos.transform) return;
    // With the default divisor of 12, a scaled drag of 120 pixels to the right adds 10 degrees of
    // yaw to the starting angle. Roll is set to 0.
    currentEulerRot = engine::Vector3(startEulerRotInternal.x + mouseDelta.y / cockpitSmooth,
                                      startEulerRotInternal.y + mouseDelta.x / cockpitSmooth, 0.0f);
    pos.transform->SetLocalEulerAngles(currentEulerRot);
}

void CameraSwipe::ExternalOrbit(const engine::Vector3& start, const engine::Vector3& current) {
    CamSmoothFollow* chase = camSmoothFollow.get();
    if (!chase) return;
    const engine::Vector2 scaled = Scaled(start, current);
    // 15 scaled pixels make one degree and 100 make one metre: a drag of 150 across and 50 down
    // turns the camera by 10 degrees and raises it by 0.5 m.
    chase->rotationYModifier = startExternalRotationMod + scaled.x / 15.0f;
    chase->height = startExternalHeight + scaled.y / 100.0f;
}

void CameraSwipe::RecenterCamera() {
    CameraManager* cameras = cameraManager.get();
    if (!cameras) return;
    switch (cameras->CurrentCamPos().swipeMode) {
        case SwipeMode::External:
            if (CamSmoothFollow* chase = camSmoothFollow.get()) chase->RecenterCam();
            return;
        case SwipeMode::None:
            // A position without swipes first gives way to the cockpit, and the recentre below
            // then works on whatever position is current.
            cameras->SetCam(CameraManager::kCockpit);
            [[fallthrough]];
        case SwipeMode::Internal:
            // Two running copies would both turn the mount and so double the speed.
            if (isRecentering_) StopCoroutine(centerCoroutine);
            // Set before the start because Recenter clears the flag when it ends, which can be as
            // early as its first check.
            isRecentering_ = true;
            centerCoroutine = StartCoroutine(Recenter());
            return;
    }
}

engine::Routine CameraSwipe::Recenter() {
    recenterDone = true;
    while (true) {
        CameraManager* cameras = cameraManager.get();
        if (!cameras) break;
        // Fetched anew on every pass: the position may change during the wait, and the recentre
        // then goes on with the new one.
        CameraPos& pos = cameras->CurrentCamPos();
        engine::Transform* t = pos.transform.get();
        if (!t) break;
        const engine::Vector3 e = t->localEulerAngles();
        const engine::Vector3 d(Wrap180(e.x - pos.initLocalEulerAngles.x),
                                Wrap180(e.y - pos.initLocalEulerAngles.y),
                                Wrap180(e.z - pos.initLocalEulerAngles.z));
        // The limit is squared to save a root: 0.0016 means within 0.04 degrees of the rest
        // angles.
        if (d.sqrMagnitude() <= kRecenteredSqr) break;
        // Each step covers a share of what is left, so the turn slows toward the end. With a step
        // of 0.02 s the share is 0.08, and 10 degrees shrink to about 9.2.
        t->SetLocalRotation(engine::Quaternion::Slerp(t->localRotation(), pos.initLocalRotation,
                                                      engine::Time::deltaTime() * 4.0f));
        co_await engine::WaitForFixedUpdate();
    }
    // Reached from each break, including those for a lost manager or mount, so the flag does not
    // stay set after the routine ends by itself.
    isRecentering_ = false;
}

}  // namespace game
