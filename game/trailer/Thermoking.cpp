/*
 * Each physics step works out from the coupling status and the truck's battery whether the unit
 * has power, eases both fan speeds towards full or zero, and turns the fans. The display is
 * switched only when the power state changes; Start sets it once to match the initial flag.
 */
#include "game/trailer/Thermoking.h"

#include "engine/math/Mathf.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

void Thermoking::Start() {
    v = TruckWorld::LevelTruck();
    t = GetComponent<Trailer>();
    if (engine::GameObject* display = screen.get()) display->SetActive(hasElectricity);
}

void Thermoking::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const Trailer* trailer = t.get();
    // The coupled truck feeds the unit; without a level it is the trailer's own truck.
    const Vehicle* truck = trailer && trailer->vehicle ? trailer->vehicle.get() : v.get();
    const bool powered = trailer && trailer->status == ConnectionStatus::Connected && truck &&
                         truck->battery.tension > kMinimumTension;
    const float target1 = powered ? maxSpeed1 : 0.0f;
    const float target2 = powered ? maxSpeed2 : 0.0f;
    // Closes a share of the gap per step: with accel 0.5, a 0.02 s step and a 600 target, speed
    // goes 0, 6, 11.94. The clamp stops a large rate from overshooting.
    const float rate = engine::Mathf::Clamp01(dt * (powered ? accel : decel));
    currentSpeed1 += (target1 - currentSpeed1) * rate;
    currentSpeed2 += (target2 - currentSpeed2) * rate;
    if (hasElectricity != powered) SetElectricity(powered);
    if (engine::Transform* fan = fan1.get())
        fan->Rotate(engine::Vector3(0, currentSpeed1 * dt, 0), engine::Space::Self);
    if (engine::Transform* fan = fan2.get())
        fan->Rotate(engine::Vector3(0, currentSpeed2 * dt, 0), engine::Space::Self);
}

void Thermoking::SetElectricity(bool value) {
    hasElectricity = value;
    if (engine::GameObject* display = screen.get()) display->SetActive(value);
}

}  // namespace game
