#pragma once

#include "engine/app/AppOptions.h"

namespace game {

// Starts the game: loads the catalogue, registers the scenes and loads the first one (the
// options' scene, else "Menu"). Call it after the stored settings are open and before the main
// loop runs; the start sequence itself runs in the first frame.
void StartGame(const engine::AppOptions& options);

// Built-in texts the game needs when the content folders do not ship them ("Stereo/README").
void RegisterBuiltInTexts();

}  // namespace game
