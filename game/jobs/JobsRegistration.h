#pragma once

namespace game {

// The jobs' part of the level: the loading and unloading zones the level places, the parking
// markers on the rig it loads, the service zones on the map's placeholders, and the level's
// job-accepted flag refreshed after a delivery. Calling it again changes nothing.
void RegisterJobs();
void UnregisterJobs();

}  // namespace game
