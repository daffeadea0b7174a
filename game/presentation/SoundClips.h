#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "game/data/AssetReferences.h"

namespace game {

class GameSounds;

// Clips for the presentation's sources: a reference is loaded on first use and its clip shared, so a
// source that still plays it never outlives it. A missing key gives null, which plays nothing.
class SoundClips {
  public:
    static std::shared_ptr<engine::AudioClip> Take(const AssetReferenceAudioClip& reference);
    // Starts decoding the reference's file in the background, unless it is loaded: its `Take` then
    // finds the samples decoded (a song, minutes long, took a third of a second to decode).
    static void DecodeAhead(const AssetReferenceAudioClip& reference);
    // The game's shared clips: the boot's, else the catalogue's; null before the catalogue loads.
    static const GameSounds* Sounds();
    // The draws that vary a sound (which clip, what pitch). Whether a source still sounds follows the
    // mixer's wall clock, so a draw gated on it must not come from the simulation's stream: the
    // traffic, wear and weather after it would change with the machine's load.
    static engine::RandomGenerator& Variety();

    static void PlayIfSilent(engine::AudioSource* source) {
        if (source && !source->isPlaying()) source->Play();
    }
    // Starts a silent source at `volume`; one that sounds is left as it is.
    static void PlayIfSilentAt(engine::AudioSource* source, float volume) {
        if (!source || source->isPlaying()) return;
        source->SetVolume(volume);
        source->Play();
    }
    static void StopIfPlaying(engine::AudioSource* source) {
        if (source && source->isPlaying()) source->Stop();
    }
};

}  // namespace game
