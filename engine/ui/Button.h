#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Runs its click listeners when pressed and released on it (or submitted) while interactable.
//   button->onClick += [] { ... };   button->onClick.Clear();
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

  private:
    void Press();
};

}  // namespace engine
