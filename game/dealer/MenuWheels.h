#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/data/FullAxle.h"
#include "game/data/WheelSaveData.h"
#include "game/presentation/WheelsUV.h"

namespace game {

class AxleSpecs;
class Wheel;

// The wheels of a menu vehicle, the truck's and the trailer's alike: each tyre as its record keeps
// it (air, leak, wear, a burst one on its rim), the tyre and rim models of the fitted parts, the
// tyre's air in its model's squash and its collider's radius, and the tread worn on the texture. On
// the stage the wheels are held braked; a leaking tyre loses its air there as on the road.
class MenuWheels {
  public:
    static constexpr float kHoldTorque = 1000.0f;  // N·m on every wheel, so the vehicle stands still
    // Below 30 km/h the wheels take 30 sub-steps per physics step, above it 5.
    static constexpr float kSubstepSpeedThreshold = 8.33f;  // m/s
    static constexpr int kSubstepsBelow = 30;
    static constexpr int kSubstepsAbove = 5;
    // The menu takes 20 °C for every tyre: PSI = air units × 20 × 0.275.
    static constexpr float kMenuPsiPerUnit = 20.0f * 0.275f;

    // One axle of the vehicle: its object (children "WheelL" and "WheelR" carry the colliders, each
    // with its "WheelModelContainer" first) and its two wheels, owned by the vehicle.
    struct AxleWheels {
        engine::Ref<engine::GameObject> go;
        Wheel* left = nullptr;
        Wheel* right = nullptr;
    };
    // Sets the axle's suspension from the stock axle once its colliders are known, and answers the
    // axle data its colliders take.
    using Suspend = std::function<const AxleSpecs*(size_t index, const AxleSaveData* saved)>;

    std::vector<engine::Ref<engine::GameObject>> loadedAssets;  // tyre and rim models, in load order
    float holdTorque = kHoldTorque;                              // N·m on every wheel at each step
    WheelsUV wheelsUV;

    // The wheel set-up, axle by axle in order, the left wheel before the right: saved state, fitted
    // models and figures, colliders, suspension, collider data (each wheel a share of `totalMass`, kg),
    // health by the kilometres run, the models and the air's look; then the burst tyres on their rims
    // and the tread's wear.
    void SetUp(std::vector<AxleWheels> axles, const std::vector<std::shared_ptr<AxleSaveData>>& saved,
               const std::vector<FullAxle>& fitted, const Suspend& suspend, float totalMass);
    // One physics step of `dt` s: the brakes held, the models following their colliders, the air
    // following its leaks and the tyres their air.
    void Step(float dt);
    // Gives back the loaded models.
    void Unload();

    // The health of a tyre by its kilometres against its useful life, 0..100; a burst tyre 0.
    static float HealthOf(const Wheel& wheel);
    // The collider's radius at set-up: full from 110 PSI, deflated from 40 PSI down (m).
    static float SetUpRadius(const Wheel& wheel);
    // A leaking tyre loses its share of air, a burst one holds none; a tyre kept as air units reads
    // its pressure from them (a tyre kept as a pressure keeps showing it).
    static void Leak(Wheel& wheel, float dt);

    // The tyre ("TyreModel") or rim ("RimModel") model of the wheel at `at`, under its collider's
    // model container; none for a side other than left or right or a model that is gone.
    engine::GameObject* ModelAt(IndexAlignment at, bool tyre) const;
    // A tyre made good on the stage: whole and holding its air. False, with nothing changed, for
    // a tyre whose model went at the set-up (burst to its rim): there is nothing left to fill.
    static bool Repair(Wheel& wheel);

    const std::vector<AxleWheels>& axles() const { return axles_; }

  private:
    void FitModels(AxleWheels& axle);
    static void ShowBurst(Wheel& wheel);

    std::vector<AxleWheels> axles_;
};

}  // namespace game
