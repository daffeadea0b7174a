#pragma once

#include <string>
#include <vector>

#include "Sound.h"

namespace soundgen {

// Writes `sound` as its file() (16-bit PCM WAV, or Ogg Vorbis) into `folder`; false with `error` set
// on failure.
bool WriteSound(const Sound& sound, const std::string& folder, std::string& error);
// "sounds.json": name, file, length, loop (and channels, frequency, rpm) of every sound, for the asset
// catalogue.
bool WriteManifest(const std::vector<Sound>& sounds, const std::string& folder, std::string& error);

}  // namespace soundgen
