#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Decoded sound data (16-bit, one or two channels), shared by the sources that play it. Files are
// decoded with libsndfile (WAV, OGG, FLAC, ...); a file that cannot be read gives an empty clip in
// state Failed, which plays as silence.
class AudioClip : public Object {
  public:
    ~AudioClip() override;

    // The clip's name is the file name without its folder and extension. On failure the message goes
    // to `error` when given, otherwise to the log.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    // Starts decoding the file at `path` on a thread of its own; the next `Load` of that path takes
    // its samples (waiting for the rest if need be). A level's start so decodes the songs while it
    // builds the map, instead of before it shows.
    static void DecodeAhead(const std::string& path);
    // Interleaved samples in -1..1; frames = samples.size() / channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                  int channels, int frequency);

    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f;
    }
    // Frames (samples per channel).
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    AudioDataLoadState loadState() const { return loadState_; }
    bool empty() const { return samples_ == 0; }

    // Copies interleaved samples from frame `offsetFrames` into `out`; false when out of range.
    bool GetData(std::span<float> out, int offsetFrames) const;

    // The OpenAL buffer for the open device, made on first use; 0 without a device or samples.
    unsigned buffer() const;

    // Makes the asset catalogue decode its "audio" kind into clips (done when the program starts; a
    // broken file loads as failed with an empty clip).
    static void RegisterAssetLoader();

  private:
    AudioClip() = default;

    std::vector<int16_t> data_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferGeneration_ = 0;
};

}  // namespace engine
