/*
 * Turns the frame's pointer, scroll and keyboard input into calls on UI components. The PreUpdate
 * hook runs Process on the first enabled system; it merges device and injected input, then takes
 * each pointer through hit test, enter and exit, press, drag and release, in that order. What a
 * pointer is doing lives in its PointerState between frames, so a press remembers its target until
 * the release. Handlers run in the middle of these steps and may destroy objects, which is why
 * targets are kept as Ref and read again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// Two presses this close together count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;

// Enabled systems in the order they were enabled; the front one is current. A system that is
// disabled and enabled again goes to the back.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

LoopHook loopHook;

// Orders hits front first. Overlay canvases come before all others and compare by rank; the rest
// compare by sorting layer, then order. An overlay hit of rank 2 precedes one of rank 1, and both
// precede a non-overlay hit on the highest sorting layer.
bool SortsBefore(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay && a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
    if (!a.overlay) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    }
    // Depth is compared first only within one canvas. Hits on different canvases are told apart by
    // distance, and by depth only when the distances are equal.
    if (a.canvas == b.canvas && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.depth > b.depth;
}

// Nearest ancestor shared by both, which can be one of the two objects themselves. Null when
// either is null or they sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent()) {
        for (Transform* u = b->transform(); u; u = u->parent()) {
            if (t == u) return t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() : source_(std::make_unique<DeviceInputSource>()) {}

EventSystem::~EventSystem() {
    // Covers a system destroyed while still listed; erasing one that has already left the list
    // does nothing.
    std::erase(Systems(), this);
}

EventSystem* EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.front();
}

void EventSystem::RegisterLoopHooks() {
    if (loopHook) return;
    // Before Update, so behaviours see this frame's clicks.
    loopHook = PlayerLoop::AddHook(LoopPhase::PreUpdate, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

void EventSystem::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(loopHook);
    loopHook = {};
}

void EventSystem::OnEnable() {
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Released while this system is still listed, so handlers called from here can still find it.
    ReleaseAll();
    std::erase(Systems(), this);
}

void EventSystem::InjectPointer(int pointerId, const Vector2& position, TouchPhase phase) {
    injected_.pointers.push_back({pointerId, position, phase});
}

void EventSystem::InjectScroll(int pointerId, const Vector2& position, const Vector2& delta) {
    injected_.scrolls.push_back({pointerId, position, delta});
}

void EventSystem::InjectText(std::string_view utf8) {
    injected_.text += utf8;
}

void EventSystem::InjectKey(KeyCode key) {
    injected_.keys.push_back(key);
}

void EventSystem::InjectModifiers(bool shift, bool control) {
    // Unlike the queued reports above, a second call before Process replaces the first.
    injected_.shift = shift;
    injected_.control = control;
}

EventSystem::PointerState& EventSystem::Pointer(int id) {
    // Creates the state on first use. Map nodes do not move, so the reference stays good when
    // other pointers are added.
    auto [it, inserted] = pointers_.try_emplace(id);
    if (inserted) it->second.data.pointerId = id;
    return it->second;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUI;
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    // Raycasters append to the shared list, so it is cleared once before them and sorted once
    // after.
    for (const GraphicRaycaster* r : GraphicRaycaster::all()) {
        if (r->isActiveAndEnabled()) r->Raycast(screenPoint, results);
    }
    // A pointer over the UI hits a few elements every frame.
    StableSort(results.begin(), results.end(), SortsBefore);
}

GameObject* EventSystem::HitTest(PointerEventData& data) {
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
    return data.pointerCurrentRaycast.gameObject;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A handler that tries to change the selection while it is changing is ignored, which keeps
    // the two calls below from recursing.
    if (selecting_ || go == selected_.get()) return;
    selecting_ = true;
    BaseEventData e;
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    // Switched between the two events: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one.
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, e, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Layout comes first so that the hit tests below use up-to-date rectangles.
    Canvas::UpdateLayout();
    // Fingers lifted last frame are forgotten now, so their state could still be read after the
    // release.
    std::erase_if(pointers_, [](const auto& p) { return p.second.ended; });

    frame_.Clear();
    if (source_) source_->Poll(frame_);
    frame_.pointers.insert(frame_.pointers.end(), injected_.pointers.begin(), injected_.pointers.end());
    frame_.scrolls.insert(frame_.scrolls.end(), injected_.scrolls.begin(), injected_.scrolls.end());
    frame_.text += injected_.text;
    frame_.keys.insert(frame_.keys.end(), injected_.keys.begin(), injected_.keys.end());
    frame_.shift = frame_.shift || injected_.shift;
    frame_.control = frame_.control || injected_.control;
    // Emptied before any event is sent, so input injected by a handler waits for the next Process
    // instead of being lost.
    injected_.Clear();

    // Lists kept between frames: a frame with pointers takes nothing from the heap once warm.
    reported_.clear();
    // One pointer may report several times in a frame, such as a press and its release; the
    // reports are handled in order.
    for (const PointerInput& p : frame_.pointers) {
        ProcessPointer(p);
        reported_.push_back(p.pointerId);
    }
    // Pointers that did not move still see the UI move under them (enter, exit, drag).
    still_.clear();
    for (auto& [id, state] : pointers_) {
        const bool moved = std::find(reported_.begin(), reported_.end(), id) != reported_.end();
        // Gathered first, because handlers run by ProcessPointer should not meet a map that is
        // being iterated. Repeating the old position makes the delta zero.
        if (!moved && !state.ended) still_.push_back({id, state.data.position, TouchPhase::Stationary});
    }
    for (size_t i = 0; i < still_.size(); ++i) ProcessPointer(still_[i]);

    for (const ScrollInput& s : frame_.scrolls) {
        // A wheel may report before its pointer ever has, so the state is created here if needed.
        // Only the scroll is sent; enter and exit are left to ProcessPointer.
        PointerState& state = Pointer(s.pointerId);
        PointerEventData& data = state.data;
        data.position = s.position;
        data.scrollDelta = s.delta;
        GameObject* current = HitTest(data);
        state.overUI = current != nullptr;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, data, &IScrollHandler::OnScroll);
        data.scrollDelta = Vector2::zero();
    }

    // Read after the pointer events, so a field selected by this frame's press already receives
    // this frame's keyboard input.
    if (GameObject* sel = selected_.get()) {
        BaseEventData e;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, e, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    // Must be asked before Pointer() creates the entry. A new pointer has no earlier position, so
    // its first delta is zero.
    const bool isNew = !pointers_.count(input.pointerId);
    PointerState& state = Pointer(input.pointerId);
    PointerEventData& data = state.data;
    if (input.phase == TouchPhase::Began && data.isDown) {
        // A press we never saw end (a lost release): end it before the new one.
        ProcessRelease(data, nullptr, true);
        data.isDown = false;
    }
    // An id reported again in the frame it was lifted is in use once more and must not be dropped
    // by the next Process.
    state.ended = false;
    data.delta = isNew ? Vector2::zero() : input.position - data.position;
    data.position = input.position;
    data.Reset();
    GameObject* current = HitTest(data);
    state.overUI = current != nullptr;
    HandleEnterExit(data, current);
    if (input.phase == TouchPhase::Began) {
        ProcessPress(data, current);
        data.isDown = true;
    }
    // Runs before the release, so movement reported together with the release can still start or
    // continue a drag. It also runs right after a press, where a drag threshold of zero begins the
    // drag at once.
    if (data.isDown) ProcessDrag(data);
    if (input.phase == TouchPhase::Ended || input.phase == TouchPhase::Canceled) {
        if (data.isDown) ProcessRelease(data, current, input.phase == TouchPhase::Canceled);
        data.isDown = false;
        // Ids from zero up are fingers. A negative id, such as the default -1, keeps its state and
        // its hover after the release.
        if (input.pointerId >= 0) {
            // A lifted finger hovers nothing.
            HandleEnterExit(data, nullptr);
            state.ended = true;
        }
    }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* current) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing elsewhere than the selected element deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.get())
        SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, data, &IPointerDownHandler::OnPointerDown);
    // An element that handles only clicks still becomes the pressed one, which the release needs
    // in order to click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    const float now = Time::unscaledTime();
    // Measured from the previous press on the same element: presses at 1.0 and 1.2 seconds count 1
    // and 2, and one at 1.6 starts again at 1.
    if (pressed && pressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = current;
    data.lastPress = pressed;
    // Looked up apart from the press, so the two can differ: on a button inside a scrolling list
    // the button is pressed and the list is the one to drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    if (GameObject* drag = data.pointerDrag.get()) {
        // Sent before ProcessDrag tests the distance, so the handler can still turn
        // useDragThreshold off.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(dragThreshold_);
        // Compares squares to avoid a root. With the threshold at 10, a move of 6 by 8 gives 36 +
        // 64 = 100 and just starts the drag.
        const bool beyond = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || beyond) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // A drag taken by another element (a list scrolled from one of its buttons) ends the press.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        // Cleared so that the release does not send this element a second OnPointerUp.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (data.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* current, bool canceled) {
    if (GameObject* press = data.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // Read again because OnPointerUp may have destroyed the element.
    GameObject* press = data.pointerPress.get();
    if (!canceled && press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.pointerDrag && data.dragging) {
        // The drop is sent before OnEndDrag and while pointerDrag is still set, so the receiver
        // can see what was dropped on it.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // Also taken when the element under the pointer has been destroyed: its surviving ancestors
    // get an exit here and then a fresh enter below.
    if (!newEnter || !data.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        // Swapped out so that the loop does not walk a list that a handler could reach through the
        // event data.
        hovered.swap(data.hovered);
        for (auto& h : hovered) {
            if (h)
                ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data,
                                                            &IPointerExitHandler::OnPointerExit);
        }
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    // Shared ancestors get neither event. Moving from one button to its sibling in a panel exits
    // the first and enters the second, and the panel notices nothing.
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

// Ends every pointer as canceled: pressed elements get their up, drags their end and hovered ones
// their exit, but no click or drop is sent.
void EventSystem::ReleaseAll() {
    for (auto& [id, state] : pointers_) {
        if (state.data.isDown) ProcessRelease(state.data, nullptr, true);
        state.data.isDown = false;
        HandleEnterExit(state.data, nullptr);
    }
    pointers_.clear();
}

}  // namespace engine
