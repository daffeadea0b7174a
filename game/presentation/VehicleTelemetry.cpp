#include "game/presentation/VehicleTelemetry.h"

#include "engine/math/Mathf.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

void VehicleTelemetry::Update() {
    refreshTimer_ -= engine::Time::deltaTime();
    if (refreshTimer_ > 0.0f) return;
    refreshTimer_ = 0.2f;
    RefreshSpeed();
}

void VehicleTelemetry::RefreshSpeed() {
    const LevelManager* level = LevelManager::Existing();
    const Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    if (!truck) return;
    const float kmh = engine::Mathf::Clamp(truck->KmhRigidbody(), 0.0f, 299.0f);
    speed = useMiles ? kmh * kMilesPerKm : kmh;
}

}  // namespace game
