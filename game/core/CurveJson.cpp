/*
 * Converts animation curves and gradients to and from JSON objects. Both readers reject anything
 * but an object and keep the present values for absent members. An unreadable key list makes the
 * curve's Read fail before the curve is touched, while the gradient's Read ignores the results of
 * its member reads and still returns true.
 */
#include "game/core/CurveJson.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key>
bool InTimeOrder(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void JsonAdapter<AnimationCurve>::Write(Json& out, const AnimationCurve& curve) {
    out = Json::object();
    auto scope = detail::WritePath().Field("keys");
    WriteJsonValue(out["keys"], curve.keys());
}

bool JsonAdapter<AnimationCurve>::Read(const Json& in, AnimationCurve& curve, ReadContext& context) {
    if (!in.is_object()) {
        context.WrongType("an object with \"keys\"");
        return false;
    }
    const auto it = in.find("keys");
    if (it == in.end()) return true;
    auto scope = context.Field("keys");
    std::vector<Keyframe> keys;
    if (!ReadJsonValue(*it, keys, context)) return false;
    if (!InTimeOrder(keys)) context.Warn("has keys out of time order; they were sorted");
    curve.SetKeys(keys);
    // Dropped keys show only as a difference in count: times 0, 1, 1 are three keys read but leave
    // a curve of length 2.
    if (curve.length() != static_cast<int>(keys.size()))
        context.Warn("has keys of equal time; the later ones were dropped");
    return true;
}

void JsonAdapter<Gradient>::Write(Json& out, const Gradient& gradient) {
    out = Json::object();
    WriteJsonValue(out["mode"], gradient.mode);
    {
        // The braces end this scope before the one for alphaKeys opens, so that the second name is
        // not nested under the first.
        auto scope = detail::WritePath().Field("colorKeys");
        WriteJsonValue(out["colorKeys"], gradient.colorKeys());
    }
    auto scope = detail::WritePath().Field("alphaKeys");
    WriteJsonValue(out["alphaKeys"], gradient.alphaKeys());
}

bool JsonAdapter<Gradient>::Read(const Json& in, Gradient& gradient, ReadContext& context) {
    if (!in.is_object()) {
        context.WrongType("an object");
        return false;
    }
    if (const auto it = in.find("mode"); it != in.end()) {
        auto scope = context.Field("mode");
        ReadJsonValue(*it, gradient.mode, context);
    }
    // SetKeys takes both lists together, so starting from the present keys lets a record that
    // gives only one list keep the other.
    std::vector<GradientColorKey> colorKeys = gradient.colorKeys();
    std::vector<GradientAlphaKey> alphaKeys = gradient.alphaKeys();
    if (const auto it = in.find("colorKeys"); it != in.end()) {
        auto scope = context.Field("colorKeys");
        ReadJsonValue(*it, colorKeys, context);
        if (!InTimeOrder(colorKeys)) context.Warn("has keys out of time order; they were sorted");
    }
    if (const auto it = in.find("alphaKeys"); it != in.end()) {
        auto scope = context.Field("alphaKeys");
        ReadJsonValue(*it, alphaKeys, context);
        if (!InTimeOrder(alphaKeys)) context.Warn("has keys out of time order; they were sorted");
    }
    gradient.SetKeys(colorKeys, alphaKeys);
    return true;
}

}  // namespace engine
