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

}  // namespace soundgen
