#pragma once

namespace game {

// The presentation's parts of every truck from now on: the sounds, looks, cab instruments, trip
// computer and lamps of each truck model built, and the telemetry panel following the truck's
// cruise-control news. Calling it again changes nothing.
void RegisterPresentation();
void UnregisterPresentation();

}  // namespace game
