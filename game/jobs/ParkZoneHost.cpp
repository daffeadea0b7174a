/*
 * Passes the zones' requests on to whichever interface port is registered, so the zones also run
 * with none.
 */
#include "game/jobs/ParkZoneHost.h"

#include "game/core/StandIn.h"

namespace game {

void ParkZoneHost::ShowParkMessage(std::string_view stopTextId, bool fullPark) {
    if (Port* p = port())
        p->ShowParkMessage(stopTextId, fullPark);
    else
        StandIn::NotBuiltYet("LiveMessageManager", "the park message is not shown");
}

// Silent without a port, unlike showing a message: nothing was put on screen, so there is nothing
// to close.
void ParkZoneHost::CloseMessage() {
    if (Port* p = port()) p->CloseMessage();
}

void ParkZoneHost::ReleaseTouchPedals() {
    if (Port* p = port()) p->ReleaseTouchPedals();
}

// Without a port this only logs; the sequence does not start, and the caller gets no result to
// tell it so.
void ParkZoneHost::StartLoadSequence(LoadDistribution distribution) {
    if (Port* p = port())
        p->StartLoadSequence(distribution);
    else
        StandIn::NotBuiltYet("UIManager", "the cargo is not put on behind the fader");
}

void ParkZoneHost::StartUnloadSequence(LoadDistribution distribution) {
    if (Port* p = port())
        p->StartUnloadSequence(distribution);
    else
        StandIn::NotBuiltYet("UIManager", "the cargo is not taken off behind the fader");
}

}  // namespace game
