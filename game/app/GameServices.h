#pragma once

namespace game {

// Fills every port the lower layers declare with the classes above them: what the layers above the
// truck hang on it (RegisterSimulationListeners), the start sequence's steps, the player messages,
// the main menu's screens, and the analytics' ear on the profile check. StartGame calls it before the first
// scene; tests that boot the game call it too.
void RegisterGameServices();

// Empties those ports again (the end of a run or of a test).
void UnregisterGameServices();

}  // namespace game
