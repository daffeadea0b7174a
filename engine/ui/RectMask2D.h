#pragma once

#include "engine/math/Vector4.h"
#include "engine/ui/UIClipper.h"

namespace engine {

// Clips its subtree to its own rectangle, less a padding.
class RectMask2D : public UIClipper {
  public:
    // Insets of the clip rectangle: left, bottom, right, top.
    const Vector4& padding() const { return padding_; }
    void SetPadding(const Vector4& p) { padding_ = p; }
    Rect clipRect() const override;

  private:
    Vector4 padding_;
};

}  // namespace engine
