/*
 * Each physics step tests the chase camera's position against a box and stores the answer in the
 * camera manager.
 */
#include "game/control/CabinAudioZoneTrigger.h"

#include <cmath>

#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"

namespace game {

void CabinAudioZoneTrigger::Start() {
    cameraManager = CameraManager::Existing();
    if (!volume) volume = GetComponent<engine::BoxCollider>();
}

void CabinAudioZoneTrigger::FixedUpdate() {
    CameraManager* cameras = cameraManager.get();
    const engine::BoxCollider* box = volume.get();
    if (!cameras || !box) return;
    const CamSmoothFollow* chase = CamSmoothFollow::Existing();
    bool inside = false;
    if (chase) {
        // In the box's own space its turn and tilt drop out, so comparing each axis with half the
        // size is enough.
        const engine::Vector3 p =
            transform()->InverseTransformPoint(chase->transform()->position()) - box->center();
        const engine::Vector3 half = box->size() * 0.5f;
        inside = std::abs(p.x) <= half.x && std::abs(p.y) <= half.y && std::abs(p.z) <= half.z;
    }
    // Written also when there is no chase camera, which clears the flag.
    cameras->IsCamInsideCockpit = inside;
}

}  // namespace game
