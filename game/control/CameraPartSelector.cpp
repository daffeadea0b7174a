#include "game/control/CameraPartSelector.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/control/CameraManager.h"
#include "game/control/ClickablePoint.h"

namespace game {

void CameraPartSelector::OnEnable() {
    enterFirstPerson_ = CameraManager::OnCameraEnterFirstPerson += [this] {
        // Off and on again: a press begun in the cab does not carry over to the walk.
        gameObject()->SetActive(false);
        gameObject()->SetActive(true);
    };
}

void CameraPartSelector::OnDisable() {
    CameraManager::OnCameraEnterFirstPerson -= enterFirstPerson_;
}

void CameraPartSelector::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit, kReach,
                                  layerMask) ||
        !hit.collider)
        return;
    if (ClickablePoint* point = hit.collider->GetComponent<ClickablePoint>()) {
        ++clicks;
        point->OnClick();
    }
}

}  // namespace game
