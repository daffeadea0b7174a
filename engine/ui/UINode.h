#pragma once

#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class RectTransform;
class UIClipper;

// The UI components of one object, sorted by what the toolkit's tree walks (drawing, hit tests,
// layout) look for. Kept on the object's RectTransform and sorted again only when the object's
// list of components changes, so the walks do no type tests per frame. Entries still need their
// owner's isActiveAndEnabled() checked.
struct UINode {
    template <typename T>
    struct Entry {
        Component* owner;
        T* item;
    };

    std::vector<const Component*> snapshot;
    std::vector<Entry<Canvas>> canvases;
    std::vector<Entry<CanvasGroup>> groups;
    std::vector<Entry<UIClipper>> clippers;
    std::vector<Entry<Graphic>> graphics;
    std::vector<Entry<ICanvasRaycastFilter>> raycastFilters;
    std::vector<Entry<ILayoutElement>> layoutElements;
    std::vector<Entry<ILayoutController>> layoutControllers;  // self controllers first
    std::vector<Entry<ILayoutGroup>> layoutGroups;
    std::vector<Entry<ILayoutIgnorer>> layoutIgnorers;

    // The node of a rectangle, brought up to date with its components.
    static const UINode& Of(const RectTransform& rect);
    // Its children that are UI rectangles (others are left out of the UI's walks).
    static const std::vector<RectTransform*>& Children(const RectTransform& rect);

  private:
    void Rebuild(const RectTransform& rect);

    std::vector<const void*> childSnapshot_;
    std::vector<RectTransform*> childRects_;
};

}  // namespace engine
