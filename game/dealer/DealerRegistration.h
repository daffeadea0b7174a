#pragma once

namespace game {

// The dealer's part of the models: every stage model of a truck becomes a menu truck
// (VehicleConcessionary), and of a trailer a menu trailer (TrailerConcessionary), as it is built. Called once at start-up with the other layers'
// registrations; calling it again changes nothing.
void RegisterDealer();
void UnregisterDealer();

}  // namespace game
