#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A template (prefab) loaded by address: instancing runs its registered builder. Its name is its
// key, so a loaded template can be told apart by name.
class TemplateAsset : public Object {
  public:
    explicit TemplateAsset(std::string key) : Object(std::move(key)) {}

    // "<key>(Clone)" under `parent` with its local pose kept, or null (and an error) when the builder
    // is gone or fails.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
};

}  // namespace engine
