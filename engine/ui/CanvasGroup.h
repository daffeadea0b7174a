#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, disables or makes click-through a whole subtree: alpha multiplies down the tree, and
// interactable / blocksRaycasts off on any group above an element turn them off for it.
class CanvasGroup : public Behaviour {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // Groups above this one have no say below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups above an object (itself included) allow.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

  private:
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
