#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class PropAction;

// The fuel pump panel on foot, shown while the driver stands at the fuel cap in a gas station:
// fuel or premium fuel, then that action's pour; or the list of the truck's part actions.
class PanelSurtidor : public Singleton<PanelSurtidor> {
  public:
    engine::Ref<engine::GameObject> botones;
    engine::Ref<PropAction> fuelAction, fuelPremiumAction;

    // The level's panel, built the first time it is needed.
    static PanelSurtidor* Ensure();

    void Open();
    void Close();
    void OnClickChargeFuel();
    void OnClickChargeFuelPremium();
    // The older list of the truck's actions at the pump, on the fuel tank's point.
    void OnClickActions();
    bool IsOpen() const;
};

}  // namespace game
