#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

// The object a junction, toll plaza or roundabout carries for the traffic that crosses it. The
// traffic that would take its turns here is not built yet: the controller only says so once.
class JunctionController : public engine::Behaviour {
  public:
    std::string kind;  // the controller's address, e.g. "MapObjects/rutaCruceController"

    void Start() override;

    // Whether the one stand-in line has been written in this run.
    static inline bool announced = false;
};

}  // namespace game
