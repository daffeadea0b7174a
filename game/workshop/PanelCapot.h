#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/workshop/PropActionType.h"

namespace game {

class PropAction;
class PropActionCheckFluid;

// The engine-bay panel on foot, shown while the driver stands at the hood: engine oil or coolant,
// poured at a gas station and only read on a gauge elsewhere.
class PanelCapot : public Singleton<PanelCapot> {
  public:
    engine::Ref<engine::GameObject> botones;
    engine::Ref<PropAction> oilAction, coolantAction;
    engine::Ref<PropActionCheckFluid> oilCheck, coolantCheck;

    static PanelCapot* Ensure();
    // The hood's panel opened straight on the oil's or the coolant's pour (from a list of actions).
    static void OpenOn(PropActionType fluid);

    void Open();
    void Close();
    void OnClickChargeOil();
    void OnClickChargeCoolant();

  private:
    void Choose(PropAction* action, PropAction* other, PropActionCheckFluid* check, PropActionCheckFluid* otherCheck);
};

}  // namespace game
