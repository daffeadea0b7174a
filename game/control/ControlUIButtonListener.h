#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "game/data/SaveInputData.h"

namespace game {

class ControlUI;
class InputSetup;

// On an assign button of the binding screen: pressing it starts binding its control.
class ControlUIButtonListener : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    engine::Ref<InputSetup> inputSetup;
    ControlledParam controlledParam = ControlledParam::SteerLeft;
    engine::Ref<ControlUI> controlUI;
    engine::Ref<engine::Text> inputText;

    // The fourth argument is not used: the screen is always the current one.
    void Setup(ControlledParam cP, ControlUI* cU, engine::Text* iT, InputSetup* iS = nullptr);

    void OnPointerDown(engine::PointerEventData& e) override;
};

}  // namespace game
