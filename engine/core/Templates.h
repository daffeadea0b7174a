#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Registered builders of object trees (prefabs): models, rows of lists, vehicles.
class Templates {
  public:
    using Builder = std::function<GameObject*()>;
    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    static void Unregister(std::string_view name);
    static void Clear();

    // Builds a copy named "<name>(Clone)" under `parent` with its local pose kept, or null (and an
    // error) when no template has this name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
};

}  // namespace engine
