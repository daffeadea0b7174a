#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class Vehicle;
struct TruckSaveData;

// The level's test ground with one truck of the catalogue to drive: the ground, a sun and a sky, the
// truck at the start of the lap with its engine off, the level's input channels (the default
// keyboard and controller layout), the driving HUD, the level cameras on the outside chase view and
// the driver on foot with his panel.
struct DriveTestScene {
    static constexpr const char* kName = "DriveTest";

    // Registers the scene; `truckSpecsId` picks the truck (empty: the first licence's truck).
    static void Register(std::string truckSpecsId = {});
    // `edit` may change the truck's save record before it is built.
    static void Build(engine::Scene& scene, const std::string& truckSpecsId,
                      const std::function<void(TruckSaveData&)>& edit = {});
    // The catalogue, the truck models, what the layers above the truck hang on it
    // (RegisterSimulationListeners) and the level's managers for a test ground; false when the
    // catalogue has no truck to drive.
    static bool Prepare();
    // A new truck of the catalogue on the test ground at (x, 0, z) facing +z, with no input, loaded
    // as the level's live truck; `edit` may change its save record before it is built.
    static Vehicle* SpawnTruck(const std::string& truckSpecsId, float x = 0.0f, float z = 0.0f,
                               const std::function<void(TruckSaveData&)>& edit = {});
};

}  // namespace game
