#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/TypeName.h"

namespace game {

// Base of the managers that live in one scene. The instance is looked up on first use; a scene
// without one gets a hidden object carrying it, so Instance() never returns null.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        std::vector<T*> found = engine::FindObjectsOfType<T>(true);
        if (!found.empty()) {
            instance_ = found.front();
            if (found.size() > 1) {
                engine::Log::Error("There is more than one " + engine::ShortTypeName(typeid(T)) +
                                   " in the scene.");
            }
            return found.front();
        }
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

    // The instance when one exists already, without creating a hidden one.
    static T* Existing() {
        if (T* cached = instance_.get()) return cached;
        T* found = engine::FindObjectOfType<T>(true);
        instance_ = found;
        return found;
    }

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace game
