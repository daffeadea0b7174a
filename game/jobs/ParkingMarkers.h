#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The five parking markers of a rig (small trigger probes carrying SecureTriggerDestino) that the
// loading and unloading zones count: the four corners of the body, a little inside, and its middle.
// They go on the job's trailer, or on the truck when it carries the cargo itself.
class ParkingMarkers {
  public:
    static constexpr const char* kContainer = "ParkMarkers";
    static constexpr float kInset = 0.3f;   // m inside the body's outline
    static constexpr float kProbe = 0.3f;   // m, side of a probe
    static constexpr float kHeight = 0.9f;  // m above the lowest point of the body

    // Adds the markers to `rig` (a truck or trailer root) from its meshes' outline; again changes
    // nothing.
    static void AddTo(engine::GameObject& rig);
    // The marker's number (0 front left, 1 front right, 2 rear left, 3 rear right, 4 middle), or -1.
    static int IndexOf(const engine::GameObject& marker);
};

}  // namespace game
