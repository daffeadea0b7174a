#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

struct GraphicSettings;

// The graphics screen: render scale, textures, frame rate, sync, antialiasing, view distance,
// vegetation, shadows, which lamps light the world and the mirrors. Six presets apply at once;
// the render scale is previewed while the screen is open and put back on closing unless applied.
class SettingsMenuGraphics : public SettingsPanel {
  public:
    engine::Ref<engine::Dropdown> resolutionDPIDropdown;
    engine::Ref<engine::Text> resolutionDPIText;
    engine::Ref<engine::Dropdown> textureQualityDropdown;
    engine::Ref<engine::Toggle> reflections;
    engine::Ref<engine::Dropdown> vsyncDropdown;
    engine::Ref<engine::Dropdown> targetFPSDropdown;
    engine::Ref<engine::Dropdown> antialiasingDropDown;
    engine::Ref<engine::Slider> viewDistanceSlider;
    engine::Ref<engine::Text> viewDistanceValueText;
    engine::Ref<engine::Dropdown> treesAmountDropdown;
    engine::Ref<engine::Toggle> grass;
    engine::Ref<engine::Dropdown> shadowModeDropdown;
    engine::Ref<engine::Dropdown> shadowResolutionDropdown;
    engine::Ref<engine::Slider> shadowDistanceSlider;
    engine::Ref<engine::Text> shadowDistanceValueText;
    engine::Ref<engine::GameObject> shadowResolutionGO;
    engine::Ref<engine::GameObject> shadowDistanceGO;
    engine::Ref<engine::Toggle> useRealtimeReglamentaryLights;
    engine::Ref<engine::Toggle> useRealtimeTurnLights;
    engine::Ref<engine::Toggle> useRealtimeFogFrontLights;
    engine::Ref<engine::Toggle> useRealtimeFogRearLights;
    engine::Ref<engine::Toggle> useRealtimePlateLights;
    engine::Ref<engine::Toggle> useRealtimeReverseLights;
    engine::Ref<engine::Toggle> useRealtimeBrakeLights;
    engine::Ref<engine::Toggle> useRealtimeStreetLights;
    engine::Ref<engine::Toggle> useRealtimeAIVehiclesLights;
    engine::Ref<engine::Toggle> useRealtimeMirrors;
    engine::Ref<engine::Slider> mirrorDistanceSlider;
    engine::Ref<engine::Text> mirrorDistanceValueText;
    engine::Ref<engine::GameObject> mirrorsDistanceGO;
    float wantedDPIFactor = 1.0f;     // the render scale when the screen was loaded
    int wantedDPIFactorDropdown = 0;  // the render-scale entry closing goes back to

    static SettingsMenuGraphics* Create(engine::Transform* parent);

    void LoadCustom();
    void PopulateUI();
    void BuildMenus();
    void ChangeResolution();
    void OnButtonVeryLow();
    void OnButtonLow();
    void OnButtonMedium();
    void OnButtonHigh();
    void OnButtonVeryHigh();
    void OnButtonExtreme();
    void OnViewDistanceChanged(float value);
    void OnShadowDistanceChanged(float value);
    void OnMirrorDistanceChanged(float value);
    void OnShadowsModeChanged();
    void OnMirrorChangeMode();
    void OnButtonApply();
    void OnButtonClose();

    // The antialiasing entry for a sample count: 8 and more, 4 and more, 2 and more, else none.
    static int AntialiasingEntryOf(int samples);

  protected:
    void SetUp() override { BuildMenus(); }
    void Showing() override;

  private:
    void UsePreset(void (GraphicSettings::*preset)());
    void ShowShadowRows();
    void ShowMirrorRow();
    void RefreshResolutionText();
    engine::Routine RefreshResolutionTextLater();
};

}  // namespace game
