#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameplaySettings.h"
#include "game/ui/settings/SettingsPanel.h"

namespace game {

struct GameLanguage;

// The gameplay screen: the language (switched at once, no apply needed), the distance unit and
// the most computer-driven vehicles on the road.
class SettingsMenuGameplay : public SettingsPanel {
  public:
    engine::Ref<engine::Dropdown> languageDropdown;
    engine::Ref<engine::Dropdown> distanceUnitDropdown;
    engine::Ref<engine::Slider> maxTrafficSlider;
    engine::Ref<engine::Text> maxTrafficText;

    static SettingsMenuGameplay* Create(engine::Transform* parent);

    void LoadSavedOptions();
    void SetLanguage(int menuIndex);
    void OnTrafficQtyChanged(float value);
    void OnMeasureUnitChanged();
    void OnLanguageChanged(const GameLanguage& language);
    static int ResolveLanguageIndex(Languages language);
    void OnButtonApply();

    void OnDisable() override;

  protected:
    void SetUp() override;
    void Showing() override { LoadSavedOptions(); }

  private:
    void BuildDistanceUnitMenu();
    engine::EventHandle languageChanged_;
    bool subscribed_ = false;
};

}  // namespace game
