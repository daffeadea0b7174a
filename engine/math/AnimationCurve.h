#pragma once
// Keyframe and AnimationCurve: keyed float curves.
//
// Interpolation (documented contract, tests depend on it):
// - Between keys k0 and k1 (dt = k1.time - k0.time, s = (t - k0.time) / dt) the value is the cubic
//   Hermite  h00(s) v0 + h10(s) dt k0.outTangent + h01(s) v1 + h11(s) dt k1.inTangent
//   with h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
//   Tangents are slopes (value per unit time).
// - An infinite k0.outTangent or k1.inTangent makes the segment a step: v0 until k1.time.
// - Outside the keys the curve is clamped: the first key's value before, the last key's after.
// - No key evaluates to 0; one key evaluates to that key's value everywhere.
// - AddKey(time, value) adds a key with flat (zero) tangents, exactly like AddKey(Keyframe(time, value));
//   use Linear/EaseInOut, SmoothTangents or explicit tangents for other shapes.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a duplicate time are dropped (first one kept).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Replaces all keys (sorted, duplicates dropped as in the constructor).
    void SetKeys(const std::vector<Keyframe>& keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

    // Inserts keeping time order; returns the new key's index, or -1 if a key already has that time.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int AddKey(const Keyframe& key);
    // Replaces key `index` with `key` and re-sorts; returns its new index. If another key already
    // has key.time nothing changes and the old index is returned. -1 for an invalid index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    float Evaluate(float time) const;

    // Sets key `index`'s in/out tangents to a blend of the slopes to its neighbours:
    // weight 0 averages them, 1 uses only the left slope, -1 only the right slope.
    // End keys take the slope to their only neighbour.
    void SmoothTangents(int index, float weight);

    // Straight line: both tangents are the slope. timeStart == timeEnd gives a single key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends (smooth step shape).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve& o) const { return keys_ == o.keys_; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
