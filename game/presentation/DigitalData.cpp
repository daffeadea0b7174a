/*
 * Switches the parts of display screens on and off and writes formatted values into their labels.
 * HideAll followed by ShowScreen leaves one screen visible; neither changes currentScreen, so the
 * caller keeps that index in step. Numbers pass through FormatNumber before they reach a label,
 * while strings go straight in between their prefix and suffix.
 */
#include "game/presentation/DigitalData.h"

#include <cmath>
#include <cstdio>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// The comparison skips the write when the text is unchanged, so callers may call this every step.
void SetLabel(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

}  // namespace

void DigitalData::HideScreen(OCScreen& s) {
    for (auto& c : s.container)
        if (engine::Transform* t = c.get()) SetActive(t->gameObject(), false);
    for (auto& r : s.screen)
        if (engine::MeshRenderer* m = r.get()) m->SetEnabled(false);
    for (auto& i : s.image)
        if (engine::Image* image = i.get()) image->SetEnabled(false);
    for (DigitalDataText& t : s.digitalDataText)
        if (engine::Text* text = t.dataText.get()) text->SetEnabled(false);
    for (DigitalDataSlider& d : s.digitalDataSlider)
        if (engine::Slider* slider = d.dataSlider.get()) {
            slider->SetEnabled(false);
            SetActive(slider->gameObject(), false);
        }
}

// Parts that two screens share end up on only if the old screen is hidden before the new one is
// shown.
void DigitalData::ShowScreen(OCScreen& s) {
    for (auto& c : s.container)
        if (engine::Transform* t = c.get()) SetActive(t->gameObject(), true);
    for (auto& r : s.screen)
        if (engine::MeshRenderer* m = r.get()) m->SetEnabled(true);
    for (auto& i : s.image)
        if (engine::Image* image = i.get()) image->SetEnabled(true);
    for (DigitalDataText& t : s.digitalDataText)
        if (engine::Text* text = t.dataText.get()) {
            text->SetEnabled(true);
            // An empty txt leaves the label's present text in place.
            if (!t.txt.empty()) SetLabel(text, t.txt);
        }
    for (DigitalDataSlider& d : s.digitalDataSlider)
        if (engine::Slider* slider = d.dataSlider.get()) {
            SetActive(slider->gameObject(), true);
            slider->SetEnabled(true);
        }
}

void DigitalData::HideAll() {
    for (OCScreen& s : oCScreen) HideScreen(s);
}

std::string DigitalData::FormatNumber(float data, DecimalQty decimals, ConvertMagnitude convert) {
    // The conversion runs in double, so multiplying a large float by 1000 cannot overflow to
    // infinity.
    double d = data;
    switch (convert) {
        case ConvertMagnitude::PSIToBar:
            d = data * 0.0689476;
            break;
        case ConvertMagnitude::MultiplyBy1000:
            d = data * 1000.0;
            break;
        case ConvertMagnitude::DivideBy1000:
            d = data / 1000.0;
            break;
        case ConvertMagnitude::None:
            break;
    }
    int places = -1;
    switch (decimals) {
        case DecimalQty::Two:
            places = 2;
            break;
        case DecimalQty::One:
            places = 1;
            break;
        case DecimalQty::None:
            places = 0;
            break;
    }
    // A NaN or infinite value gives an empty string, and the label then shows just its prefix and
    // suffix.
    if (places < 0 || !std::isfinite(d)) return {};
    // The longest result fits: the largest negative float times 1000 has 42 digits, which with
    // sign, point, two decimals and terminator takes 47 characters. More decimals would need a
    // larger buffer.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, d);
    return text;
}

void DigitalData::GetGeneralDataFromFloat(float data, engine::Text* label, DecimalQty decimals,
                                          ConvertMagnitude convert, const std::string& prevTxt,
                                          const std::string& addTxt) {
    dataText = FormatNumber(data, decimals, convert);
    SetLabel(label, prevTxt + dataText + addTxt);
}

void DigitalData::GetGeneralDataFromString(const std::string& data, engine::Text* label,
                                           const std::string& prevTxt, const std::string& addTxt) {
    SetLabel(label, prevTxt + data + addTxt);
}

}  // namespace game
