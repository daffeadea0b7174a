#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace engine {

// What a UI animation can drive on an object of the animated tree.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    ScaleX,
    ScaleY,
    Scale,  // x and y together
    RotationZ,
    // The object's canvas group alpha when it has one, else its graphic's colour alpha.
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

// One property of one object (a path of child names from the animator's object, "" for itself)
// over time.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    AnimationCurve curve;
};

// Keyframed tracks played together; its length is the last key's time unless set.
class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "Clip", bool loop = false)
        : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  private:
    std::string name_;
    bool loop_;
    float length_ = -1;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace engine
