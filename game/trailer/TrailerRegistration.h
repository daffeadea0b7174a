#pragma once

namespace game {

// Every truck model built from now on carries the trailer's parts of it: the fifth-wheel trigger
// (TriggerPlato) of a tractor and the tipper (BateaVolcable) of a rigid tipper truck. Calling it
// again changes nothing.
void RegisterTrailer();
void UnregisterTrailer();

}  // namespace game
