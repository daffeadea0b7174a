#include "game/truck/MeshDeformDetection.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"

namespace game {

using engine::Vector3;

void MeshDeformDetection::Awake() {
    EnsureSetUp();
}

void MeshDeformDetection::EnsureSetUp() {
    if (setUp_) return;
    setUp_ = true;
    vehicle = gameObject()->GetComponentInParent<Vehicle>(true);
    mr = GetComponent<engine::MeshRenderer>();
    if (const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh())
        vertices = filter->sharedMesh()->vertices();
}

void MeshDeformDetection::Crash(const Vector3& point, const Vector3&, float force, float affectedArea,
                                bool shouldPlaySound) {
    EnsureSetUp();
    if (alreadyFired) return;
    const Vector3 p = transform()->InverseTransformPoint(point);
    const Vector3 scale = transform()->lossyScale();
    for (const Vector3& vertex : vertices) {
        // The panes are unit meshes scaled to size: the distance is measured in metres.
        const Vector3 offset = Vector3::Scale(vertex - p, scale);
        if (offset.magnitude() >= affectedArea) continue;
        engine::MeshRenderer* renderer = mr.get();
        if (!isWindow) {
            if (Vehicle* truck = vehicle.get()) truck->LampCrashed.Invoke(*this);
            if (renderer) renderer->SetEnabled(false);
            return;
        }
        if (renderer && renderer->enabled()) {
            renderer->SetEnabled(false);
            TruckSounds* sound = vehicle ? vehicle->vehicleSound.get() : nullptr;
            if (sound && shouldPlaySound) sound->PlayBrokeGlassSound(force);
            return;
        }
        alreadyFired = true;
    }
}

void MeshDeformDetection::CrashForSaved(const Vector3& point, const Vector3& direction, float force,
                                        float affectedArea, bool shouldPlaySound, bool affectsBodyParts) {
    if (affectsBodyParts) Crash(point, direction, force, affectedArea, shouldPlaySound);
}

void MeshDeformDetection::CrashIA(const Vector3& point, const Vector3&, float, float affectedArea) {
    EnsureSetUp();
    if (alreadyFired) return;
    const Vector3 p = transform()->InverseTransformPoint(point);
    const Vector3 scale = transform()->lossyScale();
    for (const Vector3& vertex : vertices) {
        if (Vector3::Scale(vertex - p, scale).magnitude() >= affectedArea) continue;
        engine::MeshRenderer* renderer = mr.get();
        if (renderer && renderer->enabled()) {
            renderer->SetEnabled(false);
            return;
        }
        alreadyFired = true;
    }
}

void MeshDeformDetection::Repair() {
    EnsureSetUp();
    if (engine::MeshRenderer* renderer = mr.get()) renderer->SetEnabled(true);
    alreadyFired = false;
}

bool MeshDeformDetection::IsBroken() const {
    const engine::MeshRenderer* renderer = mr.get();
    return renderer && !renderer->enabled();
}

}  // namespace game
