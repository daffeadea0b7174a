/*
 * Queues layout requests and runs them in passes. A request is raised to the outermost of the
 * active groups directly above the object and queued once; a pass then walks each queued subtree
 * four times: ask widths, set widths, ask heights, set heights. The queue and the flag for a
 * running pass are one shared state, and requests or passes asked for while the flag is set are
 * ignored.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

struct RebuildState {
    std::vector<Ref<RectTransform>> pending;
    bool rebuilding = false;
};

RebuildState& S() {
    static RebuildState s;
    return s;
}

template <typename T>
bool AnyActive(const std::vector<UINode::Entry<T>>& entries) {
    for (const auto& e : entries) {
        if (e.owner->isActiveAndEnabled()) return true;
    }
    return false;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// Sizes are asked bottom-up: children before their parents, whose sizes come from them.
template <typename F>
void Calculate(RectTransform* rect, F&& step) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    const UINode& node = UINode::Of(*rect);
    // An object with no active layout element ends the walk here, so elements deeper below it are
    // not asked.
    if (!AnyActive(node.layoutElements)) return;
    for (RectTransform* child : UINode::Children(*rect)) Calculate(child, step);
    // The node is looked up again: a step may add components (a caret) to the object.
    for (const auto& e : UINode::Of(*rect).layoutElements) {
        if (e.owner->isActiveAndEnabled()) step(*e.item);
    }
}

// Rectangles are set top-down: an object fits itself first, then places its children.
template <typename F>
void Control(RectTransform* rect, F&& step) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    // A copy, so a step that adds components to the object does not upset the loop.
    const std::vector<UINode::Entry<ILayoutController>> controllers = UINode::Of(*rect).layoutControllers;
    if (!AnyActive(controllers)) return;
    for (const auto& c : controllers) {
        if (c.owner->isActiveAndEnabled()) step(*c.item);
    }
    for (RectTransform* child : UINode::Children(*rect)) Control(child, step);
}

void Rebuild(RectTransform* root) {
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    RebuildState& s = S();
    // Sizes set by the rebuild itself report changes that the running pass already covers.
    if (s.rebuilding || !IsAlive(rect) || !rect->gameObject()) return;
    RectTransform* root = rect;
    // The climb ends at the first parent without an active group: a label in a row inside a column
    // makes the column the root, but a plain object between the two leaves it at the row.
    for (RectTransform* p = rect->parentRect(); p && AnyActive(UINode::Of(*p).layoutGroups);
         p = p->parentRect()) {
        root = p;
    }
    // With no group above and no active controller on the object itself, a pass would set no
    // rectangle.
    if (root == rect && !AnyActive(UINode::Of(*root).layoutControllers)) return;
    for (auto& r : s.pending) {
        if (r.get() == root) return;
    }
    s.pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    RebuildState& s = S();
    if (!IsAlive(layoutRoot) || s.rebuilding) return;
    // Starts at the given object without climbing, and leaves a queued request for it in place.
    s.rebuilding = true;
    Rebuild(layoutRoot);
    s.rebuilding = false;
}

void LayoutRebuilder::RebuildPending() {
    RebuildState& s = S();
    if (s.rebuilding || s.pending.empty()) return;
    std::vector<Ref<RectTransform>> roots;
    roots.swap(s.pending);
    // Has to precede the sort, which follows the parents of the entries.
    std::erase_if(roots,
                  [](const Ref<RectTransform>& r) { return !r || r->gameObject()->isPendingDestroy(); });
    // Fewer ancestors first, so an outer root has set its sizes before a root inside it is laid
    // out.
    std::stable_sort(
        roots.begin(), roots.end(),
        [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return Depth(a) < Depth(b); });
    s.rebuilding = true;
    for (auto& r : roots) {
        // Checked again because an earlier rebuild may have destroyed or deactivated the root; the
        // request of an inactive one is dropped, not kept.
        if (r && r->gameObject()->activeInHierarchy()) Rebuild(r.get());
    }
    s.rebuilding = false;
}

bool LayoutRebuilder::isRebuilding() {
    return S().rebuilding;
}
bool LayoutRebuilder::hasPending() {
    return !S().pending.empty();
}
void LayoutRebuilder::Clear() {
    S().pending.clear();
}

}  // namespace engine
