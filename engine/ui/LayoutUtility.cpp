/*
 * Answers what size an object wants by asking the active layout elements on it, and whether it
 * takes part in layout at all. The minimum, preferred and flexible queries go through one search
 * and differ in the getter they pass in. Nothing is cached here: a call asks the elements again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
    if (!rect) return 0;
    float value = defaultValue;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& e : UINode::Of(*rect).layoutElements) {
        if (!e.owner->isActiveAndEnabled()) continue;
        const ILayoutElement* element = e.item;
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        const float v = (element->*property)();
        // Skipped before its priority counts, so an element with no opinion does not hide a lower
        // one: 50 at priority 0, 30 and 40 at priority 1 and -1 at priority 2 give 40.
        if (v < 0) continue;
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0) {
        // A preferred size below the minimum is raised to it: minimum 60 and preferred 40 give 60.
        return std::max(GetLayoutProperty(rect, &ILayoutElement::minWidth, 0),
                        GetLayoutProperty(rect, &ILayoutElement::preferredWidth, 0));
    }
    return std::max(GetLayoutProperty(rect, &ILayoutElement::minHeight, 0),
                    GetLayoutProperty(rect, &ILayoutElement::preferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect,
                             axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

bool LayoutUtility::IsLaidOut(const RectTransform* rect) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return false;
    for (const auto& e : UINode::Of(*rect).layoutIgnorers) {
        // One active ignorer that says so is enough; a disabled one has no say.
        if (e.owner->isActiveAndEnabled() && e.item->ignoreLayout()) return false;
    }
    return true;
}

}  // namespace engine
