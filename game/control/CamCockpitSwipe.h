#pragma once

#include "engine/core/Core.h"

namespace game {

class CameraManager;
class InputManager;
class MouseTouchManager;

// The driver's head in the seat: the camera's horizontal axis (a controller's stick, the look keys)
// turns the cab view towards a side while it is held and lets it swing back, and, where no swipe
// already owns the pointer, a press in the middle of the screen starts a drag that keeps turning
// while the pointer is held away from where it began (a second press there centres the view).
// The turn is the game camera's own, on top of where the cockpit mount looks, so the swipe's
// look-around and recentre keep working beside it.
class CamCockpitSwipe : public engine::Behaviour {
  public:
    engine::Ref<InputManager> inputManager;
    engine::Ref<CameraManager> cameraManager;
    float initialClickX = 0.0f;  // screen pixels where the drag began
    float clickX = 0.0f;         // screen pixels, the pointer now
    bool releasedClick = true;
    float diferenciaClickX = 0.0f;  // pixels from the drag's start to the pointer
    float clickFinalX = 0.0f;       // degrees of the drag's turn
    float externalFinalX = 0.0f;    // degrees of the axis' turn
    engine::Ref<engine::Transform> cam;  // what the look turns: the game camera on the cockpit mount
    float initCamRot = 0.0f;             // degrees, its pitch at the start, 0..360
    float finalX = 0.0f;                 // degrees of yaw written
    int maxAngle = 75;                   // degrees either way
    bool isClickCentered = true;
    bool isClickCentering = false;
    float mouseSpeed = 0.003f;  // degrees per pixel away from the start, each frame
    float buttonSpeed = 5.0f;   // rate per second of the axis' turn
    int centerSpeed = 4;        // rate per second of the centring
    float joystickInputX = 0.0f;
    bool takesPointer = true;  // off where the swipe looks around with the pointer

    // One frame of the look: the axis value (-1..1), the primary pointer and the screen in pixels.
    void Step(float dt, float axisX, bool pointerHeld, float pointerX, float pointerY, int screenW,
              int screenH);

    // Turns the camera by the look, only while it rides the cockpit mount and the driver is in the truck.
    void ApplyLook();

    void Start() override;
    void Update() override;

  private:
    bool wasHeld_ = false;
    bool dragging_ = false;
    engine::Ref<MouseTouchManager> pointer_;
};

}  // namespace game
