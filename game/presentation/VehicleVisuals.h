#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

class EngineSpecs;
class TruckSpecs;
class Vehicle;
class Wheel;

// Minimal form until the truck's looks are built: the calls the truck makes, and the tyre inflation
// routine the chassis starts here.
class VehicleVisuals : public engine::Behaviour {
  public:
    float engineMovementOnStart = 0.0f;  // 1 shakes the engine model
    bool skinsRecorded = false;
    bool wheelsAssignedToEffects = false;

    // Registers the engine-bay pieces of the first engine model.
    void Init(const EngineSpecs* engineSpecs, const engine::Vector3& engineSpawnPoint,
              const TruckSpecs* truckSpecs);
    // A replacement engine model: its pieces are registered after the next physics step.
    void SetEngineModel(const EngineSpecs* engineSpecs, const engine::Vector3& point);
    void SetInitSkinsMats() { skinsRecorded = true; }
    void SetRimSparks() { wheelsAssignedToEffects = true; }
    void SetRimDust() {}
    void SetRimSmoke() {}
    void StartSetWheelsUVMeshes() {}
    void CloseHood() {}

    // Fills or empties the tyre towards the air that gives `targetPressure` PSI at the tyre's
    // temperature, one unit of air per second, waking the truck meanwhile.
    engine::Routine InflarTyre(Wheel& wheel, int targetPressure);

  private:
    Vehicle* Owner() const;
};

}  // namespace game
