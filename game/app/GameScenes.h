#pragma once

namespace game {

// Registers the game's two scenes, "Menu" and "Level". Each carries the persistent managers, so
// the game starts in either; copies met after the first load remove themselves.
void RegisterGameScenes();

// The persistent managers of the start sequence, on objects of their own in the active scene.
void AddPersistentManagers();

}  // namespace game
