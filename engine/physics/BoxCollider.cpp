/*
 * Sizes a box collider and builds its Bullet shape from size and scale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/BulletConvert.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (!AcceptLength(size.x, "size.x") || !AcceptLength(size.y, "size.y") || !AcceptLength(size.z, "size.z"))
        return;
    // An exact match skips the change notice.
    if (size.Equals(size_)) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // btBoxShape takes half extents: size 2 at scale 3 gives 3.
    return std::make_unique<btBoxShape>(physics_detail::ToBt(Vector3::Scale(size_, scale) * 0.5f));
}

}  // namespace engine
