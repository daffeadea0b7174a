/*
 * Holds a tree of volume and low-pass groups, and builds it from JSON. Each group stores its own
 * settings together with the linear gains derived from them; the effective values are multiplied
 * up the parent chain when asked for, so a change to a parent reaches its children without any
 * notification. AudioMixer owns the groups in creation order with the master first, and maps
 * exposed names to one setting of one group. Load reads a file and passes it to FromJson, which
 * adds groups before it exposes parameters.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// OpenAL's low-pass is a high shelf centred on 5 kHz and fully down an octave above; its floor is set
// to what a second-order low-pass lets through there.
constexpr float kShelfFloorHz = 10000.0f;

// A group counts as under itself, so a match is included along with its descendants.
bool IsUnder(const AudioMixerGroup* group, const AudioMixerGroup* ancestor) {
    for (const AudioMixerGroup* g = group; g; g = g->parent().get()) {
        if (g == ancestor) return true;
    }
    return false;
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// NaN leaves the group unchanged. The linear gain is computed here once, so effectiveGain
// multiplies stored values instead of calling pow for each source.
void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    volumeDb_ = std::clamp(db, kSilentDb, kMaxDb);
    gain_ = DbToGain(volumeDb_);
}

void AudioMixerGroup::SetCutoffHz(float hz) {
    if (std::isnan(hz)) return;
    cutoffHz_ = std::clamp(hz, kMinCutoffHz, kOpenCutoffHz);
    highGain_ = CutoffToHighGain(cutoffHz_);
}

float AudioMixerGroup::effectiveGain() const {
    float gain = 1.0f;
    // Parents are fixed at construction, so the walk ends at a group without one. A group at -6 dB
    // under a master at -20 dB gives about 0.501 * 0.1 = 0.05.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= g->gain_;
    return gain;
}

float AudioMixerGroup::effectiveHighGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= g->highGain_;
    return gain;
}

float AudioMixerGroup::DbToGain(float db) {
    // The formula would give 0.0001 at -80 dB; an exact zero silences the whole branch below.
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::CutoffToHighGain(float hz) {
    if (hz >= kOpenCutoffHz) return 1.0f;
    const float ratio = kShelfFloorHz / std::max(hz, kMinCutoffHz);
    // The response of a second-order Butterworth low-pass at 10 kHz: a cutoff of 10000 has ratio 1
    // and gives 0.707, a cutoff of 5000 has ratio 2 and gives 1 / sqrt(17), about 0.243.
    return 1.0f / std::sqrt(1.0f + ratio * ratio * ratio * ratio);
}

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    // A parent from another mixer is replaced by the master too, which keeps every group in
    // groups_ on a path to this mixer's root.
    if (!parent || std::find(groups_.begin(), groups_.end(), parent) == groups_.end()) parent = master();
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent));
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<const AudioMixerGroup*> matched;
    for (const auto& g : groups_) {
        const std::string p = g->path();
        // The character before the match must be a slash: "Engine" finds "Master/Engine" but not
        // "Master/BigEngine". The size test keeps that index in range.
        if (p == subPath ||
            (p.size() > subPath.size() && p.ends_with(subPath) && p[p.size() - subPath.size() - 1] == '/')) {
            matched.push_back(g.get());
        }
    }
    std::vector<std::shared_ptr<AudioMixerGroup>> result;
    // Walking groups_ again keeps creation order and lists a group once even when both it and an
    // ancestor matched.
    for (const auto& g : groups_) {
        if (std::any_of(matched.begin(), matched.end(),
                        [&](const AudioMixerGroup* m) { return IsUnder(g.get(), m); })) {
            result.push_back(g);
        }
    }
    return result;
}

bool AudioMixer::ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group,
                                 ParameterKind kind) {
    if (!group || parameters_.contains(name)) return false;
    // Whatever the group holds at this moment becomes the value ClearFloat restores, so FromJson
    // applies volumes and cutoffs before exposing anything.
    const float initial = kind == ParameterKind::Volume ? group->volumeDb() : group->cutoffHz();
    parameters_.emplace(std::move(name), Parameter{std::move(group), kind, initial});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    Parameter& p = it->second;
    // The setters clamp, so GetFloat may return a different number: a volume set to 50 reads back
    // as 20.
    p.kind == ParameterKind::Volume ? p.group->SetVolumeDb(value) : p.group->SetCutoffHz(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    const Parameter& p = it->second;
    value = p.kind == ParameterKind::Volume ? p.group->volumeDb() : p.group->cutoffHz();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    return it != parameters_.end() && SetFloat(name, it->second.initial);
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& d, std::string* error) {
    auto mixer =
        std::make_shared<AudioMixer>(d.is_object() ? d.value("name", std::string("Mixer")) : "Mixer");
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return mixer;
    };
    if (!d.is_object()) return fail("a mixer is described by an object");
    auto findGroup = [&](const std::string& name) -> std::shared_ptr<AudioMixerGroup> {
        for (const auto& g : mixer->groups_) {
            if (g->name() == name) return g;
        }
        return nullptr;
    };
    try {
        const auto groups = d.value("groups", nlohmann::json::array());
        for (size_t i = 0; i < groups.size(); ++i) {
            const auto& g = groups[i];
            const std::string name = g.at("name").get<std::string>();
            std::shared_ptr<AudioMixerGroup> group = name == "Master" ? mixer->master() : nullptr;
            if (!group) {
                // Looks among the groups already added, so a parent must come before its children
                // in the array; with repeated names the first one wins.
                auto parent = findGroup(g.value("parent", std::string("Master")));
                if (!parent) return fail("group \"" + name + "\": unknown parent");
                group = mixer->AddGroup(name, parent);
            }
            group->SetVolumeDb(g.value("volume", 0.0f));
            group->SetCutoffHz(g.value("cutoff", AudioMixerGroup::kOpenCutoffHz));
        }
        const auto exposed = d.value("exposed", nlohmann::json::array());
        for (size_t i = 0; i < exposed.size(); ++i) {
            const auto& e = exposed[i];
            const std::string name = e.at("name").get<std::string>();
            auto group = findGroup(e.at("group").get<std::string>());
            if (!group) return fail("parameter \"" + name + "\": unknown group");
            const std::string kind = e.value("kind", std::string("volume"));
            if (kind != "volume" && kind != "cutoff") return fail("parameter \"" + name + "\": unknown kind");
            if (!mixer->ExposeParameter(name, group,
                                        kind == "volume" ? ParameterKind::Volume : ParameterKind::Cutoff)) {
                return fail("parameter \"" + name + "\" is exposed twice");
            }
        }
    } catch (const std::exception& ex) {
        return fail(ex.what());
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // With exceptions off, bad JSON yields a discarded value, and so does the empty text left by a
    // file that did not open.
    if (!in || json.is_discarded()) {
        Log::Errorf("[AudioMixer] Cannot read \"{}\"; using a mixer with only its master group", path);
        return std::make_shared<AudioMixer>();
    }
    std::string error;
    auto mixer = FromJson(json, &error);
    if (!error.empty()) {
        Log::Errorf("[AudioMixer] \"{}\": {}; using a mixer with only its master group", path, error);
        // The partly filled mixer is dropped and just its name is kept.
        return std::make_shared<AudioMixer>(mixer->name());
    }
    return mixer;
}

}  // namespace engine
