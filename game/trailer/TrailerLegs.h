#pragma once

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The landing legs: one object moved up and down; its heights come with the trailer model.
struct TrailerLegs {
    engine::Ref<engine::GameObject> go;
    float standardPosition = 0.0f;  // m, local height when travelling uncoupled (feet on flat ground)
    float extendedPosition = 0.0f;  // m, fully extended
    float risedPosition = 0.0f;     // m, fully raised
    bool isGrounded = false;        // the feet touched something solid since lowering began
};

}  // namespace game
