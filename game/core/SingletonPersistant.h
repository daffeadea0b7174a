#pragma once

#include "engine/core/Core.h"

namespace game {

// Base of the managers that exist once per run and survive scene changes: the first copy created
// wins; a later copy (a scene that carries its own) removes its whole object at creation. It
// follows the null rule written down in Singleton.h: nothing is ever created on demand, so
// Instance() and Existing() are the same, null until the boot's copy wakes.
template <class T>
class SingletonPersistant : public engine::Behaviour {
  public:
    static T* Instance() { return instance_.get(); }
    static T* Existing() { return instance_.get(); }

    // Final so that no manager can skip the duplicate check.
    void Awake() final {
        if (instance_) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
    }

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace game
