#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (!physics_detail::IsFinite(center)) {
        Log::Errorf("[BoxCollider] '{}': the centre must be finite.", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!physics_detail::IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Errorf("[BoxCollider] '{}': a size must be finite and not negative, got ({}, {}, {}).", name(),
                    size.x, size.y, size.z);
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btBoxShape>(physics_detail::ToBt(Vector3::Scale(size_, scale) * 0.5f));
}

}  // namespace engine
