/*
 * Asks for the selected wheel at each fixed step; an unset callback, a null wheel or a missing
 * label leaves everything as it was.
 */
#include "game/ui/widgets/UICardPSI.h"

#include "engine/ui/Text.h"
#include "game/truck/Wheel.h"
#include "game/ui/widgets/BarComponentUI.h"

namespace game {

std::string UICardPSI::Format(float psi) {
    return BarComponentUI::Whole(psi);
}

void UICardPSI::FixedUpdate() {
    const Wheel* wheel = selectedWheel ? selectedWheel() : nullptr;
    engine::Text* label = psiValue.get();
    if (wheel && label) label->SetText(Format(wheel->airPressure));
}

}  // namespace game
