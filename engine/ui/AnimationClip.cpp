/*
 * Collects a clip's tracks and works out how long they play together.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::length() const {
    // A set length wins, even 0; otherwise tracks ending at 0.5 and 2 seconds give 2.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const AnimationTrack& t : tracks_) {
        if (t.curve.length() > 0) end = std::max(end, t.curve[t.curve.length() - 1].time);
    }
    return end;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

}  // namespace engine
