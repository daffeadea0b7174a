#pragma once

#include <string_view>

#include "engine/core/Core.h"
#include "game/jobs/InteractableZoneData.h"

namespace engine {
class Renderer;
}

namespace game {

// A service zone of the map (fuel pump, workshop, tyre inflator, diagnosis spot): it tells the
// game when the truck's zone-check collider comes in or goes out, and hides its floor mark while
// the truck or a traffic vehicle stands on it.
class InteractableZone : public engine::Behaviour {
  public:
    using ZoneEvent = engine::Event<InteractableZone*>;

    engine::Ref<engine::Renderer> mr;
    InteractableZoneData zoneData;

    static inline ZoneEvent OnEnterZone;
    static inline ZoneEvent OnExitZone;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The service zone the truck stands in now, or null.
    static InteractableZone* TruckZone();

    // The kind of zone a map placeholder stands for ("zona_nafta", "zona_taller", "zona_aire"); false
    // for any other name.
    static bool KindOfPlaceholder(std::string_view name, InteractableZoneType& type);
    // Builds a zone of the kind on `placeholder`: a trigger over its floor and the painted floor mark.
    static InteractableZone* Build(engine::GameObject& placeholder, InteractableZoneType type);

  private:
    void ShowFloorMark(bool show);
    static inline engine::Ref<InteractableZone> truckZone_;
};

}  // namespace game
