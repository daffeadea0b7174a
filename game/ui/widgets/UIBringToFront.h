#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// Moves its object in front of its siblings when it is enabled and whenever it is pressed.
class UIBringToFront : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    void OnEnable() override { transform()->SetAsLastSibling(); }
    void OnPointerDown(engine::PointerEventData&) override { transform()->SetAsLastSibling(); }
};

}  // namespace game
