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
    // A start straight into the level (until the menu's drive button exists): a player who has
    // chosen no truck gets the starter rig (the first tractor and a curtain trailer) at the home of
    // the first official map. Nothing changes for a player who has chosen one.
    static void ChooseStarterRigIfNone();
};

}  // namespace game
