#pragma once

#include <functional>
#include <utility>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace game {

class GameOptions;

// The HUD's road-assistance panel: a tow to the nearest workshop or gas station, a roadside battery
// charge or tyre repair, each priced from the straight line to the destination and the truck's state
// and paid at once (the balance may go below zero). The hub's fade hides the service; a tow's move of
// the rig (truck, and the trailer when coupled) runs behind the black screen.
class UITow : public Singleton<UITow> {
  public:
    engine::Ref<engine::GameObject> panelTow;
    engine::Ref<engine::Text> tallerCost, fuelCost, chargeBattCost, repairTyresCost;
    engine::Ref<engine::Button> buttonTaller, buttonFuel, buttonChargeBatt, buttonRepairTyres;
    engine::Ref<engine::GameObject> tyreBlocker, battBlocker;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<engine::Transform> truckTallerMain, truckTallerSecondary;
    engine::Ref<engine::Transform> truckFuelMain, truckFuelSecondary;
    bool shouldMoveTrailer = false;
    int kmToTaller = 0, kmToFuel = 0;                                                   // km
    int priceToTaller = 0, priceToFuel = 0, priceChargeBatt = 0, priceRepairTyres = 0;  // money units
    int brokenTyresCost = 0, puncturedTyresCost = 0, totalTyresRepairCost = 0;          // money units
    // True from the start of a tow's move of the rig to its end.
    bool isMoving = false;

    // Volts under which the roadside charge is offered.
    static constexpr float kChargeBelowVolts = 21.0f;
    // Litres a tow to the gas station leaves at least in the tank.
    static constexpr float kMinimumFuelLitres = 2.0f;
    // m the rig is lifted over its spawn point when placed.
    static constexpr float kSpawnLift = 0.5f;
    // s of physics the move waits at most for the trailer's own uncoupling before it lets go at once.
    static constexpr float kUncoupleTimeoutSeconds = 15.0f;

    // The panel's look under the HUD's canvas; `close` goes back to driving.
    static UITow* Build(engine::Transform* parent, std::function<void()> close);

    // Each opening prices everything anew.
    void Open();
    void TowTaller();
    void TowFuel();
    void TowChargeBatt();
    void TowRepairTyres();

    // The rig's move behind the black screen, to the workshop or the gas station.
    engine::Routine MovePlayerToTaller();
    engine::Routine MovePlayerToFuel();

    void GetGPSData();
    void CheckTyresStatus();
    void CheckBattStatus();

    // The building root that holds the spawn points, from the navigator's transform or a spawn point.
    static engine::Transform* ResolveEdificioRoot(engine::Transform* t);
    // The truck's and the trailer's spawn points of a building; the root itself for a missing one.
    static std::pair<engine::Transform*, engine::Transform*> GetSpawnPair(engine::Transform* root);
    // Re-examines the map parts around the new place in large chunks, then restores the budget.
    static engine::Routine RefreshMapPartsAfterTeleport(int warmupChunk, int tempBudget, bool autoResume);

  private:
    void Tow(bool toWorkshop);
    engine::Routine MovePlayerTo(bool toWorkshop);
    const GameOptions& Options() const;
    bool DiscountActive() const;
    // Clears the tow discount and takes `price` from the player, saving.
    void Charge(int price);
};

}  // namespace game
