/*
 * Spawns a drivable truck from the catalogue on whatever ground is under a point. Prepare comes
 * first: it loads the catalogue that TruckNamed searches and registers the templates. Spawn then
 * picks the specs, makes a factory record, lets the caller edit it, measures the slope with two
 * downward rays and hands everything to the loader.
 */
#include "game/truck/TestGroundTruck.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/data/DataCatalogue.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/NewTruckRecord.h"
#include "game/truck/TruckLoader.h"
#include "game/truck/TruckTemplates.h"

namespace game {

namespace {

// Height of the ground under a point, 0 where nothing is there.
float GroundHeight(float x, float z) {
    engine::RaycastHit hit;
    // The ray starts at y = 500 and runs 1000 down, so ground between 500 and -500 is found.
    // Triggers are ignored, or an area volume could pass for ground.
    if (!engine::Physics::Raycast({x, 500.0f, z}, engine::Vector3::down(), hit, 1000.0f,
                                  engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return 0.0f;
    return hit.point.y;
}

}  // namespace

bool TestGroundTruck::Prepare() {
    if (!DataCatalogue::isLoaded() && !DataCatalogue::Load())
        engine::Log::Warning("[DriveTest] Some global data assets were missing; defaults used.");
    TruckTemplates::RegisterAll();
    // Missing assets only warn above; what decides the result is whether any truck came in.
    return !DataCatalogue::All<TruckSpecs>().empty();
}

const TruckSpecs* TestGroundTruck::TruckNamed(const std::string& id) {
    const auto& trucks = DataCatalogue::All<TruckSpecs>();
    // A missing default truck falls through without a word, while an unknown id that was asked for
    // is logged.
    if (id.empty()) {
        if (const TruckSpecs* found = DataCatalogue::Find<TruckSpecs>(kDefaultTruck)) return found;
    } else {
        if (const TruckSpecs* found = DataCatalogue::Find<TruckSpecs>(id)) return found;
        engine::Log::Warningf("[DriveTest] No truck \"{}\" in the catalogue; the first one is driven.", id);
    }
    return trucks.empty() ? nullptr : trucks.front();
}

Vehicle* TestGroundTruck::Spawn(const std::string& truckSpecsId, float x, float z,
                                const std::function<void(TruckSaveData&)>& edit, const Loader& load) {
    const TruckSpecs* specs = TruckNamed(truckSpecsId);
    if (!specs) return nullptr;
    std::shared_ptr<TruckSaveData> record = NewTruckRecord::FromFactory(*specs);
    if (edit) edit(*record);
    // On the ground where it stands, pitched along a slope: from the front axle's ground to the rear's.
    const float front = GroundHeight(x, z);
    const float rear = GroundHeight(x, z - 4.0f);
    // Front ground 0.4 above the rear gives atan2(0.4, 4), about 5.7 degrees, and so an x turn of
    // -5.7: uphill is negative.
    const float pitch = std::atan2(front - rear, 4.0f) * 180.0f / 3.1415927f;
    const engine::Vector3 position(x, front + 0.05f, z);
    const engine::Quaternion rotation = engine::Quaternion::Euler(-pitch, 0.0f, 0.0f);
    return load ? load(record, position, rotation) : TruckLoader::Load(record, position, rotation);
}

}  // namespace game
