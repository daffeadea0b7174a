/*
 * Keeps a shared list of the enabled projectors, joined in OnEnable and left in OnDisable or at
 * destruction, and derives each one's clip-space matrix from its transform and lens settings.
 */
#include "engine/render/Projector.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

Projector::Projector() : material_(defaultShadowMaterial()) {}
Projector::~Projector() {
    IndexedList<Projector>::Live().Remove(this);
}

void Projector::OnEnable() {
    IndexedList<Projector>::Live().Add(this);
}
void Projector::OnDisable() {
    IndexedList<Projector>::Live().Remove(this);
}
const std::vector<Projector*>& Projector::all() {
    return IndexedList<Projector>::Live().items();
}

const std::shared_ptr<Material>& Projector::defaultShadowMaterial() {
    static std::shared_ptr<Material> m = Material::Create("Projector/Shadow", "Default-BlobShadow");
    return m;
}

Matrix4x4 Projector::viewProjection() const {
    const Transform* t = transform();
    // The inverse ignores the object's scale. Flipping z then makes forward negative, as the
    // projection expects: a point 5 ahead lands at z = -5.
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    Matrix4x4 projection;
    if (orthographic_) {
        // The size is half the height: size 2 with aspect 1 covers 4 by 4 units.
        const float h = orthographicSize_, w = h * aspect_;
        projection = Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    } else {
        projection = Matrix4x4::Perspective(fieldOfView_, aspect_, near_, far_);
    }
    return projection * view;
}

}  // namespace engine
