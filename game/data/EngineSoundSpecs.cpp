/*
 * Loads and unloads an engine's clips through one shared walk over its sound sets, so both
 * directions reach the same sets.
 */
#include "game/data/EngineSoundSpecs.h"

namespace game {

namespace {

// The sets share no common base, so `visit` must be generic. A set left out here is neither loaded
// nor unloaded.
template <class Visit>
void EachSoundSet(const EngineSoundSpecs& specs, Visit&& visit) {
    for (const auto& layer : specs.engineSound) visit(layer);
    for (const auto& layer : specs.engineSoundLoad) visit(layer);
    for (const auto& layer : specs.engineBroken) visit(layer);
    visit(specs.engineRetentionSound);
    visit(specs.engineJakeBrakeSound);
    visit(specs.engineExhaustBrakeSound);
    visit(specs.penteNaTurbinaSound);
    visit(specs.startStopSound);
}

}  // namespace

void EngineSoundSpecs::LoadSounds() const {
    EachSoundSet(*this, [](const auto& set) { set.LoadSounds(); });
}

void EngineSoundSpecs::UnloadSounds() const {
    EachSoundSet(*this, [](const auto& set) { set.UnloadSounds(); });
}

}  // namespace game
