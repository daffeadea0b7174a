/*
 * Caches, per RectTransform, its components sorted by type and its children that are
 * RectTransforms. Of and Children each compare their own snapshot with the live list and rebuild
 * only on a difference, so the usual call costs one pass of pointer comparisons. The two caches go
 * stale independently of each other.
 */
#include "engine/ui/UINode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClipper.h"

namespace engine {

const UINode& UINode::Of(const RectTransform& rect) {
    UINode& node = rect.node();
    const auto& components = rect.gameObject()->components();
    // Order counts as well as content: swapping two components forces a rebuild, because the
    // sorted lists follow component order.
    bool same = node.snapshot.size() == components.size();
    for (size_t i = 0; same && i < components.size(); ++i) same = node.snapshot[i] == components[i].get();
    if (!same) node.Rebuild(rect);
    return node;
}

// The returned reference leads to the cached list, which a later call refills in place once the
// children have changed.
const std::vector<RectTransform*>& UINode::Children(const RectTransform& rect) {
    UINode& node = rect.node();
    const auto& children = rect.children();
    bool same = node.childSnapshot_.size() == children.size();
    for (size_t i = 0; same && i < children.size(); ++i) same = node.childSnapshot_[i] == children[i];
    if (!same) {
        // The snapshot keeps every child, also those that are no RectTransform; otherwise the
        // sizes would differ on each call and the list would be rebuilt every time.
        node.childSnapshot_.assign(children.begin(), children.end());
        node.childRects_.clear();
        for (Transform* t : children) {
            if (auto* rt = dynamic_cast<RectTransform*>(t)) node.childRects_.push_back(rt);
        }
    }
    return node.childRects_;
}

void UINode::Rebuild(const RectTransform& rect) {
    // Resetting the whole node would also wipe the child cache, which is still valid when only
    // components changed, so it is moved aside and put back.
    std::vector<const void*> childSnapshot = std::move(childSnapshot_);
    std::vector<RectTransform*> childRects = std::move(childRects_);
    *this = UINode();
    childSnapshot_ = std::move(childSnapshot);
    childRects_ = std::move(childRects);
    std::vector<Entry<ILayoutController>> others;
    for (auto& c : rect.gameObject()->components()) {
        Component* comp = c.get();
        snapshot.push_back(comp);
        // The tests are not exclusive: a UIClipper lands in both clippers and raycastFilters. The
        // owner is stored beside the item because the interface pointers give no access to
        // isActiveAndEnabled().
        if (auto* x = dynamic_cast<Canvas*>(comp)) canvases.push_back({comp, x});
        if (auto* x = dynamic_cast<CanvasGroup*>(comp)) groups.push_back({comp, x});
        if (auto* x = dynamic_cast<UIClipper*>(comp)) clippers.push_back({comp, x});
        if (auto* x = dynamic_cast<Graphic*>(comp)) graphics.push_back({comp, x});
        if (auto* x = dynamic_cast<ICanvasRaycastFilter*>(comp)) raycastFilters.push_back({comp, x});
        if (auto* x = dynamic_cast<ILayoutElement*>(comp)) layoutElements.push_back({comp, x});
        if (auto* x = dynamic_cast<ILayoutIgnorer*>(comp)) layoutIgnorers.push_back({comp, x});
        if (auto* x = dynamic_cast<ILayoutController*>(comp)) {
            // Controllers that fit their own rectangle run before those that place children.
            (dynamic_cast<ILayoutSelfController*>(comp) ? layoutControllers : others).push_back({comp, x});
        }
        if (auto* x = dynamic_cast<ILayoutGroup*>(comp)) layoutGroups.push_back({comp, x});
    }
    // Appending the rest afterwards keeps component order within both halves.
    layoutControllers.insert(layoutControllers.end(), others.begin(), others.end());
}

}  // namespace engine
