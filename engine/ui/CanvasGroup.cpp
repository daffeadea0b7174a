/*
 * Answers what the canvas groups around an object do to it. The three static queries share one
 * walk from the object up through its parents, and each passes a callback that gathers a result
 * and says whether to go on. Only a change of interactable or the group being switched on or off
 * is pushed to selectables below; alpha and raycasts are just stored here.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // The callback runs first, so a group that ignores its parents still counts itself.
            if (!f(*g) || g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    Changed();
}

void CanvasGroup::Changed() {
    // Selectables below show their disabled colours at once.
    if (!gameObject()) return;
    for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>()) s->RefreshState(true);
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Plain assignment is enough: the walk ends at the first false.
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace engine
