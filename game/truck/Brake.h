#pragma once

// The air brakes: the service brake with its front/rear balance and anti-lock, the park brake and
// the spring brake that engages by itself when the air runs out, two air tanks fed by the engine's
// compressor and emptied by every release and by moving lift axles, and the brakes' temperature.
//
// Vehicle interface:
//   Setup(context)                     once, after Clutch::Setup; context.axles sized to the axles
//   Process(context.axles, driveAssist.brake, inputs.brakeInput)
//                                      every physics step, after Engine, before GearBox
//   EngageParkBrake(bool)              the HUD's park-brake switch (ignored by the HUD on low air)
//   SetInput()                         when the input manager applies the stored controls
//   SizeFor(context.axles)            once the axles' specs are known: each axle's brake for its load
// The chassis applies axlesForBrake[i] to axle i and handBrakeForce to every axle with a hand
// brake. Reads of the context: engine (running, rpm, compressor health), driveAssist->isFullBraking,
// trailerConnected, motion.kmhSpeedometre, airTemperature, inputs, saveData->brakeData, services.

#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/truck/PowertrainContext.h"

namespace game {

// The service-brake force for one axle's wheels, N·m.
struct AxleForBrake {
    float leftBrakeForce = 0.0f;
    float rightBrakeForce = 0.0f;
};

class Brake {
  public:
    // The service brake needs more than this much air in the two tanks together, and the spring
    // brake lets go above kSpringBrakePressure.
    static constexpr float kServiceBrakePressure = 4.0f;
    static constexpr float kSpringBrakePressure = 4.2f;
    // N·m at each wheel per kg of its axle's rated load at full pedal: the rated load stopped at
    // 0.6 g on a 0.52 m tyre, as heavy-truck brakes are sized (shared by the axle's two wheels).
    static constexpr float kTorquePerRatedKg = 0.6f * 9.81f * 0.52f * 0.5f;
    // The brake the air figures are tuned for: the air an application costs follows the pedal, so
    // a bigger brake draws what this one would.
    static constexpr float kAirReferencePower = 12000.0f;

    PowertrainContext* vehicle = nullptr;
    std::vector<AxleForBrake> axlesForBrake;  // in the chassis' axle order
    // N·m, one wheel of every braked axle summed at full pedal; nominal until the first step, then
    // times the temperature factor
    float power = 12000.0f;
    float trailerPowerMultiplier = 1.0f;
    engine::AnimationCurve powerByTempMultiplier{{0.0f, 1.0f}, {300.0f, 1.0f}, {500.0f, 0.6f}};  // by °C
    float coolingSpeed = 2.0f;  // °C/s standing
    float balance = 0.4f;       // front axles' share
    float balanceBalancinAbajo = 0.35f;
    bool hasABS = false;
    float absBias = 0.3f;  // slip above which ABS lets a wheel go
    float airTanksMaxPressure = 8.0f;
    float handBrakeForce = 0.0f;  // N·m on every axle with a hand brake
    float powerAverage = 0.0f;    // N·m per wheel in this step
    float airScale = 1.0f;        // kAirReferencePower / initPower once sized by the axles
    float ratedTotal = 0.0f;      // kg, the braked axles' ratings summed once sized by them; 0 until
    float consumedAir = 0.0f;
    float airPressTank1 = 0.0f;
    float airPressTank2 = 0.0f;
    float compressorValve = 0.0f;
    bool absActing = false;
    bool isParkBrakeActive = false;
    bool isLowPressAutoBrakeActive = false;
    float tank1TrailerBrakeConsume = 0.0f;  // drawn every physics step
    float tank2TrailerBrakeConsume = 0.0f;
    float temp = 0.0f;  // °C
    int initPower = 0;
    float currentBalance = 0.4f;
    bool usingInputSlider = false;

    void Setup(PowertrainContext& truck);
    void LoadPP();
    void SetInput();
    // Sizes the brake by the axles' rated loads: each axle's brake for its load, the front share
    // the front axles' part of it. Axles without a rating leave the authored power and balance.
    // Sized, each axle brakes the load it carries now, up to its rating, as a load-sensing valve
    // does: an empty truck's driven axle does not lock under a firm press.
    void SizeFor(std::span<const BrakeAxleInput> axles);
    void Process(std::span<const BrakeAxleInput> axles, float brake, float brakeInput);
    void EngageParkBrake(bool value);
    void SetAirTanksPressure(float value);

    bool HasServiceAir() const { return airPressTank1 + airPressTank2 > kServiceBrakePressure; }
    // The step's application in the air figures' scale (the brake-air sound's and the tanks').
    float AirDemand() const { return powerAverage * airScale; }

  private:
    void ApplyServiceBrake(std::span<const BrakeAxleInput> axles, float brake, float brakeInput);
    void ProcessAir(float brake, float dt);
    void ProcessTemperature(float brake, float dt);
};

}  // namespace game
