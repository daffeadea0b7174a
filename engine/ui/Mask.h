#pragma once

#include "engine/ui/UIClipper.h"

namespace engine {

// Clips its subtree to its object's rectangle, the rectangle of its graphic; the graphic itself
// can be hidden (a plain viewport).
class Mask : public UIClipper {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
