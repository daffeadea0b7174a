#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

// One group of a mixer: a volume in dB and a low-pass cutoff in Hz, both applied to every source
// routed to it and to the groups below it (gains multiply down the tree; cutoffs stack).
class AudioMixerGroup {
  public:
    static constexpr float kSilentDb = -80.0f;  // and below: silence
    static constexpr float kMaxDb = 20.0f;
    static constexpr float kOpenCutoffHz = 22000.0f;
    static constexpr float kMinCutoffHz = 10.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // "Master/OutsideCabine/Engine".
    std::string path() const;

    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    float cutoffHz() const { return cutoffHz_; }
    void SetCutoffHz(float hz);

    // The product of this group's and its ancestors' gains (0 when any is at -80 dB).
    float effectiveGain() const;
    // The high-shelf gain the stacked cutoffs give at the shelf's reference frequency (1: open).
    float effectiveHighGain() const;

    static float DbToGain(float db);
    // The high-shelf gain that stands for a second-order low-pass at `hz` (1 from 22 kHz up).
    static float CutoffToHighGain(float hz);

  private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
    float cutoffHz_ = kOpenCutoffHz;
    // Kept with the settings: sources read them every frame.
    float gain_ = 1.0f;
    float highGain_ = 1.0f;
};

// A tree of groups under "Master" and parameters exposed by name: a group's volume (dB, -80..+20) or
// its low-pass cutoff (Hz, 10..22000), set and read by name.
class AudioMixer : public Object {
  public:
    enum class ParameterKind { Volume, Cutoff };

    explicit AudioMixer(std::string name = "Mixer");

    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // Adds a group under `parent` (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    // Groups whose path ends with `subPath` ("Engine", "OutsideCabine/Engine") and the groups below
    // them, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // False when the name is taken.
    bool ExposeParameter(std::string name, std::shared_ptr<AudioMixerGroup> group, ParameterKind kind);
    // False for a name that is not exposed (nothing changes).
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value the mixer was built with.
    bool ClearFloat(std::string_view name);

    // A mixer from its description:
    //   {"name": "Level", "groups": [{"name": "OutsideCabine", "parent": "Master", "volume": 0,
    //    "cutoff": 22000}, ...], "exposed": [{"name": "MasterVol", "group": "Master", "kind": "volume"},
    //    ...]}
    // On an error `error` says what is wrong and the mixer holds what was read before it.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description,
                                                std::string* error = nullptr);
    // A missing or broken file logs an error and gives a mixer with only its master group.
    static std::shared_ptr<AudioMixer> Load(const std::string& path);

  private:
    struct Parameter {
        std::shared_ptr<AudioMixerGroup> group;
        ParameterKind kind;
        float initial;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
