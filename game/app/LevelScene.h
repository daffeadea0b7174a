#pragma once

namespace engine {
class Scene;
}

namespace game {

// The driving level: the world builder, the level start-up, the floating origin and the map-part
// scheduler, a sky and a sun, the level camera following the truck once it is loaded, and the
// level's input channels. The map and the rig come from the profile's current job.
struct LevelScene {
    static constexpr const char* kName = "Level";

    static void Build(engine::Scene& scene);
    // The managers the level initialises in order that this build provides (input, cameras).
    static void RegisterManagerInits();
};

}  // namespace game
