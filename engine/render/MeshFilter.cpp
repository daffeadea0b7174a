#include "engine/render/MeshFilter.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownsInstance_ = false;
    // The cull's box of this object's renderer is read again.
    if (Transform* t = transform()) t->RaiseChanged();
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh_ || ownsInstance_) return sharedMesh_;
    auto copy = sharedMesh_->Clone();
    copy->SetName(sharedMesh_->name() + " Instance");
    sharedMesh_ = copy;
    ownsInstance_ = true;
    // The renderer now draws the copy: the cull reads its box from it (edits of the copy count only
    // once a record was made from it).
    if (Transform* t = transform()) t->RaiseChanged();
    return copy;
}

}  // namespace engine
