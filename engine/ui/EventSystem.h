#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputSource.h"

namespace engine {

class GameObject;

// Turns pointers into UI events once per frame: hit-tests the canvases front to back and sends
// enter/exit, down/up/click, drag and scroll to the elements, each pointer on its own (one finger
// can hold a button while another drags a slider). The element that took a press keeps it until
// the release wherever the pointer goes; a click needs the release on the element that was
// pressed. The first enabled event system is the current one.
class EventSystem : public Behaviour {
  public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    // Reports for the next Process(), after what the input source reports.
    void InjectPointer(int pointerId, const Vector2& position, TouchPhase phase);
    void InjectScroll(int pointerId, const Vector2& position, const Vector2& delta);
    void InjectText(std::string_view utf8);
    void InjectKey(KeyCode key);
    // Modifier keys held for the next Process(), besides what the input source reports.
    void InjectModifiers(bool shift, bool control);
    // Where device input comes from (the engine's input by default); null to take injected input only.
    void SetInputSource(std::unique_ptr<PointerInputSource> source) { source_ = std::move(source); }

    // One frame of event handling; a PreUpdate hook calls it on the current event system.
    void Process();
    // Adds that hook (once) / removes it; engine::RegisterModules calls these.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();

    // Whether the pointer's last hit test found a UI element (also in the frame it was released).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData* GetPointerData(int pointerId) const;
    // Every element under a screen point, front first.
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // Pixels a pointer moves before a press turns into a drag.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The keyboard of the frame being processed, for the selected text field.
    const std::string& textThisFrame() const { return frame_.text; }
    const std::vector<KeyCode>& keysThisFrame() const { return frame_.keys; }
    bool shiftHeld() const { return frame_.shift; }
    bool controlHeld() const { return frame_.control; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct PointerState {
        PointerEventData data;
        bool overUI = false;
        bool ended = false;
    };

    PointerState& Pointer(int id);
    void ProcessPointer(const PointerInput& input);
    void ProcessPress(PointerEventData& data, GameObject* current);
    void ProcessRelease(PointerEventData& data, GameObject* current, bool canceled);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    GameObject* HitTest(PointerEventData& data);
    void ReleaseAll();

    std::unique_ptr<PointerInputSource> source_;
    UIInputFrame injected_;
    UIInputFrame frame_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int dragThreshold_ = 10;
    mutable std::vector<RaycastResult> hits_;
    std::vector<int> reported_;        // pointers the frame reported
    std::vector<PointerInput> still_;  // the others, processed as stationary
};

}  // namespace engine
