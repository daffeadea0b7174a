#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class TruckSpecs;
class Vehicle;
struct TruckSaveData;

// A new truck of the catalogue on the test ground, as the drive-test scene, the benchmarks and the
// truck's own tests spawn it: a factory record, the truck standing on the ground at (x, z) facing +z
// and pitched along a slope, with its engine off and no input.
struct TestGroundTruck {
    // The truck of the first licence, when the catalogue has it.
    static constexpr const char* kDefaultTruck = "Kordane_K420";

    using Loader =
        std::function<Vehicle*(const std::shared_ptr<TruckSaveData>& record, const engine::Vector3& position,
                               const engine::Quaternion& rotation)>;

    // The catalogue and the truck models; false when the catalogue has no truck to drive.
    static bool Prepare();
    // The named truck (empty: the first licence's), the catalogue's first when it has no such truck.
    static const TruckSpecs* TruckNamed(const std::string& truckSpecsId);
    // `edit` may change the record before the truck is built; `load` builds it (TruckLoader when
    // empty). Null when the catalogue has no truck.
    static Vehicle* Spawn(const std::string& truckSpecsId, float x = 0.0f, float z = 0.0f,
                          const std::function<void(TruckSaveData&)>& edit = {}, const Loader& load = {});
};

}  // namespace game
