/*
 * Converts curves and gradients to and from JSON through the JsonAdapter specialisations. Writing
 * builds a fresh object and sends the key lists through WriteKeys. Reading gathers the keys in
 * plain vectors through ReadKeys and hands them over in one SetKeys call, so the target's keys
 * stay as they were until a whole list has been dealt with.
 */
#include "game/data/CurveJson.h"

#include <algorithm>

namespace engine {

namespace {

// Reads the key list `name` of `in` when present; true when it was read. Keys out of time order are
// reported (the curve or gradient sorts them).
template <class Key>
bool ReadKeys(const Json& in, const char* name, std::vector<Key>& keys, ReadContext& context) {
    const auto it = in.find(name);
    // An absent list gives false without a warning; the callers treat it as "keep what is there".
    if (it == in.end()) return false;
    auto scope = context.Field(name);
    if (!ReadJsonValue(*it, keys, context)) return false;
    // The comparison is strict, so equal times count as ordered: 0, 5, 5 passes here while 0, 5, 3
    // warns.
    const bool ordered =
        std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (!ordered) context.Warn("has keys out of time order; they were sorted");
    return true;
}

template <class Keys>
void WriteKeys(Json& out, const char* name, const Keys& keys) {
    auto scope = detail::WritePath().Field(name);
    WriteJsonValue(out[name], keys);
}

}  // namespace

void JsonAdapter<AnimationCurve>::Write(Json& out, const AnimationCurve& curve) {
    out = Json::object();
    WriteKeys(out, "keys", curve.keys());
}

bool JsonAdapter<AnimationCurve>::Read(const Json& in, AnimationCurve& curve, ReadContext& context) {
    if (!in.is_object()) {
        context.WrongType("an object with \"keys\"");
        return false;
    }
    std::vector<Keyframe> keys;
    // Returning before SetKeys leaves the curve's present keys in place.
    if (!ReadKeys(in, "keys", keys, context)) return true;
    curve.SetKeys(keys);
    // Dropped keys show up as a difference in count: times 0, 5, 5 are three keys read, but the
    // curve then holds two.
    if (curve.length() != static_cast<int>(keys.size())) {
        auto scope = context.Field("keys");
        context.Warn("has keys of equal time; the later ones were dropped");
    }
    return true;
}

void JsonAdapter<Gradient>::Write(Json& out, const Gradient& gradient) {
    out = Json::object();
    WriteJsonValue(out["mode"], gradient.mode);
    WriteKeys(out, "colorKeys", gradient.colorKeys());
    WriteKeys(out, "alphaKeys", gradient.alphaKeys());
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
    // SetKeys takes both lists at once, so each starts from the gradient's present keys; a file
    // with just one of them keeps the other.
    std::vector<GradientColorKey> colorKeys = gradient.colorKeys();
    std::vector<GradientAlphaKey> alphaKeys = gradient.alphaKeys();
    ReadKeys(in, "colorKeys", colorKeys, context);
    ReadKeys(in, "alphaKeys", alphaKeys, context);
    gradient.SetKeys(colorKeys, alphaKeys);
    return true;
}

}  // namespace engine
