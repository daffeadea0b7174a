#pragma once

#include "engine/core/Core.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// Which pointer the service follows.
enum class ControlMode { Touch, Mouse };

// One tracked finger; positions in screen pixels (z 0).
struct TouchFinger {
    bool isActive = false;
    engine::Vector3 beganPos;
    engine::Vector3 endPos;
    engine::Touch touch;  // as last seen
    engine::Vector3 currentPos;
    int fingerId = 0;
};

// The left mouse button's drag; positions in screen pixels.
struct MouseSwipeAndZoom {
    bool isActive = false;
    engine::Vector3 beganPos;
    engine::Vector3 endPos;
    engine::Vector3 currentPos;
};

// The one pointer tracker the cameras, the walker and the map viewer share: it follows the mouse
// or up to two fingers, keeps where each press began, is and ended, tells whether a press began
// over the UI, and announces presses, releases, wheel scrolls and double presses. Presses that
// begin over the UI are left to the UI: they raise nothing.
class MouseTouchManager : public SingletonPersistant<MouseTouchManager> {
  public:
    using TouchADown = engine::Event<>;
    using TouchAUp = engine::Event<>;
    using TouchBDown = engine::Event<>;
    using TouchBUp = engine::Event<>;
    using MouseDown = engine::Event<>;
    using MouseUp = engine::Event<>;
    using MouseScroll = engine::Event<float>;
    using DoubleClick = engine::Event<>;
    using DoubleTouch = engine::Event<>;

    // Two accepted presses closer than this are a double press.
    static constexpr float kDoublePressSeconds = 0.25f;

    ControlMode editorControlMode = ControlMode::Mouse;
    TouchFinger touchFingerA;
    TouchFinger touchFingerB;
    MouseSwipeAndZoom mouse;

    static inline TouchADown OnTouchADown;
    static inline TouchAUp OnTouchAUp;
    static inline TouchBDown OnTouchBDown;
    static inline TouchBUp OnTouchBUp;
    static inline MouseDown OnMouseDown;
    static inline MouseUp OnMouseUp;
    static inline MouseScroll OnMouseScroll;  // the wheel's vertical notches
    static inline DoubleClick OnDoubleClick;
    static inline DoubleTouch OnDoubleTouch;

    float lastClickTouchTime = -1e9f;  // game time of the last accepted first-finger or mouse press

    bool TouchStartedOverUI() const { return touchStartedOverUI_; }
    // Whether a UI element lies under the screen point.
    static bool IsPointerOverUI(const engine::Vector2& position);
    // Touch where the machine has a touch screen, the mouse otherwise.
    static ControlMode ModeForThisMachine();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void MouseStep();
    void FingerStep();
    // A first-finger or mouse press outside the UI: raises the double press when it is one.
    void AcceptPress(engine::Event<>& doublePress);

    bool touchStartedOverUI_ = false;
    engine::EventHandle sceneLoaded_;
};

}  // namespace game
