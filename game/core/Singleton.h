#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/TypeName.h"

namespace game {

// The null rule of both singleton bases (this one and SingletonPersistant):
// - `Existing()` is the live instance, or null when there is none. It never creates one; a
//   destroyed object counts as none. Code that works without the manager calls it.
// - `Instance()` is the instance to act on. It creates one only where the base owns the creation:
//   a scene manager is made on demand, so Singleton::Instance() never returns null; a persistent
//   manager is made by the boot alone (it has to start in order), so SingletonPersistant::Instance()
//   is Existing(): null before the boot's copy wakes and after it is gone.

// Base of the managers that live in one scene. Each one registers itself when it is made and goes
// off the register when it is destroyed, so a look-up is a read of a short list and a missing
// manager is null at no cost; inactive objects count, objects being destroyed do not. A scene
// without one gets a hidden object carrying it from Instance().
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* found = Existing()) return found;
        const std::string typeName = engine::ShortTypeName(typeid(T));
        engine::Log::Warning("La instancia de " + typeName + " es null. Creando nuevo gameobject.");
        engine::GameObject* go = engine::GameObject::Create(typeName);
        go->SetHideFlags(engine::kHideInHierarchy | engine::kDontSave);
        // Kept out of the scenes so that no scene change takes it away.
        engine::Object::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    static T* Existing() {
        Singleton* found = nullptr;
        for (Singleton* live : live_) {
            if (live->isPendingDestroy()) continue;
            if (!found) {
                found = live;
                continue;
            }
            // A second one: told once, until the register changes.
            if (!duplicateReported_) {
                engine::Log::Error("There is more than one " + engine::ShortTypeName(typeid(T)) +
                                   " in the scene.");
                duplicateReported_ = true;
            }
            break;
        }
        return static_cast<T*>(found);
    }

  protected:
    Singleton() {
        live_.push_back(this);
        duplicateReported_ = false;
    }
    ~Singleton() override {
        std::erase(live_, this);
        duplicateReported_ = false;
    }

  private:
    // In the order they were made; the first one not being destroyed is the one in use.
    static inline std::vector<Singleton*> live_;
    static inline bool duplicateReported_ = false;
};

}  // namespace game
