#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/core/EnabledList.h"

namespace game {

// A roofed volume of the world: under it no rain falls. The trigger collider on its object is the
// volume. The roofs in play are listed, so that the truck's roof sensor asks the physics only when
// one is near.
class TriggerCheckUnderRoof : public EnabledList<TriggerCheckUnderRoof> {
  public:
    // The colliders on its object, for the sensor's every step: gathered again only when a
    // component has come or gone since.
    const std::vector<engine::Collider*>& Colliders() {
        const engine::GameObject* go = gameObject();
        if (go->componentsVersion() != collidersSeen_) {
            colliders_.clear();
            for (const auto& component : go->components())
                if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) colliders_.push_back(collider);
            collidersSeen_ = go->componentsVersion();
        }
        return colliders_;
    }

  private:
    std::vector<engine::Collider*> colliders_;
    uint32_t collidersSeen_ = ~0u;  // the object's components' version they were gathered at
};

}  // namespace game
