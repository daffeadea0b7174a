#pragma once

#include "engine/core/Core.h"

namespace game {

// Removes the object it is put on as soon as that starts: a button this build does not offer.
class RemoveSpecialButton : public engine::Behaviour {
  public:
    void Start() override { engine::Object::Destroy(gameObject()); }
};

}  // namespace game
