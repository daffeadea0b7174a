/*
 * Adds two yaw angles, one from a pointer drag and one from the camera axis, and writes the sum to
 * the camera on the cockpit mount. Update gathers the input and hands it to Step, which changes
 * only the angles and drag state; ApplyLook then puts the result on the transform. The drag angle
 * stays after release until a second press in the middle centres it, while the axis angle follows
 * its input back to zero.
 */
#include "game/control/CamCockpitSwipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/control/CameraHost.h"
#include "game/control/CameraManager.h"
#include "game/control/InputManager.h"
#include "game/control/MouseTouchManager.h"

namespace game {

using engine::Mathf;

void CamCockpitSwipe::Start() {
    releasedClick = true;
    isClickCentered = true;
    if (!inputManager) inputManager = GetComponent<InputManager>();
    const CameraManager* cameras = cameraManager.get();
    if (!cam)
        if (engine::Camera* game = cameras ? cameras->CameraGame() : nullptr) cam = game->transform();
    // The pitch under the seat's mount; the mount itself carries where the driver looks.
    if (engine::Transform* t = cam.get(); t && cameras && t->parent() == cameras->cameraCockpitContainer.get()) {
        // fmod keeps the sign, so a pitch of -10 stays -10 and the next line lifts it to 350.
        const float pitch = std::fmod(t->localEulerAngles().x, 360.0f);
        initCamRot = pitch < 0.0f ? pitch + 360.0f : pitch;
    }
}

void CamCockpitSwipe::Update() {
    if (CameraHost::Port* host = CameraHost::port(); host && host->IsPausedOrFading()) return;
    if (!pointer_) pointer_ = MouseTouchManager::Existing();
    bool held = false;
    float x = 0.0f, y = 0.0f;
    if (const MouseTouchManager* pointer = pointer_.get()) {
        const bool mouse = pointer->editorControlMode == ControlMode::Mouse;
        held = mouse ? pointer->mouse.isActive : pointer->touchFingerA.isActive;
        const engine::Vector3& at = mouse ? pointer->mouse.currentPos : pointer->touchFingerA.currentPos;
        x = at.x;
        y = at.y;
    }
    const InputManager* input = inputManager.get();
    Step(engine::Time::deltaTime(), input ? input->camHorizontalInput : 0.0f, held, x, y,
         engine::Screen::width(), engine::Screen::height());
    ApplyLook();
}

void CamCockpitSwipe::Step(float dt, float axisX, bool pointerHeld, float pointerX, float pointerY,
                           int screenW, int screenH) {
    joystickInputX = axisX;
    const bool held = takesPointer && pointerHeld;
    const bool pressed = held && !wasHeld_;
    // Recorded even while centring, so a pointer already down when centring ends does not count as
    // a new press.
    wasHeld_ = held;
    if (isClickCentering) {
        if (clickFinalX > -0.1f && clickFinalX < 0.1f) {
            clickFinalX = 0.0f;
            isClickCentering = false;
            isClickCentered = true;
        } else {
            // Each frame takes a share of what is left: at 0.02 s and speed 4 that is 8 percent.
            // The steps alone would only approach zero, so the 0.1 degree band above ends them.
            clickFinalX = Mathf::Lerp(clickFinalX, 0.0f, Mathf::Clamp01(dt * static_cast<float>(centerSpeed)));
        }
    } else if (held) {
        clickX = pointerX;
        if (pressed) {
            const int w = screenW, h = screenH;
            // The box reaches a twentieth of the screen to each side of the middle: at 1000 pixels
            // wide, 450 to 550.
            const bool inBox = pointerX >= static_cast<float>(w / 2 - w / 20) &&
                               pointerX <= static_cast<float>(w / 2 + w / 20) &&
                               pointerY >= static_cast<float>(h / 2 - h / 20) &&
                               pointerY <= static_cast<float>(h / 2 + h / 20);
            if (inBox && isClickCentered) {
                dragging_ = true;
                releasedClick = false;
                isClickCentered = false;
                initialClickX = pointerX;
            } else if (inBox) {
                isClickCentering = true;
            }
        }
        if (dragging_) {
            diferenciaClickX = initialClickX - pointerX;
            // The offset is added every frame, so 100 pixels right of the start turns the view 0.3
            // degrees further each frame, until the clamp.
            clickFinalX -= diferenciaClickX * mouseSpeed;
        }
    }
    if (!held && dragging_) {
        dragging_ = false;
        releasedClick = true;
        // A press released without a turn leaves the view centred, so the next press starts a drag
        // instead of centring.
        isClickCentered = clickFinalX == 0.0f;
    }
    const float limit = static_cast<float>(maxAngle);
    clickFinalX = Mathf::Clamp(clickFinalX, -limit, limit);
    externalFinalX = Mathf::Clamp(Mathf::Lerp(externalFinalX, axisX * limit, Mathf::Clamp01(dt * buttonSpeed)),
                                  -limit, limit);
    // Each part may reach the limit alone, so the sum is clamped again: 60 and 40 give 75.
    finalX = Mathf::Clamp(clickFinalX + externalFinalX, -limit, limit);
}

void CamCockpitSwipe::ApplyLook() {
    engine::Transform* t = cam.get();
    const CameraManager* cameras = cameraManager.get();
    if (!t || !cameras || cameras->IsFirstPerson()) return;
    // Only while the camera rides the driver's seat; the other mounts keep their own aim.
    if (t->parent() != cameras->cameraCockpitContainer.get()) return;
    t->SetLocalRotation(engine::Quaternion::Euler(initCamRot, finalX, 0.0f));
}

}  // namespace game
