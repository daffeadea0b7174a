#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"

namespace game {

// Minimal form until the maps-and-jobs screen is built: its delete-map button and bar colour.
class UIJobs : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> btnDeleteMap;
    bool isBarOfficial = true;

    void SetBarColor(bool isForOfficialMaps) {
        StandIn::NotBuiltYet("UIJobs", "the maps screen is not drawn");
        isBarOfficial = isForOfficialMaps;
    }
};

}  // namespace game
