#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioSettings.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

// The audio screen: the main, effects and music volumes (mixer levels in dB; the rows show them
// as a share of full loudness). The apply button is always there.
class SettingsMenuAudio : public SettingsPanel {
  public:
    engine::Ref<engine::Slider> mainVolume;
    engine::Ref<engine::Slider> fxVolume;
    engine::Ref<engine::Slider> musicVolume;

    // The screen filling `parent`, inactive until shown.
    static SettingsMenuAudio* Create(engine::Transform* parent);

    void LoadSavedOptions();
    void OnButtonApply();
    // What the sliders say, heard at once while the screen is open; undone when it closes unapplied.
    void PreviewVolumes();
    void OnDisable() override;

    // "100 %" for 0 dB, "0 %" at the bottom of the range.
    static std::string VolumeText(float decibels);

  protected:
    void Showing() override { LoadSavedOptions(); }

  private:
    AudioSettings SliderVolumes();

    engine::Ref<engine::Text> mainVolumeText_, fxVolumeText_, musicVolumeText_;
};

}  // namespace game
