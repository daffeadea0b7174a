#pragma once

namespace engine {

class Scene;

// A small outdoor scene that shows what the renderer does, until the game has scenes of its own:
// grass, a road, lit boxes in the sun's shadow, a lamp, chimney smoke, a wire, trees fading into
// the fog, a blob shadow, and a screen showing a second camera's view. Objects the tests look at:
// "Main Camera", "Sun", "RedCrate", "FarTower", "Lamp", "Chimney Smoke", "Wire",
// "MirrorCamera", "MirrorScreen", "Ball".
struct DemoScene {
    static constexpr const char* kName = "RenderDemo";
    // Registers the builder under kName.
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace engine
