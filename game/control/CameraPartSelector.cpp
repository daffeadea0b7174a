#include "game/control/CameraPartSelector.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/control/CameraManager.h"
#include "game/control/ClickablePoint.h"
#include "game/control/MouseTouchManager.h"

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
    // A press on a button over the world is the button's.
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (MouseTouchManager::IsPointerOverUI({mouse.x, mouse.y})) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(mouse), hit, kReach,
                                  layerMask) ||
        !hit.collider)
        return;
    if (ClickablePoint* point = hit.collider->GetComponent<ClickablePoint>()) {
        ++clicks;
        point->OnClick();
    }
}

}  // namespace game
