#pragma once

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A look-at target of the menu's camera rigs: starts at `resetPos` and keeps looking at `lookAtGo`.
class CameraTarget : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> lookAtGo;
    engine::Ref<engine::Transform> resetPos;

    void ResetPos();
    void SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
    void SetRotation(const engine::Quaternion& rotation) { transform()->SetRotation(rotation); }
    void SetRotation(const engine::Vector3& eulerAngles) { transform()->SetEulerAngles(eulerAngles); }
    void SetLookAtGo(engine::GameObject* go) { lookAtGo = go; }
    engine::GameObject* GetLookAtGo() const { return lookAtGo.get(); }
    void MovePosition(const engine::Vector3& move) { transform()->Translate(move); }

    void Start() override { ResetPos(); }
    void Update() override;
};

// Glides after a target at a fixed height.
class CameraTargetFollow : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    int posSpeed = 2;      // 1/s
    int targetHeight = 3;  // m

    void Update() override;
};

}  // namespace game
