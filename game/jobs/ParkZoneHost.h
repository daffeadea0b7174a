#pragma once

#include <string_view>

#include "engine/core/Registered.h"
#include "game/jobs/LoadDistribution.h"

namespace game {

// What the loading and unloading zones ask of the interface: the park message on the live message
// line, the touch pedals released, and the load and unload sequences behind the fader. The UI
// registers itself at start-up; without it (the simulation alone) each request says so in the log.
class ParkZoneHost {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        // `stopTextId` followed by the excellent (full park) or mediocre park text, until closed.
        virtual void ShowParkMessage(std::string_view stopTextId, bool fullPark) = 0;
        virtual void CloseMessage() = 0;
        virtual void ReleaseTouchPedals() = 0;
        virtual void StartLoadSequence(LoadDistribution distribution) = 0;
        virtual void StartUnloadSequence(LoadDistribution distribution) = 0;
    };

    static void ShowParkMessage(std::string_view stopTextId, bool fullPark);
    static void CloseMessage();
    static void ReleaseTouchPedals();
    static void StartLoadSequence(LoadDistribution distribution);
    static void StartUnloadSequence(LoadDistribution distribution);

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
