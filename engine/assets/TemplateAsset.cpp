/*
 * Both overloads pass the asset's name to Templates as the key of the template to build, so the
 * asset holds no objects itself.
 */
#include "engine/assets/TemplateAsset.h"

#include "engine/core/Templates.h"

namespace engine {

GameObject* TemplateAsset::Instantiate(Transform* parent, bool worldPositionStays) const {
    return Templates::Instantiate(name(), parent, worldPositionStays);
}

GameObject* TemplateAsset::Instantiate(const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) const {
    return Templates::Instantiate(name(), position, rotation, parent);
}

}  // namespace engine
