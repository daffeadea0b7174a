#pragma once

namespace game {

// The world's parts of every truck from now on: the in-cab GPS of each truck model built, and the
// road lighting that takes in a truck rolling onto its road piece (RutaLightController), and the
// map-part templates by address key. Calling it again changes nothing.
void RegisterWorld();
void UnregisterWorld();

}  // namespace game
