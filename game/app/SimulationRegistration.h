#pragma once

namespace game {

// What the layers above the truck hang on it, in layer order: the trailer's and the world's
// components on every truck model and their listeners (RegisterTrailer, RegisterWorld), the
// presentation's sounds, looks, cab and telemetry (RegisterPresentation), the dealer's menu truck
// (RegisterDealer), the workshop's part
// markers (RegisterWorkshop) and the driving HUD's listeners (RegisterTruckHud). Called once at
// start-up, before the first truck is built; calling it again changes nothing.
void RegisterSimulationListeners();
// Takes them all off again, in the reverse order.
void UnregisterSimulationListeners();

}  // namespace game
