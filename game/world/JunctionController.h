#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace game {

// The object a junction, toll plaza or roundabout carries for the traffic that crosses it. The
// traffic layer listens and gives it its lights, barriers or booth when the part is first built.
class JunctionController : public engine::Behaviour {
  public:
    std::string kind;  // the controller's address, e.g. "MapObjects/rutaCruceController"

    // Raised once per controller, on its first start.
    static inline engine::Event<JunctionController&> onJunctionStart;

    void Start() override;
};

}  // namespace game
