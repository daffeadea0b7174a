#pragma once

#include "game/truck/TruckVisuals.h"

namespace game {

enum class WipersMode { Off = 0, Intermitent = 1, LowSpeed = 2, HiSpeed = 3 };
enum class HoodStatus { Open = 0, Closed = 1, Opening = 2, Closing = 3 };

// Minimal form until the truck's looks are built: it remembers the set-up calls the truck makes and
// says once that the truck keeps its bare model.
class VehicleVisuals : public TruckVisuals {
  public:
    bool skinsRecorded = false;
    bool wheelsAssignedToEffects = false;

    void Init(const EngineSpecs*, const engine::Vector3&, const TruckSpecs*) override { Bare(); }
    void SetEngineModel(const EngineSpecs*, const engine::Vector3&) override { Bare(); }
    void SetInitSkinsMats() override {
        Bare();
        skinsRecorded = true;
    }
    void SetRimSparks() override {
        Bare();
        wheelsAssignedToEffects = true;
    }
    void SetRimDust() override { Bare(); }
    void SetRimSmoke() override { Bare(); }
    void StartSetWheelsUVMeshes() override { Bare(); }
    // What the cab's switches set; the looks that follow them are not drawn yet.
    WipersMode wipersMode = WipersMode::Off;
    HoodStatus hoodStatus = HoodStatus::Closed;
    // Time the hood takes to open or close, s.
    static constexpr float kHoodTravelSeconds = 1.5f;

    // Off, intermittent, low speed, high speed, off.
    void WipersSwitch();
    void OpenHood();
    void CloseHood();
    void Update() override;

  private:
    static void Bare();
    float hoodTravel_ = 0.0f;  // s left of the hood's move
};

}  // namespace game
