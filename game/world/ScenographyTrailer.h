#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Projector.h"
#include "game/world/AxleIA.h"

namespace game {

class ScenographyVehicle;

// The semi-trailer of a parked scenery truck, coupled by a joint, showing one of its loads.
class ScenographyTrailer : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Projector> shadow;
    engine::Ref<ScenographyVehicle> vehicle;
    engine::Ref<engine::ConfigurableJoint> joint;
    std::vector<AxleIA> axles;
    std::vector<engine::Ref<engine::Transform>> loads;

    void Init();
    // Three drives in four show one load at random; the fourth leaves the trailer empty.
    void SetRandomLoad();
    static int LoadToShow(int draw, int loadCount, int pick) {
        return draw <= 2 && loadCount > 0 ? pick : -1;
    }
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
