/*
 * Turns raw mouse or touch input into shared press state and static events. Update runs either the
 * mouse step or the finger step, as chosen by editorControlMode, which is set again after each
 * scene load. Both steps test a first press against the UI before accepting it, and both share
 * lastClickTouchTime through AcceptPress for double presses. A release is announced only for a
 * press that was accepted.
 */
#include "game/control/MouseTouchManager.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

using engine::Input;
using engine::TouchPhase;
using engine::Vector3;

namespace {

Vector3 AtZ0(const engine::Vector2& p) {
    return Vector3(p.x, p.y, 0.0f);
}

// A finger lifted, or taken away by the system (a call, a gesture): either way it is gone.
bool Lifted(const engine::Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

void Take(TouchFinger& finger, const engine::Touch& t) {
    finger.isActive = true;
    finger.beganPos = AtZ0(t.position);
    finger.touch = t;
    finger.fingerId = t.fingerId;
}

// Follows a tracked finger; true when this touch released it.
bool Follow(TouchFinger& finger, const engine::Touch& t) {
    // Each touch is offered to both fingers, so the id decides which one it belongs to.
    if (!finger.isActive || t.fingerId != finger.fingerId) return false;
    finger.currentPos = AtZ0(t.position);
    finger.touch = t;
    if (!Lifted(t)) return false;
    finger.endPos = AtZ0(t.position);
    finger.isActive = false;
    return true;
}

}  // namespace

bool MouseTouchManager::IsPointerOverUI(const engine::Vector2& position) {
    const engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    // The list is static so that its storage is reused from one press to the next.
    static std::vector<engine::RaycastResult> hits;
    hits.clear();
    es->RaycastAll(position, hits);
    const bool over = !hits.empty();
    hits.clear();  // the results point into the scene; keep none of them
    return over;
}

ControlMode MouseTouchManager::ModeForThisMachine() {
    return Input::touchSupported() ? ControlMode::Touch : ControlMode::Mouse;
}

void MouseTouchManager::OnEnable() {
    // Every finished scene load picks the pointer again; a desktop without a touch screen keeps the
    // mouse.
    sceneLoaded_ = engine::SceneManager::sceneLoaded +=
        [this](engine::Scene&, engine::LoadSceneMode) { editorControlMode = ModeForThisMachine(); };
}

void MouseTouchManager::OnDisable() {
    engine::SceneManager::sceneLoaded -= sceneLoaded_;
}

void MouseTouchManager::Update() {
    if (editorControlMode == ControlMode::Touch) {
        FingerStep();
    } else {
        MouseStep();
    }
}

void MouseTouchManager::AcceptPress(engine::Event<>& doublePress) {
    const float now = engine::Time::time();
    // Presses at 10.0 s and 10.2 s are 0.2 s apart and raise the double press. The time is stored
    // either way, so a third at 10.4 s raises it again.
    if (now - lastClickTouchTime < kDoublePressSeconds) doublePress.Invoke();
    lastClickTouchTime = now;
}

void MouseTouchManager::MouseStep() {
    const Vector3 position = Input::mousePosition();
    // A press over the UI leaves the mouse inactive, so dragging and releasing it raise nothing
    // either.
    if (!mouse.isActive && Input::GetMouseButtonDown(0)) {
        touchStartedOverUI_ = IsPointerOverUI({position.x, position.y});
        if (!touchStartedOverUI_) {
            // The double press is raised before the press is recorded, so its listeners still see
            // the previous beganPos and an inactive mouse.
            AcceptPress(OnDoubleClick);
            mouse.isActive = true;
            mouse.beganPos = position;
            OnMouseDown.Invoke();
        }
    }
    // Runs in the same step as the press, so currentPos is valid at once and a press and release
    // within one step raise both events.
    if (mouse.isActive) {
        mouse.currentPos = position;
        if (Input::GetMouseButtonUp(0)) {
            mouse.endPos = position;
            mouse.isActive = false;
            OnMouseUp.Invoke();
        }
    }
    const float scroll = Input::mouseScrollDelta().y;
    if (scroll != 0.0f) OnMouseScroll.Invoke(scroll);
}

void MouseTouchManager::FingerStep() {
    const engine::EventSystem* es = engine::EventSystem::current();
    for (const engine::Touch& t : Input::touches()) {
        // The second finger is looked for only while the first is held. It neither counts towards
        // a double press nor changes touchStartedOverUI_, and with both fingers held a third is
        // ignored.
        if (touchFingerA.isActive && !touchFingerB.isActive) {
            if (t.fingerId != touchFingerA.fingerId && t.phase == TouchPhase::Began &&
                !(es && es->IsPointerOverGameObject(t.fingerId))) {
                Take(touchFingerB, t);
                OnTouchBDown.Invoke();
            }
        } else if (!touchFingerA.isActive && t.phase == TouchPhase::Began) {
            touchStartedOverUI_ = IsPointerOverUI(t.position);
            if (!touchStartedOverUI_) {
                AcceptPress(OnDoubleTouch);
                Take(touchFingerA, t);
                OnTouchADown.Invoke();
            }
        }
        // Following comes after taking because Take leaves currentPos unset; the same touch fills
        // it in here.
        if (Follow(touchFingerA, t)) OnTouchAUp.Invoke();
        if (Follow(touchFingerB, t)) OnTouchBUp.Invoke();
    }
}

}  // namespace game
