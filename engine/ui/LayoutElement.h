/*
 * Holds layout sizes that code sets by hand and reports them through getters that LayoutUtility
 * reads. The setters share one helper that asks for a rebuild when the value really changes;
 * enabling, disabling and reparenting ask as well. New numbers move nothing at the call itself,
 * but only when layout next runs.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

// Sizes set by hand for the parent's layout group (-1: not set), overriding what the object's
// graphics ask (priority 1), or taking the object out of the layout altogether.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    float minWidth() const override { return min_[0]; }
    void SetMinWidth(float v) { Set(min_[0], v); }
    float minHeight() const override { return min_[1]; }
    void SetMinHeight(float v) { Set(min_[1], v); }
    float preferredWidth() const override { return preferred_[0]; }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    float preferredHeight() const override { return preferred_[1]; }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    float flexibleWidth() const override { return flexible_[0]; }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    float flexibleHeight() const override { return flexible_[1]; }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int v) { Set(priority_, v); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }

  private:
    template <typename T>
    void Set(T& field, T value) {
        // An equal value returns early and costs no layout pass.
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    // Index 0 is the width, 1 the height. With a preferred width of 80 here and 120 from an
    // element of priority 0 the object asks 80, and 120 again once this is back at -1.
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
    int priority_ = 1;
};

}  // namespace engine
