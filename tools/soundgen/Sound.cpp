#include "Sound.h"

namespace soundgen {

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
    right.resize(left.size());
    sound.channels.push_back(std::move(left));
    sound.channels.push_back(std::move(right));
    sound.loop = loop;
    return sound;
}

Sound OneShot(std::string name, Signal s, double fadeInSeconds, double fadeOutSeconds, double rmsDb,
              double peakDb) {
    FadeEdges(s, fadeInSeconds, fadeOutSeconds);
    NormalizeRms({&s}, rmsDb, peakDb);
    return Mono(std::move(name), std::move(s));
}

Sound Loop(std::string name, Signal s, double rmsDb, double peakDb) {
    NormalizeRms({&s}, rmsDb, peakDb);
    return Mono(std::move(name), std::move(s), true);
}

}  // namespace soundgen
