/*
 * Subscribes one handler to the trailer-built event so that each trailer built afterwards gets a
 * TrailerSound; the stored handle doubles as the registered flag, so a repeated call on either
 * side does nothing.
 */
#include "game/presentation/SoundRegistration.h"

#include "game/presentation/TrailerSound.h"
#include "game/trailer/TrailerTemplates.h"

namespace game {

namespace {

engine::EventHandle trailerBuiltHandle;

}  // namespace

void RegisterSoundComponents() {
    if (trailerBuiltHandle) return;
    trailerBuiltHandle = TrailerTemplates::onTrailerBuilt +=
        [](engine::GameObject& root, Trailer&, const TrailerSpecs&) { root.AddComponent<TrailerSound>(); };
}

void UnregisterSoundComponents() {
    if (!trailerBuiltHandle) return;
    TrailerTemplates::onTrailerBuilt -= trailerBuiltHandle;
    trailerBuiltHandle = {};
}

}  // namespace game
