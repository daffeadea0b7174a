#include "game/presentation/VehicleVisuals.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/data/ResourcesManager.h"
#include "game/presentation/VehicleSound.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/world/LevelManager.h"

namespace game {

Vehicle* VehicleVisuals::Owner() const {
    return GetComponent<Vehicle>();
}

void VehicleVisuals::Init(const EngineSpecs*, const engine::Vector3&, const TruckSpecs*) {
    if (Vehicle* vehicle = Owner()) vehicle->SetDeformableMeshesForEngine(false);
}

void VehicleVisuals::SetEngineModel(const EngineSpecs*, const engine::Vector3&) {
    if (Vehicle* vehicle = Owner()) vehicle->SetDeformableMeshesForEngine(true);
}

engine::Routine VehicleVisuals::InflarTyre(Wheel& wheel, int targetPressure) {
    engine::Log::Infof("[VehicleVisuals] Inflating a tyre to {} PSI.", targetPressure);
    Vehicle* vehicle = Owner();
    if (LevelManager* level = LevelManager::Existing()) {
        if (Trailer* trailer = level->currentTrailer.get(); trailer && trailer->isHooked) {
            trailer->OneShotActivatePhysics();
        }
    }
    const float target = static_cast<float>(targetPressure);
    if (wheel.airPressure == target || !vehicle) co_return;
    vehicle->forcedPhysicsInflatingTyre = true;
    wheel.isBeingInflated = true;
    const bool inflating = wheel.airPressure < target;
    const engine::AnimationCurve* curve =
        ResourcesManager::Options() ? &ResourcesManager::Options()->tyreTempVsPressCurve : nullptr;
    float volume = 0.0f;
    while (wheel.status != WheelStatus::SoloLlanta &&
           (inflating ? wheel.airPressure < target : wheel.airPressure > target)) {
        // The air that gives the target at this temperature; a curve that reads 0 (or nothing)
        // gives no such volume, and the tyre is left as it is rather than filled without end.
        const float perVolume = curve ? curve->Evaluate(wheel.temperature) * 0.275f : 0.0f;
        if (!(perVolume > 0.0f) || !std::isfinite(perVolume)) {
            engine::Log::Warning(
                "[VehicleVisuals] The tyre temperature curve gives no pressure; inflation stopped.");
            volume = wheel.airVolume;
            break;
        }
        volume = target / perVolume;
        const float goal = inflating ? volume + 0.4f : volume - 0.4f;
        wheel.airVolume = engine::Mathf::MoveTowards(wheel.airVolume, goal, engine::Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate();
    }
    wheel.airVolume = volume;
    wheel.isBeingInflated = false;
    vehicle->forcedPhysicsInflatingTyre = false;
}

}  // namespace game
