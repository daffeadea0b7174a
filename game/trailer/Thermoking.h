#pragma once

#include "engine/core/Core.h"

namespace game {

class Trailer;
class Vehicle;

// The cooling unit of a reefer trailer: its two fans spin up while the trailer is coupled to a truck
// whose battery can feed it, and its display is lit while it has power.
class Thermoking : public engine::Behaviour {
  public:
    static constexpr float kMinimumTension = 19.0f;  // V the truck's battery must exceed

    engine::Ref<Vehicle> v;
    engine::Ref<Trailer> t;
    bool hasElectricity = false;
    float maxSpeed1 = 0.0f;  // degrees per second
    float maxSpeed2 = 0.0f;
    float accel = 0.0f;  // share of the gap closed per second spinning up
    float decel = 0.0f;  // spinning down
    engine::Ref<engine::Transform> fan1, fan2;
    float currentSpeed1 = 0.0f;  // degrees per second
    float currentSpeed2 = 0.0f;
    engine::Ref<engine::GameObject> screen;

    void Start() override;
    void FixedUpdate() override;
    void SetElectricity(bool value);
};

}  // namespace game
