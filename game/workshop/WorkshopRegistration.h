#pragma once

namespace game {

// Every truck and trailer model built from now on carries the workshop's part points, and a tap on
// the coupling bar or a crank button reaches the on-foot panel. Calling it again changes nothing.
void RegisterWorkshop();
void UnregisterWorkshop();

}  // namespace game
