/*
 * Lets the player set three volumes in decibels and hear them while dragging, before anything is
 * stored. Slider changes go through SliderVolumes to AudioVolumes as a preview, and the held
 * record changes only on apply or load. Switching the panel off without applying puts the held
 * volumes back.
 */
#include "game/ui/settings/SettingsMenuAudio.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "game/core/Settings.h"
#include "game/presentation/AudioVolumes.h"
#include "game/ui/settings/SettingsLayout.h"

namespace game {

namespace {

// The quietest level a slider offers: silence.
constexpr float kSilentDb = AudioSettings::kMinVolume;

void Show(engine::Text* label, float decibels) {
    if (label) label->SetText(SettingsMenuAudio::VolumeText(decibels));
}

}  // namespace

// Converts decibels to a share of full amplitude: 0 gives 100 %, -6 gives about 0.501 and so 50 %,
// -20 gives 10 %. The lowest level is shown as 0 % even though the formula would not reach zero,
// and a value that is not finite reads the same.
std::string SettingsMenuAudio::VolumeText(float decibels) {
    if (!std::isfinite(decibels) || decibels <= kSilentDb) return "0 %";
    const double share = std::pow(10.0, decibels / 20.0) * 100.0;
    return std::to_string(static_cast<int>(std::lround(share))) + " %";
}

SettingsMenuAudio* SettingsMenuAudio::Create(engine::Transform* parent) {
    SettingsLayout::Panel p = SettingsLayout::BuildPanel(parent, "PanelAudio");
    auto* panel = p.root->AddComponent<SettingsMenuAudio>();
    panel->btnApplyGO = p.apply->gameObject();
    SettingsLayout::Heading(p.rows, "audio", "Audio");
    engine::Text* value = nullptr;
    struct Entry {
        const char* id;
        const char* english;
        engine::Ref<engine::Slider>* slider;
        engine::Ref<engine::Text>* text;
    };
    // The entries point at the panel's own members, so the loop below fills the references that
    // the other methods read.
    const Entry entries[] = {
        {"main_volume", "Main Volume", &panel->mainVolume, &panel->mainVolumeText_},
        {"fx_volume", "Effects Volume", &panel->fxVolume, &panel->fxVolumeText_},
        {"music_volume", "Music Volume", &panel->musicVolume, &panel->musicVolumeText_},
    };
    for (const Entry& e : entries) {
        engine::Slider* slider = SettingsLayout::SliderRow(p.rows, e.id, e.english, kSilentDb, 0.0f, &value);
        *e.slider = slider;
        *e.text = value;
        // The value pointer is reused on each pass, so the handler needs its own copy of the label
        // for this row.
        const engine::Ref<engine::Text> label = value;
        const engine::Ref<SettingsMenuAudio> self = panel;
        slider->onValueChanged += [label, self](float v) {
            Show(label.get(), v);
            if (SettingsMenuAudio* s = self.get()) s->PreviewVolumes();
        };
    }
    const engine::Ref<SettingsMenuAudio> self = panel;
    p.apply->onClick += [self] {
        if (SettingsMenuAudio* s = self.get()) s->OnButtonApply();
    };
    p.root->SetActive(false);
    return panel;
}

// Reads the record from storage again, which drops held changes that were not saved. Texts and
// sound are then set from the record itself and do not depend on the sliders raising a change.
void SettingsMenuAudio::LoadSavedOptions() {
    Settings& holder = Holder();
    holder.audios.Load();
    const AudioSettings& record = holder.audios;
    const std::pair<engine::Slider*, float> rows[] = {{mainVolume.get(), record.mainVolume},
                                                      {fxVolume.get(), record.fxVolume},
                                                      {musicVolume.get(), record.musicVolume}};
    for (auto [slider, value] : rows) {
        if (slider) slider->SetValue(value);
    }
    Show(mainVolumeText_.get(), record.mainVolume);
    Show(fxVolumeText_.get(), record.fxVolume);
    Show(musicVolumeText_.get(), record.musicVolume);
    AudioVolumes::Apply(record);
}

// Starts from a copy of the held record, so a volume whose slider is missing keeps its value and
// the record itself stays untouched.
AudioSettings SettingsMenuAudio::SliderVolumes() {
    AudioSettings volumes = Holder().audios;
    if (mainVolume) volumes.mainVolume = mainVolume->value();
    if (fxVolume) volumes.fxVolume = fxVolume->value();
    if (musicVolume) volumes.musicVolume = musicVolume->value();
    return volumes;
}

void SettingsMenuAudio::PreviewVolumes() {
    // Slider changes made while the panel is off, such as during loading, must not alter what is
    // heard.
    if (isActiveAndEnabled()) AudioVolumes::Apply(SliderVolumes());
}

void SettingsMenuAudio::OnDisable() {
    // Left without applying: what is heard goes back to the stored volumes.
    AudioVolumes::ApplyHeld();
    SettingsPanel::OnDisable();
}

void SettingsMenuAudio::OnButtonApply() {
    AudioSettings& record = Holder().audios;
    // The record is a reference into the holder, so this updates the held settings; it has to come
    // before Save, which would otherwise write the old volumes.
    record = SliderVolumes();
    record.Save();
    AudioVolumes::Apply(record);
    TellSaved();
}

}  // namespace game
