#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;

// One element under a pointer. Pointers are only valid within the call that produced them.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    // The canvas that draws the element (its root, or a nested canvas drawing separately).
    Canvas* canvas = nullptr;
    float distance = 0;
    int depth = 0;  // order within its canvas: later is in front
    int sortingLayer = 0;
    int sortingOrder = 0;
    int canvasRank = 0;  // drawing rank of the canvas among the overlays
    bool overlay = true;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return gameObject != nullptr; }
};

// What an event carries; a handler may mark it used.
class BaseEventData {
  public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    bool used_ = false;
};

enum class PointerButton { Left, Right, Middle };

// The state of one pointer (the mouse as id -1, fingers by their id) as the event system tracks
// it between frames.
class PointerEventData : public BaseEventData {
  public:
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = -1e9f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only after the pointer moved beyond the event system's threshold.
    bool useDragThreshold = true;
    bool isDown = false;

    // What is under the pointer, and what took the press and the drag (they keep them until the
    // release even when the pointer leaves them).
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace engine
