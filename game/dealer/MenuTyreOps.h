#pragma once

#include <utility>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/dealer/MenuWheels.h"

namespace game {

class MenuSound;
class Wheel;

// The tyre operations of a vehicle on the menu's stage, one piece for the menu truck and the menu
// trailer. `Self` is the vehicle's component: each kind keeps its own tyre-air events, since a
// template's static members are its own per kind.
template <class Self>
class MenuTyreOps {
  public:
    // A tyre inflation on this kind of menu vehicle: its start, each of its steps and its end.
    static inline engine::Event<Wheel&> OnTyreAirStartChange;
    static inline engine::Event<Wheel&, bool> OnTyreAirChange;  // the wheel, the pressure's own gradient
    static inline engine::Event<Wheel&> OnTyreAirStopChange;

    static constexpr int kRepairedPsi = 110;  // a repaired tyre's pressure

    MenuWheels wheels;
    engine::Ref<MenuSound> menuSound;
    bool isInflatingTyre = false;

    bool IsInflatingTyre() const { return isInflatingTyre; }
    // Brings a tyre of this vehicle to `pressure` PSI, a physics step at a time; the caller starts it
    // on the vehicle.
    engine::Routine InflarTyre(Wheel& wheel, int pressure) {
        return MenuTyreInflation::Run(wheel, pressure, {&OnTyreAirStartChange, &OnTyreAirChange, &OnTyreAirStopChange},
                                      isInflatingTyre, menuSound);
    }
    // A punctured or leaking tyre made good and filled to 110 PSI on the stage. A tyre burst at the
    // set-up has no model left to fill: it stays on its rim.
    void RepairTyre(Wheel& wheel) {
        if (MenuWheels::Repair(wheel)) static_cast<Self*>(this)->StartCoroutine(InflarTyre(wheel, kRepairedPsi), "InflarTyre");
    }
    // The tyre or rim model of a wheel; none for a side other than left or right.
    engine::GameObject* GetTyreObject(IndexAlignment at) const { return wheels.ModelAt(at, true); }
    engine::GameObject* GetRimObject(IndexAlignment at) const { return wheels.ModelAt(at, false); }
};

}  // namespace game
