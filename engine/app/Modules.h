#pragma once

namespace engine {

// The engine's modules under one owner. At start-up RegisterModules adds every module's loop hooks,
// in this order: input, assets, physics, UI events, audio, UI drawing, graphics (engine/app/README.md
// lists each hook's phase and place). Registering again does nothing.
void RegisterModules();

// Removes the hooks, then resets the engine-wide state in this order: the scenes with their objects,
// routines and clocks first (their components leave the modules), then each module from the last
// registered to the first (render settings, UI, audio, physics, assets, input), and the core's
// layers and templates last. The graphics back end and the screen size stay as they are.
void UnregisterModules();

// Both, then the hooks again: the state of a fresh start, for tests between cases.
void ResetModules();

bool modulesRegistered();

}  // namespace engine
