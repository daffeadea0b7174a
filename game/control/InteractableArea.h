#pragma once

#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "game/control/InteractableAreaType.h"
#include "game/control/OnFootServices.h"

namespace game {

// An action area around the truck or trailer ("Triggers/Areas"): a trigger volume with a marker on
// the ground, switched on while the driver is on foot by the service zone the truck stands in and
// by the coupling.
class InteractableArea : public engine::Behaviour {
  public:
    static constexpr int kMinWheelsGrounded = 3;

    // Makes the marker shown at the area; the ring on the ground unless set.
    std::function<engine::GameObject*(engine::Transform* parent)> helperPrefab;
    InteractableAreaType type = InteractableAreaType::TruckDoor;
    engine::Ref<engine::GameObject> helper;
    TruckServiceZone currentTruckZone = TruckServiceZone::None;
    engine::Ref<engine::Collider> col;
    bool isFirstPersonActive = false;

    bool IsOn() const { return col && col->enabled(); }
    static engine::GameObject* DefaultMarker(engine::Transform* parent);
    // An area of `type` on `go` (kept when it has one): its trigger box standing on the ground and
    // its marker, made with the model so the vehicle's set-up finds the marker's mesh with the others.
    static InteractableArea* Build(engine::GameObject* go, InteractableAreaType type, const engine::Vector3& size);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Activate();
    void Deactivate();
    void Reevaluate();

  private:
    engine::EventHandle enterTruck_, exitTruck_, windowOpen_, windowClose_, startUnhook_, hook_;
};

}  // namespace game
