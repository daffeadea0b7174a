/*
 * Stateless helpers that build dealer buttons, keep labels in the player's language and turn save
 * records into display text. Button makes the control, lets its label shrink when needed and hands
 * it to FollowLanguage, which attaches the translator. The helpers that restyle or hide a control
 * accept null, so a screen can call them for parts it has not built; ShrinkToFit is the exception
 * and needs a real text. The text helpers fall back to kilometres or a dash when settings, specs
 * or licence are absent.
 */
#include "game/dealer/DealerLook.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/Settings.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/data/VelkorMath.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/translator/TextTranslator.h"

namespace game {

// Reuses the translator already on the label, so a second call changes the id and suffix instead
// of stacking another component.
void DealerLook::FollowLanguage(engine::Text* label, const char* id, const std::string& suffix) {
    if (!label) return;
    auto* translator = label->GetComponent<TextTranslator>();
    if (!translator) translator = label->gameObject()->AddComponent<TextTranslator>();
    translator->label = label;
    translator->sufix = suffix;
    translator->SetId(id, false);
    translator->Apply();
}

engine::Button* DealerLook::Button(engine::Transform* parent, const char* id, const char* english, int look,
                                   const engine::Vector2& anchor, const engine::Vector2& offset,
                                   const engine::Vector2& size) {
    engine::Button* button = engine::DefaultControls::CreateButton(parent, UIText(id, english),
                                                                   static_cast<engine::ButtonLook>(look));
    button->gameObject()->SetName(std::string("Btn_") + id);
    UICanvas::Place(button->gameObject(), anchor, offset, size);
    engine::Text* label = button->GetComponentInChildren<engine::Text>(true);
    // Long words of some languages shrink the label a little rather than run out of the button.
    if (label) {
        label->SetResizeTextForBestFit(true);
        // The current font size becomes the ceiling and 60 % of it the floor: a label of size 20
        // can go down to 12.
        label->SetResizeTextMinSize(label->fontSize() * 0.6f);
        label->SetResizeTextMaxSize(label->fontSize());
    }
    FollowLanguage(label, id);
    return button;
}

void DealerLook::Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void DealerLook::Show(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Takes the text's present font size as the upper limit, so set the final size before calling
// this.
void DealerLook::ShrinkToFit(engine::Text* text) {
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(text->fontSize() * 0.6f);
    text->SetResizeTextMaxSize(text->fontSize());
}

// Fill and label change together, so the text keeps the colour meant for its background.
void DealerLook::MarkTab(engine::Button* tab, bool chosen) {
    if (!tab) return;
    const engine::UIStyle& style = engine::UIStyle::Default();
    if (auto* image = tab->gameObject()->GetComponent<engine::Image>())
        image->SetColor(chosen ? style.accent : style.panelRaised);
    if (auto* label = tab->GetComponentInChildren<engine::Text>(true))
        label->SetColor(chosen ? style.textOnAccent : style.text);
}

// The fraction is dropped before any conversion, so 12345.9 km reads as 12,345 km, and miles are
// worked out from the whole kilometres.
std::string DealerLook::Distance(double kilometres) {
    const float whole = static_cast<float>(std::trunc(kilometres));
    const Settings* settings = Settings::Instance();
    if (settings && settings->gameplay.distanceUnit == DistanceUnit::Miles)
        return UIMoney::Grouped(VelkorMath::ToMiles(whole)) + " mi";
    return UIMoney::Grouped(static_cast<long long>(whole)) + " km";
}

std::string DealerLook::PriceLine(const std::string& text, long long amount) {
    return text + "\n<sprite name=money> " + UIMoney::Grouped(amount);
}

// Either step can come up empty, a model without specs or specs without a licence, and both end in
// the dash.
std::string DealerLook::LicenseOf(const TruckSaveData& truck) {
    const TruckSpecs* specs = truck.GetSpecs();
    const LicenseSpecs* licence = specs ? specs->minimumLicense.get() : nullptr;
    return licence ? licence->LicenseName : "-";
}

std::string DealerLook::LicenseOf(const TrailerSaveData& trailer) {
    const TrailerSpecs* specs = trailer.GetSpecs();
    const LicenseSpecs* licence = specs ? specs->minimumLicense.get() : nullptr;
    return licence ? licence->LicenseName : "-";
}

}  // namespace game
