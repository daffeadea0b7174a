#pragma once

#include "engine/core/Core.h"

namespace game {

// Minimal form until the maps-and-jobs screen is built: its delete-map button and bar colour.
class UIJobs : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> btnDeleteMap;
    bool isBarOfficial = true;

    void SetBarColor(bool isForOfficialMaps) { isBarOfficial = isForOfficialMaps; }
};

}  // namespace game
