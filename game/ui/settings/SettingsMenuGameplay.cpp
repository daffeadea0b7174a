/*
 * Runs the gameplay screen with its language, distance unit and traffic amount. The two kinds of
 * setting travel differently: a language takes effect and is saved as soon as it is picked, while
 * unit and traffic wait in their widgets until the apply button writes them to the record. All of
 * them live in Holder().gameplay. While the screen is loaded it also listens for language changes,
 * so that the unit menu can be rebuilt with new texts, and it stops listening when it is disabled.
 */
#include "game/ui/settings/SettingsMenuGameplay.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/Settings.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/translator/LanguageTable.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {
// Menu indices run from 0 to 8. The count bounds both the filling of the menu and the check in
// SetLanguage.
constexpr int kLanguageCount = 9;
}

// The language menu is wired to SetLanguage, which acts at once; the unit menu and the slider
// merely lead to the apply button. Each handler tests its Ref before using the panel.
SettingsMenuGameplay* SettingsMenuGameplay::Create(engine::Transform* parent) {
    SettingsLayout::Panel p = SettingsLayout::BuildPanel(parent, "PanelGameplay");
    auto* panel = p.root->AddComponent<SettingsMenuGameplay>();
    panel->btnApplyGO = p.apply->gameObject();
    SettingsLayout::Heading(p.rows, "gameplay", "Gameplay");
    panel->languageDropdown = SettingsLayout::DropdownRow(p.rows, "language", "Language");
    panel->distanceUnitDropdown = SettingsLayout::DropdownRow(p.rows, "distanceUnit", "Distance Unit");
    engine::Text* value = nullptr;
    panel->maxTrafficSlider =
        SettingsLayout::SliderRow(p.rows, "traffic_amount", "Traffic Amount", 0,
                                  static_cast<float>(GameplaySettings::kMaxTraffic), &value);
    // Traffic is a count, so the slider moves in whole steps from 0 to kMaxTraffic.
    panel->maxTrafficSlider->SetWholeNumbers(true);
    panel->maxTrafficText = value;

    const engine::Ref<SettingsMenuGameplay> self = panel;
    panel->languageDropdown->onValueChanged += [self](int index) {
        if (SettingsMenuGameplay* s = self.get()) s->SetLanguage(index);
    };
    panel->distanceUnitDropdown->onValueChanged += [self](int) {
        if (SettingsMenuGameplay* s = self.get()) s->OnMeasureUnitChanged();
    };
    panel->maxTrafficSlider->onValueChanged += [self](float v) {
        if (SettingsMenuGameplay* s = self.get()) s->OnTrafficQtyChanged(v);
    };
    p.apply->onClick += [self] {
        if (SettingsMenuGameplay* s = self.get()) s->OnButtonApply();
    };
    p.root->SetActive(false);
    return panel;
}

// The first language is selected only for the time being; LoadSavedOptions selects the stored one.
void SettingsMenuGameplay::SetUp() {
    std::vector<std::string> names;
    for (int i = 0; i < kLanguageCount; ++i) {
        const LanguageEntry* entry = LanguageTable::ByMenuEntry(static_cast<LanguagesForDropdown>(i));
        // A missing entry still takes its place with a blank name. Leaving it out would move the
        // later languages up, and their index would no longer match the enum.
        names.emplace_back(entry ? entry->menuName : "");
    }
    SettingsLayout::FillMenu(languageDropdown.get(), names, 0);
    BuildDistanceUnitMenu();
}

void SettingsMenuGameplay::LoadSavedOptions() {
    // The flag keeps a second load without a disable in between from subscribing twice, which
    // would overwrite the handle needed to remove the first subscription.
    if (!subscribed_) {
        const engine::Ref<SettingsMenuGameplay> self = this;
        languageChanged_ = Traductor::onLanguageChanged += [self](const GameLanguage& language) {
            if (SettingsMenuGameplay* s = self.get()) s->OnLanguageChanged(language);
        };
        subscribed_ = true;
    }
    Settings& holder = Holder();
    holder.gameplay.Load();
    const GameplaySettings& record = holder.gameplay;
    if (languageDropdown) {
        // Set silently, since a notification would run SetLanguage and save the record again just
        // for showing the screen.
        languageDropdown->SetValueWithoutNotify(ResolveLanguageIndex(record.language));
        languageDropdown->RefreshShownValue();
    }
    BuildDistanceUnitMenu();
    if (maxTrafficSlider) maxTrafficSlider->SetValueWithoutNotify(static_cast<float>(record.maxTraffic));
    // The silent slider change does not reach OnTrafficQtyChanged, so the label is written here,
    // from the slider's own value to keep the two in step.
    if (maxTrafficText && maxTrafficSlider)
        maxTrafficText->SetText(std::to_string(static_cast<int>(maxTrafficSlider->value())));
    HideApplyButton();
}

// Removes the subscription if there is one and clears the flag, so that the next load subscribes
// again.
void SettingsMenuGameplay::OnDisable() {
    if (subscribed_) Traductor::onLanguageChanged -= languageChanged_;
    subscribed_ = false;
}

// Switches the texts and saves without the apply button. An index outside the menu, or one without
// a table entry, changes no language.
void SettingsMenuGameplay::SetLanguage(int menuIndex) {
    GameplaySettings& record = Holder().gameplay;
    if (menuIndex >= 0 && menuIndex < kLanguageCount) {
        const LanguageEntry* entry = LanguageTable::ByMenuEntry(static_cast<LanguagesForDropdown>(menuIndex));
        if (entry) {
            Traductor::Instance()->SetLanguage(std::string(entry->code));
            record.language = entry->language;
        }
    }
    record.Save();
}

// The label drops the fraction in the same way as OnButtonApply, so the number shown is the number
// stored.
void SettingsMenuGameplay::OnTrafficQtyChanged(float value) {
    if (maxTrafficText) maxTrafficText->SetText(std::to_string(static_cast<int>(value)));
    RefreshApplyButton();
}

void SettingsMenuGameplay::OnMeasureUnitChanged() {
    RefreshApplyButton();
}

// The unit names are translated texts, so the menu is filled again in the new language, with the
// unit taken from the record.
void SettingsMenuGameplay::OnLanguageChanged(const GameLanguage&) {
    BuildDistanceUnitMenu();
}

// A language that the table does not know falls back on the first menu entry.
int SettingsMenuGameplay::ResolveLanguageIndex(Languages language) {
    if (!LanguageTable::ByLanguage(language)) return 0;
    return static_cast<int>(LanguageTable::MenuEntryOf(language));
}

// Kilometers come before miles because the index is cast to and from DistanceUnit.
void SettingsMenuGameplay::BuildDistanceUnitMenu() {
    SettingsLayout::FillMenu(
        distanceUnitDropdown.get(),
        {UIText("distance_unit_km", "Kilometers (km)"), UIText("distance_unit_mi", "Miles (mi)")},
        static_cast<int>(Holder().gameplay.distanceUnit));
}

// Leaves the language alone, as SetLanguage has already stored it. A missing widget keeps its old
// value in the record.
void SettingsMenuGameplay::OnButtonApply() {
    GameplaySettings& record = Holder().gameplay;
    if (distanceUnitDropdown) record.distanceUnit = static_cast<DistanceUnit>(distanceUnitDropdown->value());
    // The fraction is dropped, as the slider's label shows it.
    if (maxTrafficSlider) record.maxTraffic = static_cast<int>(maxTrafficSlider->value());
    record.Save();
    HideApplyButton();
    TellSaved();
}

}  // namespace game
