#pragma once

namespace engine {
class GameObject;
}

namespace game {

class InteractableZonePark;

// The loading and unloading zones as the level places them at a job's checkpoints: the trigger over
// the bay, the painted bay with its guide stripes, five marker posts with lamps (one per parking
// marker of the rig) and the bobbing arrow. The zone looks along +z, towards the dock; the bay runs
// back from the checkpoint.
class ParkZoneTemplate {
  public:
    static constexpr float kBayWidth = 4.2f;      // m between the bay's side lines
    static constexpr float kBayLength = 18.75f;   // m from the head to the tail line
    static constexpr float kBayCentre = -7.625f;  // m, the bay's middle behind the checkpoint
    static constexpr float kTriggerHeight = 4.0f;

    static engine::GameObject* Build(bool loading);
    // The zone component of a built zone.
    static InteractableZonePark* ZoneOf(engine::GameObject& zone);
};

}  // namespace game
