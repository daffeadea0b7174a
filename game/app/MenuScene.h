#pragma once

namespace engine {
class Scene;
}

namespace game {

// The menu scene ("Menu"): the selected truck on a turntable in a lit studio under a gradient sky,
// the orbit camera round it, and the menu's screens in front (the toolbar, the main panel, the
// drive button, the toasts), with the loading screen the drive goes through.
struct MenuScene {
    static void Build(engine::Scene& scene);
};

}  // namespace game
