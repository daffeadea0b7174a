#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

class Vehicle;

// The menu's truck on its turntable: builds the shown truck from a copy of its record (so nothing
// the menu's truck does reaches the player's), lets it settle on the stage, then holds it still
// and turns it slowly with the stage. A player with no truck sees the dealer's first model.
class MenuTruckViewer : public engine::Behaviour {
  public:
    static constexpr float kTurnDegreesPerSecond = 9.0f;
    // Seconds after its set-up the truck stands on its wheels before it is held.
    static constexpr float kSettleSeconds = 1.5f;

    engine::Ref<engine::Transform> turntable;  // turns about its up axis, the truck stands on it
    engine::Ref<engine::GameObject> scenery;   // the stage and backdrop the viewer shows and hides
    float turnDegreesPerSecond = kTurnDegreesPerSecond;
    // The records shown (the player's own, not the copies the models run on).
    std::shared_ptr<TruckSaveData> ViewedTruckSaveData;
    std::shared_ptr<TrailerSaveData> ViewedTrailerSaveData;

    // The menu's viewer; null outside the menu.
    static MenuTruckViewer* Instance() { return engine::FindObjectOfType<MenuTruckViewer>(true); }

    // Shows the record's truck, building it unless it is the one shown; null shows the showroom's.
    void LoadTruck(std::shared_ptr<TruckSaveData> truck);
    void ShowViewer();
    void HideViewer();

    Vehicle* shownVehicle() const { return shown_.get(); }
    bool isHeld() const { return held_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine SettleThenHold();

    engine::Ref<Vehicle> shown_;
    bool held_ = false;
    bool showroom_ = false;  // the dealer's model is shown, not a truck of the player's
    // Shows the current job's truck when it is not the one shown (a job's lent truck, or the
    // player's own again once a lent one went back).
    void ShowSelectedTruck();

    engine::EventHandle menuOpened_, truckSelected_, jobAccepted_, jobCancelled_;
};

}  // namespace game
