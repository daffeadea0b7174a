#pragma once

#include "game/truck/TruckVisuals.h"

namespace game {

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
    void CloseHood() { Bare(); }

  private:
    static void Bare();
};

}  // namespace game
