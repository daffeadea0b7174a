#pragma once

namespace game {

// The trailer's sound on every trailer model built from now on (the truck's is added with its other
// presentation parts). Calling it again changes nothing.
void RegisterSoundComponents();
void UnregisterSoundComponents();

}  // namespace game
