// The tyre inflator: the air of one wheel moved step by step until the tyre holds the pressure asked
// for, with the truck and its trailer kept awake meanwhile.

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/data/ResourcesManager.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

// True when `wheel` is one of `trailer`'s.
bool OwnsWheel(const Trailer& trailer, const Wheel& wheel) {
    for (const TrailerAxle& axle : trailer.axles)
        if (&axle.leftWheel == &wheel || &axle.rightWheel == &wheel) return true;
    return false;
}

// What an inflation marks, cleared however it ends: reached, on the rim, or stopped by the chassis
// (a stopped routine is destroyed, and this with it).
class InflationMarks {
  public:
    InflationMarks(VehicleVisuals& visuals, Wheel& wheel, Vehicle* truck, Trailer* trailer, bool trailerWheel)
        : visuals_(&visuals), wheel_(&wheel), truck_(truck), trailer_(trailer), trailerWheel_(trailerWheel) {}
    InflationMarks(const InflationMarks&) = delete;
    InflationMarks& operator=(const InflationMarks&) = delete;
    ~InflationMarks() { Clear(); }

    // The wheel is still there: its truck or trailer has not gone with the level.
    Wheel* wheel() const {
        if (trailerWheel_) return trailer_.get() ? wheel_ : nullptr;
        return truck_.get() ? wheel_ : nullptr;
    }
    void Hold() {
        if (Vehicle* truck = truck_.get()) truck->forcedPhysicsInflatingTyre = true;
        if (Trailer* trailer = trailer_.get()) trailer->forcedPhysicsInflatingTyre = true;
    }
    void Clear() {
        if (VehicleVisuals* visuals = visuals_.get()) visuals->isInflatingTyre = false;
        if (Wheel* w = wheel()) w->isBeingInflated = false;
        if (Vehicle* truck = truck_.get()) truck->forcedPhysicsInflatingTyre = false;
        if (Trailer* trailer = trailer_.get()) trailer->forcedPhysicsInflatingTyre = false;
    }

  private:
    engine::Ref<VehicleVisuals> visuals_;
    Wheel* wheel_;
    engine::Ref<Vehicle> truck_;
    engine::Ref<Trailer> trailer_;
    bool trailerWheel_;
};

}  // namespace

engine::Routine VehicleVisuals::InflarTyre(Wheel& wheel, int targetPressure) {
    engine::Log::Info("IEnumerator InflarTyre(" + std::to_string(targetPressure) + ")");
    float targetVolume = 0.0f;
    Vehicle* truck = vehicle_.get();
    if (!truck) truck = GetComponent<Vehicle>();
    Trailer* trailer = dynamic_cast<Trailer*>(TruckWorld::LevelTrailer());
    const bool trailerWheel = trailer && OwnsWheel(*trailer, wheel);
    if (trailer && !trailer->isHooked && !trailerWheel) trailer = nullptr;
    if (trailer && trailer->isHooked) trailer->OneShotActivatePhysics();

    const float target = static_cast<float>(targetPressure);
    if (wheel.airPressure == target) co_return;
    const bool inflating = wheel.airPressure < target;
    InflationMarks marks(*this, wheel, truck, trailer, trailerWheel);
    isInflatingTyre = true;
    wheel.isBeingInflated = true;
    if (auto* sound = truck ? truck->GetComponent<VehicleSound>() : nullptr) sound->PlayTyreInflateSound();

    const GameOptions* options = ResourcesManager::Options();
    for (;;) {
        Wheel* w = marks.wheel();
        if (!w) co_return;
        if (w->status == WheelStatus::SoloLlanta ||
            (inflating ? !(w->airPressure < target) : !(w->airPressure > target)))
            break;
        // The air that holds the target at this temperature; a curve that reads 0 (or nothing) has
        // no such volume, and the tyre is left as it is rather than filled without end.
        const float perVolume =
            options ? options->tyreTempVsPressCurve.Evaluate(w->temperature) * 0.275f : 0.0f;
        if (!(perVolume > 0.0f) || !std::isfinite(perVolume)) {
            engine::Log::Warning(
                "[VehicleVisuals] The tyre temperature curve gives no pressure; inflation stopped.");
            targetVolume = w->airVolume;
            break;
        }
        targetVolume = target / perVolume;
        const float goal = inflating ? targetVolume + 0.4f : targetVolume - 0.4f;
        w->airVolume = engine::Mathf::MoveTowards(w->airVolume, goal, engine::Time::fixedDeltaTime());
        marks.Hold();
        co_await engine::WaitForFixedUpdate();
    }
    if (Wheel* w = marks.wheel()) w->airVolume = targetVolume;
}

}  // namespace game
