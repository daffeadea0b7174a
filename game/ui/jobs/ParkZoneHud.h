#pragma once

#include "game/jobs/ParkZoneHost.h"

namespace game {

// The interface's side of the park zones: their message on the live message line, the touch pedals
// and the load and unload sequences of the in-game hub.
class ParkZoneHud : public ParkZoneHost::Port {
  public:
    void ShowParkMessage(std::string_view stopTextId, bool fullPark) override;
    void CloseMessage() override;
    void ReleaseTouchPedals() override;
    void StartLoadSequence(LoadDistribution distribution) override;
    void StartUnloadSequence(LoadDistribution distribution) override;
};

}  // namespace game
