#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

// The trailer's air brakes: the model's power per kilogram and temperature curve, and the working
// power and temperature of the drive.
class TrailerBrake {
  public:
    float powerXKg = 0.0f;  // N·m of brake torque per kg of trailer, all braked wheels
    engine::AnimationCurve powerByTempMultiplier;  // brake °C to a factor of the power
    float heatingSpeed = 0.0f;                     // °C per (km/h · s) at full brake input
    float coolingSpeed = 0.0f;                     // °C per s
    bool hasABS = false;
    float absBias = 0.0f;  // half the summed slip above which the ABS releases a wheel

    float Temp() const { return temp_; }
    void SetTemp(float value) { temp_ = value; }
    float Power() const { return power_; }
    void SetPower(float value) { power_ = value; }
    int InitPower() const { return initPower_; }
    void SetInitPower(int value) { initPower_ = value; }
    int QtyWheelsWithBrake() const { return qtyWheelsWithBrake_; }
    void SetQtyWheelsWithBrake(int value) { qtyWheelsWithBrake_ = value; }
    float TruckPowerMultiplier() const { return truckPowerMultiplier_; }
    void SetTruckPowerMultiplier(float value) { truckPowerMultiplier_ = value; }

  private:
    float power_ = 0.0f;  // N·m per unit of brake input and wheel
    float truckPowerMultiplier_ = 1.0f;
    float temp_ = 20.0f;  // °C
    int initPower_ = 0;   // N·m, at set-up
    int qtyWheelsWithBrake_ = 0;
};

}  // namespace game
