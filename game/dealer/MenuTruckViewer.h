#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

class TrailerConcessionary;
class Vehicle;
class VehicleConcessionary;

// The menu's vehicle on its turntable: builds the shown truck (a menu truck) or trailer from a copy
// of its record (so nothing the menu's model does reaches the player's), lets it settle on the
// stage, then holds it still and turns it slowly with the stage. One vehicle stands there at a time.
// A player with no truck sees the dealer's first model on the main menu. The stage and its scenery
// hide under the screens that cover them (the settings, the jobs screen without a job under way).
class MenuTruckViewer : public engine::Behaviour {
  public:
    static constexpr float kTurnDegreesPerSecond = 9.0f;
    // The menu vehicles settle by themselves: at least this long, until at rest (m/s).
    static constexpr float kSettleSeconds = 2.0f;
    static constexpr float kRestSpeed = 0.01f;
    // m from the stage's centre the camera keeps for a truck, and per metre of a trailer's length.
    static constexpr float kTruckCameraDistance = 11.5f;
    static constexpr float kTrailerCameraPerMetre = 1.25f;

    // A truck or trailer built on the stage, with the record shown (the player's own): the stage's
    // part points are made from them.
    static inline engine::Event<const std::shared_ptr<TruckSaveData>&, VehicleConcessionary&> OnTruckLoadedForMenu;
    static inline engine::Event<const std::shared_ptr<TrailerSaveData>&, TrailerConcessionary&> OnTrailerLoadedForMenu;

    engine::Ref<engine::Transform> turntable;  // turns about its up axis, the truck stands on it
    engine::Ref<engine::GameObject> scenery;   // the stage and backdrop the viewer shows and hides
    float turnDegreesPerSecond = kTurnDegreesPerSecond;
    // The records shown (the player's own, not the copies the models run on).
    std::shared_ptr<TruckSaveData> ViewedTruckSaveData;
    std::shared_ptr<TrailerSaveData> ViewedTrailerSaveData;

    // The menu's viewer; null outside the menu.
    static MenuTruckViewer* Instance() { return engine::FindObjectOfType<MenuTruckViewer>(true); }

    // The level's truck a diagnosis in the level reads (its service zone says what may be seen):
    // the level has no stage, so the class keeps it, set as the level loads its truck.
    static inline engine::Ref<Vehicle> ViewedTruckGame;

    // Shows the record's truck, building it unless it is the one shown; null shows the showroom's.
    void LoadTruck(std::shared_ptr<TruckSaveData> truck);
    // Shows the record's trailer alone, building it unless it is the one shown.
    void LoadTrailer(std::shared_ptr<TrailerSaveData> trailer);
    // Takes every vehicle off the stage.
    void EmptyViewer();
    // The player's selected truck again (the showroom's without one), as the main menu shows it.
    void ShowSelectedTruck();
    void ShowViewer();
    void HideViewer();

    VehicleConcessionary* shownVehicle() const { return shown_.get(); }
    VehicleConcessionary* ViewedTruckMenu() const { return shown_.get(); }
    TrailerConcessionary* ViewedTrailerMenu() const { return shownTrailer_.get(); }
    bool isShowroom() const { return showroom_; }
    bool isHeld() const { return held_; }
    // The turntable stops while a part of the shown vehicle is looked at, and turns again after.
    void HoldTurntable(bool hold) { turntableHeld_ = hold; }
    bool isTurntableHeld() const { return turntableHeld_; }
    // m/s the vehicle's body moved at when it was held.
    float heldAtSpeed() const { return heldAtSpeed_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:

    engine::Ref<VehicleConcessionary> shown_;
    engine::Ref<TrailerConcessionary> shownTrailer_;
    bool held_ = false;
    bool turntableHeld_ = false;
    float heldAtSpeed_ = 0;
    bool showroom_ = false;  // the dealer's model is shown, not a truck of the player's

    engine::EventHandle menuOpened_, truckSelected_, jobAccepted_, jobCancelled_, truckRemoved_, trailerRemoved_,
        profileUpdated_, trailerSelected_, settingsOpened_, settingsClosed_, jobsOpened_;
};

}  // namespace game
