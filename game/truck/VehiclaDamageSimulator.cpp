/*
 * Turns number keys into damage calls on the level's truck. Update looks the truck up through
 * TruckWorld and passes it to ApplyKeys, which calls the parts directly or through the two
 * helpers; these are static and work on whatever truck they are given.
 */
#include "game/truck/VehiclaDamageSimulator.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::KeyCode;

void VehiclaDamageSimulator::Update() {
    // Development builds only: a player's keys must never break the truck.
    if (!active || !engine::Application::isDebugBuild()) return;
    // With no level registered there is no truck, and the keys do nothing.
    if (Vehicle* truck = TruckWorld::LevelTruck()) ApplyKeys(*truck);
}

void VehiclaDamageSimulator::DamageEngineParts(Vehicle& truck, float percentage) {
    Engine& engine = truck.engine;
    for (Engine::Record record :
         {Engine::kAirFilter, Engine::kAlternator, Engine::kRadiator, Engine::kCoolingFan, Engine::kWaterPump,
          Engine::kCarter, Engine::kRings, Engine::kConnectingRods, Engine::kAirCompressor})
        engine.DamageRecord(record, percentage);
    engine.DamageRecord(Engine::kLubricant, percentage);
}

void VehiclaDamageSimulator::SetEngineFluidsLevels(Vehicle& truck, float percentage) {
    truck.engine.SetLubricantLevel(percentage);
    truck.engine.SetRefrigerantLevel(percentage);
}

void VehiclaDamageSimulator::ApplyKeys(Vehicle& truck) {
    using engine::Input;
    // Each key has its own test, so several pressed in one frame all act, while a key held down
    // acts once.
    if (Input::GetKeyDown(KeyCode::Alpha1)) DamageEngineParts(truck, 75.0f);
    if (Input::GetKeyDown(KeyCode::Alpha2)) SetEngineFluidsLevels(truck, 50.0f);
    // Keys 3 and 4 work on the first axle's left wheel; on a truck without axles, axles[0] would
    // be out of range.
    if (!truck.chasis.axles.empty()) {
        if (Input::GetKeyDown(KeyCode::Alpha3)) truck.chasis.axles[0].leftWheel.WearTyre(75.0f);
        if (Input::GetKeyDown(KeyCode::Alpha4)) truck.chasis.axles[0].leftWheel.PunctureTyre(50.0f);
    }
    if (Input::GetKeyDown(KeyCode::Alpha5)) {
        truck.gearBox.Damage(75.0f);
        truck.clutch.Damage(75.0f);
    }
    if (Input::GetKeyDown(KeyCode::Alpha6)) truck.gearBox.DamageOil(75.0f);
    if (Input::GetKeyDown(KeyCode::Alpha7)) truck.differential.Damage(75.0f);
    if (Input::GetKeyDown(KeyCode::Alpha8)) truck.differential.DamageOil(75.0f);
    if (Input::GetKeyDown(KeyCode::Alpha9)) truck.battery.Damage(75.0f);
    if (Input::GetKeyDown(KeyCode::Alpha0)) truck.battery.Discharge(75.0f);
}

}  // namespace game
