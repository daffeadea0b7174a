#pragma once

namespace game {

// Every truck model built from now on carries the trailer's parts of it: the fifth-wheel trigger
// (TriggerPlato) of a tractor, and on a rigid tipper truck its working dump body (BateaVolcable) and
// a coupling trigger at its rear hitch for a drawbar trailer. Calling it again changes nothing.
void RegisterTrailer();
void UnregisterTrailer();

}  // namespace game
