#pragma once

namespace game {

// Every truck model built from now on carries the workshop's clickable part markers
// (VehiclePartSelector). Calling it again changes nothing.
void RegisterWorkshop();
void UnregisterWorkshop();

}  // namespace game
