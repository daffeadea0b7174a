#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class PointPartSelector;
class VehiclePartSelector;
class WindowTyrePSI;

// The tyre inflator on foot: while the walker stands in no action area the truck's and trailer's
// tyre points show, and a tapped tyre opens the pressure window over it.
class PanelInflador : public Singleton<PanelInflador> {
  public:
    engine::Ref<WindowTyrePSI> panelInflatorMachine;
    engine::Ref<VehiclePartSelector> partSelector;
    // The tyre points have been shown since the panel first opened; until then a tap does nothing.
    bool inflatorMode = false;

    // The level's panel, built the first time it is needed.
    static PanelInflador* Ensure();

    void Open();
    void Close();
    void OpenInflatorMachine();
    void CloseInflatorMachine();
    void OnClickInflatorButton();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowBolitas();
    void SelectPointPart(PointPartSelector& point);
    engine::EventHandle click_, enterArea_, exitArea_;
};

}  // namespace game
