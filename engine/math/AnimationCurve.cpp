/*
 * Stores keys in ascending time order and evaluates the curve between them. Insertion goes through
 * AddKey, which keeps times unique and sorted; Evaluate depends on that for its binary searches
 * and for a nonzero segment length. The factory functions only choose keys and tangents, so the
 * shapes they make come from the same Evaluate.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    SetKeys(keys);
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keys_.clear();
    for (const Keyframe& k : keys) AddKey(k);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is both the insertion point and the
    // only place an equal time can be. With keys at 0, 1 and 2, a key at 1.5 goes in at index 2.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Checking for a clash before erasing means the old key isn't lost when the move is refused.
    // The key itself is skipped, so its value or tangents can change while its time stays.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return index;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key with k.time > time; the segment is [it-1, it].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    // Must come before the polynomial, where an infinite tangent would yield infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // For keys (0, 0) and (2, 10) with flat tangents, time 0.5 gives s = 0.25 and h01 = 0.15625,
    // so the result is 1.5625. The dt factors convert slopes per unit of time to slopes per unit
    // of s.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || keys_.size() < 2) return;
    auto slope = [](const Keyframe& a, const Keyframe& b) {
        float dx = b.time - a.time;
        return dx != 0.0f ? (b.value - a.value) / dx : 0.0f;
    };
    size_t i = static_cast<size_t>(index);
    float m;
    if (i == 0)
        m = slope(keys_[0], keys_[1]);
    else if (i == keys_.size() - 1)
        m = slope(keys_[i - 1], keys_[i]);
    else {
        float m1 = slope(keys_[i - 1], keys_[i]);
        float m2 = slope(keys_[i], keys_[i + 1]);
        // With slopes 2 on the left and 4 on the right, weight 0 gives 3 and weight 0.5 gives 0.75
        // * 2 + 0.25 * 4 = 2.5.
        m = (1.0f + weight) * 0.5f * m1 + (1.0f - weight) * 0.5f * m2;
    }
    keys_[i].inTangent = m;
    keys_[i].outTangent = m;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, and AddKey would refuse the second key anyway.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The outward tangents are 0 because Evaluate clamps outside the keys and doesn't read them.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // Equal end values with flat tangents stay constant because h00 + h01 is 1 for any s.
    return EaseInOut(timeStart, value, timeEnd, value);
}

}  // namespace engine
