#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "game/trailer/TipperHinge.h"

namespace game {

class Vehicle;

enum class BateaStatus { Open = 0, Closed = 1, Opening = 2, Closing = 3, Stopped = 4 };

// A part kept aimed at a target (the hydraulic ram at its anchor under the body).
struct ObjectsToFollow {
    engine::Ref<engine::Transform> lookAtTarget;
    engine::Ref<engine::Transform> objectToFollowTarget;
};

// A ram stage that slides out along its local z as the body rises.
struct ExtensionPistons {
    engine::Ref<engine::Transform> pistonGO;
    engine::Vector3 retractedPos;  // m, local position at set-up
    float extendedPos = 0.0f;      // m, local z fully out
};

// The tipping body of a rigid tipper truck, on the truck's object "BateaVolcadora": a hinge whose
// spring target is driven a little every physics step, the tail door that swings free while the body
// is up and locks when it is down, and the rams. Raising needs the engine running and goes faster at
// higher engine speed; lowering does not.
class BateaVolcable : public engine::Behaviour {
  public:
    engine::Ref<Vehicle> vehicle;
    engine::Ref<TipperHinge> joint;
    engine::Ref<TipperHinge> jointDoor;
    BateaStatus bateaStatus = BateaStatus::Closed;
    BateaStatus lastStatus = BateaStatus::Closed;
    float rotSpeed = 8.0f;  // degrees per second
    float closedAngle = 0.0f;
    float openAngle = 50.0f;
    std::vector<ObjectsToFollow> objectsToFollow;
    std::vector<ExtensionPistons> extensionPistons;
    engine::Ref<engine::Transform> doorLock;
    engine::Vector3 doorLockClosedAngle;
    engine::Vector3 doorLockOpenAngle;

    BateaStatus Status() const { return bateaStatus; }

    void Start() override;
    // The tipper button: stops a motion in progress, otherwise (engine running) starts one.
    void AccionarBatea();

  private:
    void AimFollowers();
    void LockDoor(float max);
    engine::Routine SubirOBajarBatea();
    engine::Routine DelayedLookTarget();
    void RestartFollowers();
    engine::Coroutine followers_;
};

}  // namespace game
