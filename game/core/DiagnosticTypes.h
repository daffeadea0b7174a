#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// Models and the collider whose physic material a content tool hands out; the game reads nothing.
struct PhysicMaterialAssigner {
    std::vector<engine::Ref<engine::Transform>> models;
    engine::Ref<engine::Collider> modelCollider;
};

// Placed on the crash-test dummies of test scenes; it does nothing of its own.
class TobrelCrashDummies : public engine::Behaviour {};

// The screenshot manager's single persistent instance; the capture itself belongs to the tools.
class VelkorScreenshotManager : public SingletonPersistant<VelkorScreenshotManager> {};

}  // namespace game
