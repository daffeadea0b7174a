/*
 * Names clip files and wraps signals as Sound values. OneShot and Loop level the signal first and
 * then hand it to Mono, while Stereo takes its channels at the level they come.
 */
#include "Sound.h"

#include <cctype>
#include <cstdio>

namespace soundgen {

std::string Sound::file() const {
    std::string stem;
    bool cleaned = name.empty() || name.front() == '.';
    for (char c : name) {
        const bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        stem += safe ? c : '_';
        cleaned = cleaned || !safe;
    }
    // "a b" becomes "_a_b_" plus eight hex digits and the extension.
    if (cleaned) {
        // Names that differ only in unsafe characters still get files of their own.
        uint64_t h = 1469598103934665603ULL;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        char hex[12];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
        stem = "_" + stem + "_" + hex;
    }
    return stem + (encoding == Encoding::Vorbis ? ".ogg" : ".wav");
}

Sound Mono(std::string name, Signal s, bool loop) {
    Sound sound;
    sound.name = std::move(name);
    sound.channels.push_back(std::move(s));
    sound.loop = loop;
    return sound;
}

Sound Stereo(std::string name, Signal left, Signal right, bool loop) {
    Sound sound;
    sound.name = std::move(name);
    // frames() measures the first channel alone and WriteSound reads every channel to that length,
    // so a shorter right channel would be read past its end.
    right.resize(left.size());
    sound.channels.push_back(std::move(left));
    sound.channels.push_back(std::move(right));
    sound.loop = loop;
    return sound;
}

Sound OneShot(std::string name, Signal s, double fadeInSeconds, double fadeOutSeconds, double rmsDb,
              double peakDb) {
    // The fades come first so that the loudness is set on the signal as it will be heard.
    FadeEdges(s, fadeInSeconds, fadeOutSeconds);
    NormalizeRms({&s}, rmsDb, peakDb);
    return Mono(std::move(name), std::move(s));
}

Sound Loop(std::string name, Signal s, double rmsDb, double peakDb) {
    NormalizeRms({&s}, rmsDb, peakDb);
    return Mono(std::move(name), std::move(s), true);
}

}  // namespace soundgen
