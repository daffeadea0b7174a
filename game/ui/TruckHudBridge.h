#pragma once

namespace game {

// The driving HUD (CanvasManager) follows the truck's HUD news (TruckHud): the engine switch, the
// external engine control, the gearbox, brake and drive mode buttons, the differential lock and the
// trip computer's screens. Calling it again changes nothing.
void RegisterTruckHud();
void UnregisterTruckHud();

}  // namespace game
