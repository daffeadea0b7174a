#pragma once

namespace game {

// The jobs of the level with their interface: the zones, markers and service zones (RegisterJobs)
// and the zones' messages, pedals and fades through the HUD and the hub. Calling it again changes
// nothing.
void RegisterJobsUi();
void UnregisterJobsUi();

}  // namespace game
