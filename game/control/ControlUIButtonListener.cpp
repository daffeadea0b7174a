/*
 * Hands a press to InputSetup::StartCheck with the control, row and text that Setup stored; while
 * no screen is stored, as before Setup, the press does nothing.
 */
#include "game/control/ControlUIButtonListener.h"

#include "game/control/ControlUI.h"
#include "game/control/InputSetup.h"

namespace game {

void ControlUIButtonListener::Setup(ControlledParam cP, ControlUI* cU, engine::Text* iT, InputSetup*) {
    controlledParam = cP;
    controlUI = cU;
    inputText = iT;
    inputSetup = InputSetup::Instance();
}

void ControlUIButtonListener::OnPointerDown(engine::PointerEventData&) {
    if (InputSetup* setup = inputSetup.get())
        setup->StartCheck(controlledParam, controlUI.get(), inputText.get());
}

}  // namespace game
