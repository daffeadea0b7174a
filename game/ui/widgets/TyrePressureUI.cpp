/*
 * Holds the pressure and rewrites the text after a change made through its methods; without a text
 * the number still moves.
 */
#include "game/ui/widgets/TyrePressureUI.h"

#include <charconv>

#include "engine/ui/Text.h"

namespace game {

void TyrePressureUI::SetPSI(float value) {
    psiValue = value;
    Show();
}

void TyrePressureUI::IncreasePSI(float amount) {
    psiValue += amount;
    Show();
}

void TyrePressureUI::DecreasePSI(float amount) {
    psiValue -= amount;
    Show();
}

void TyrePressureUI::Show() {
    engine::Text* text = psiText.get();
    if (!text) return;
    char digits[32];
    // std::to_chars adds no terminating null, so the string ends at the returned pointer.
    const auto written = std::to_chars(digits, digits + sizeof digits, psiValue);
    text->SetText(std::string(digits, written.ptr));
}

}  // namespace game
