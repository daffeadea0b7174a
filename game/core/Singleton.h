#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/ObjectsMade.h"
#include "engine/core/TypeName.h"

namespace game {

// The null rule of both singleton bases (this one and SingletonPersistant):
// - `Existing()` is the live instance, or null when there is none. It never creates one; a
//   destroyed object counts as none. Code that works without the manager calls it.
// - `Instance()` is the instance to act on. It creates one only where the base owns the creation:
//   a scene manager is made on demand, so Singleton::Instance() never returns null; a persistent
//   manager is made by the boot alone (it has to start in order), so SingletonPersistant::Instance()
//   is Existing(): null before the boot's copy wakes and after it is gone.

// Base of the managers that live in one scene. The instance is looked up on first use, inactive
// objects included; a scene without one gets a hidden object carrying it.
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
        T* created = go->AddComponent<T>();
        instance_ = created;
        return created;
    }

    static T* Existing() {
        if (T* cached = instance_.get()) return cached;
        // Per step code asks for managers a scene may lack (the drive test has no day cycle): a
        // search that found none is not made again until some object has been made since.
        if (missedAt_ == engine::LastInstanceID()) return nullptr;
        std::vector<T*> found = engine::FindObjectsOfType<T>(true);
        if (found.empty()) {
            missedAt_ = engine::LastInstanceID();
            return nullptr;
        }
        if (found.size() > 1) {
            engine::Log::Error("There is more than one " + engine::ShortTypeName(typeid(T)) +
                               " in the scene.");
        }
        instance_ = found.front();
        return found.front();
    }

  private:
    static inline engine::Ref<T> instance_;
    static inline int missedAt_ = -1;
};

}  // namespace game
