/*
 * Turns a wheel model and holds its LOD group at one chosen level. Start finds the group among the
 * children, and later key presses and value changes all go through SetLOD.
 */
#include "game/truck/ProbadorRuedaLOD.h"

#include "engine/input/Input.h"

namespace game {

void ProbadorRuedaLOD::Start() {
    for (engine::LODGroup* group : GetComponentsInChildren<engine::LODGroup>(true)) {
        // A group on this very object is passed over; the first one found on another object is
        // taken and replaces one set beforehand.
        if (group->gameObject() == gameObject()) continue;
        lodGroup = group;
        break;
    }
    if (!lodGroup) {
        engine::Log::Error("No se encontró un LODGroup en el hijo de este objeto.");
        return;
    }
    SetLOD();
}

void ProbadorRuedaLOD::Update() {
    transform()->Rotate(rotationSpeed * engine::Time::deltaTime());
    const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                    engine::KeyCode::Alpha4};
    for (int i = 0; i < 4; ++i) {
        if (!engine::Input::GetKeyDown(keys[i])) continue;
        selectedLOD = static_cast<LODLevel>(i);
        if (lodGroup) SetLOD();
        break;
    }
}

void ProbadorRuedaLOD::SetLOD() {
    if (engine::LODGroup* group = lodGroup.get()) group->ForceLOD(static_cast<int>(selectedLOD));
}

void ProbadorRuedaLOD::OnValidate() {
    if (lodGroup) SetLOD();
}

}  // namespace game
