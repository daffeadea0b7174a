/*
 * Puts five small trigger probes on a rig, placed from the measured outline of its meshes, and
 * reads a probe's number back from its name. AddTo measures the rig with LocalOutline, then names
 * each probe with kPrefix and a digit; IndexOf takes that name apart again. The prefix, the order
 * of the places and the count of five therefore have to agree in both methods and with the posts
 * of the zone.
 */
#include "game/jobs/ParkingMarkers.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/control/InteractableArea.h"
#include "game/world/ColliderMarkers.h"

namespace game {

namespace {

constexpr const char* kPrefix = "ParkMarker_";

// The outline of every mesh under `rig`, in the rig's own space; the action areas' ground marks
// beside the rig are not part of it.
bool LocalOutline(engine::GameObject& rig, engine::Bounds& outline) {
    bool any = false;
    engine::Transform* root = rig.transform();
    for (engine::MeshFilter* filter : rig.GetComponentsInChildren<engine::MeshFilter>()) {
        const engine::Mesh* mesh = filter->sharedMesh().get();
        if (!mesh || filter->GetComponentInParent<InteractableArea>(true)) continue;
        const engine::Bounds b = mesh->bounds();
        // The three bits of the number choose min or max for x, y and z: corner 5, binary 101,
        // takes max x, min y and max z. All eight are needed because a turned child can bring any
        // of them to the outside.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local((corner & 1) ? b.max().x : b.min().x,
                                        (corner & 2) ? b.max().y : b.min().y,
                                        (corner & 4) ? b.max().z : b.min().z);
            // Goes from mesh space to the world and back into the rig's space, so the outline does
            // not depend on where the rig stands or which way it faces.
            const engine::Vector3 p = root->InverseTransformPoint(filter->transform()->TransformPoint(local));
            if (!any) {
                // The first corner starts the box as a single point; growing a box from some other
                // place would stretch the outline to a spot that is not on the rig.
                outline = engine::Bounds(p, engine::Vector3::zero());
                any = true;
            } else {
                outline.Encapsulate(p);
            }
        }
    }
    return any;
}

}  // namespace

void ParkingMarkers::AddTo(engine::GameObject& rig) {
    // The container marks a rig as done, so a second call adds no second set.
    if (rig.transform()->Find(kContainer)) return;
    engine::Bounds outline;
    // A rig without usable meshes gets no container, so a later call can still add the markers.
    if (!LocalOutline(rig, outline)) return;
    engine::GameObject* container = engine::GameObject::Create(kContainer, rig.transform());
    // Only x and z are drawn in: a body from -1.25 to 1.25 m gets its side markers at -0.95 and
    // 0.95 m. The height is measured from the lowest point instead.
    const engine::Vector3 lo = outline.min() + engine::Vector3(kInset, 0, kInset);
    const engine::Vector3 hi = outline.max() - engine::Vector3(kInset, 0, kInset);
    const float y = outline.min().y + kHeight;
    const engine::Vector3 places[] = {{lo.x, y, hi.z},
                                      {hi.x, y, hi.z},
                                      {lo.x, y, lo.z},
                                      {hi.x, y, lo.z},
                                      {(lo.x + hi.x) * 0.5f, y, (lo.z + hi.z) * 0.5f}};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* marker =
            engine::GameObject::Create(kPrefix + std::to_string(i), container->transform());
        // The places are in the rig's space, so this relies on the container keeping the rig's
        // origin and axes.
        marker->transform()->SetLocalPosition(places[i]);
        marker->AddComponent<SecureTriggerDestino>();
        auto* probe = marker->AddComponent<engine::BoxCollider>();
        probe->SetSize(engine::Vector3::one() * kProbe);
        probe->SetIsTrigger(true);
    }
}

int ParkingMarkers::IndexOf(const engine::GameObject& marker) {
    const std::string& name = marker.name();
    // Exactly one character may follow the prefix, so "ParkMarker_3" gives 3 while "ParkMarker_12"
    // gives -1. The length check also keeps back() away from an empty name.
    if (name.size() != std::string(kPrefix).size() + 1 || name.rfind(kPrefix, 0) != 0) return -1;
    const int index = name.back() - '0';
    return index >= 0 && index < 5 ? index : -1;
}

}  // namespace game
