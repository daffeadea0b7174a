#pragma once

#include "engine/app/AppOptions.h"

namespace game {

// Starts the game: loads the catalogue, fills the lower layers' ports (RegisterGameServices),
// registers the scenes and loads the first one (the options' scene, else "Menu"). Call it after
// the stored settings are open and before the main loop runs; the start sequence itself runs in
// the first frame.
void StartGame(const engine::AppOptions& options);

// After the main loop: tears the engine down (the scenes and their objects first, then each
// module; engine::UnregisterModules) and empties the ports StartGame filled.
void StopGame();

// Built-in texts the game needs when the content folders do not ship them ("Stereo/README").
void RegisterBuiltInTexts();

}  // namespace game
