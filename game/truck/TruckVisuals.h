#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

class EngineSpecs;
class TruckSpecs;
class Wheel;

// The looks component of a truck as the truck calls it: the presentation implements it on the truck's
// object and the truck finds it there. A truck without one is drawn with its bare model.
class TruckVisuals : public engine::Behaviour {
  public:
    float engineMovementOnStart = 0.0f;  // 1 shakes the engine model

    virtual void Init(const EngineSpecs* engineSpecs, const engine::Vector3& engineSpawnPoint,
                      const TruckSpecs* truckSpecs) = 0;
    // A replacement engine model at `point`.
    virtual void SetEngineModel(const EngineSpecs* engineSpecs, const engine::Vector3& point) = 0;
    virtual void SetInitSkinsMats() = 0;
    virtual void SetRimSparks() = 0;
    virtual void SetRimDust() = 0;
    virtual void SetRimSmoke() = 0;
    virtual void StartSetWheelsUVMeshes() = 0;
    // The tyre inflator: a routine, started on this component by whoever owns the wheel (the
    // chassis, or the trailer for its own wheels), that brings the tyre to `targetPressure` PSI.
    virtual engine::Routine InflarTyre(Wheel& wheel, int targetPressure) = 0;
};

}  // namespace game
