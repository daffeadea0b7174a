#pragma once

// Internal to the audio module: the OpenAL device, its context and the pool of voices.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// What a voice should sound like this frame.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    Vector3 position;       // relative to the listener, in OpenAL's axes (x right, y up, -z ahead)
    bool spatial = false;   // panned by position; otherwise played straight to the speakers
    float highGain = 1.0f;  // high-shelf gain of the low-pass; 1 leaves the sound open
};

// One OpenAL source, lent to an AudioSource (or a one-shot) while it sounds.
struct AudioVoice {
    ALuint source = 0;
    ALuint filter = 0;  // 0 without EFX
    VoiceParams applied;
    bool fresh = true;  // nothing applied yet
};

class AudioDevice {
  public:
    enum class Kind { Default, Loopback };

    static AudioDevice& Get();

    // Opens the device and its context; on failure `error` says why.
    bool Open(Kind kind, int loopbackFrequency, std::string& error);
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    bool isLoopback() const { return kind_ == Kind::Loopback; }
    // False once the device was unplugged or failed.
    bool connected() const;
    bool hasEfx() const { return efx_; }
    int frequency() const { return frequency_; }
    int channels() const { return 2; }
    // Bumped on every open: buffers made for an earlier device are stale.
    uint64_t generation() const { return generation_; }

    // A free voice, or null when OpenAL has no more sources to give.
    AudioVoice* AcquireVoice();
    // Stops the voice and takes it back.
    void ReleaseVoice(AudioVoice* voice);
    int voicesInUse() const { return inUse_; }
    void Apply(AudioVoice& voice, const VoiceParams& params);

    // Loopback only: mixes `frames` stereo float frames into `out`.
    void Render(float* out, int frames);

  private:
    void LoadEfx();

    Kind kind_ = Kind::Default;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool efx_ = false;
    int frequency_ = 0;
    uint64_t generation_ = 0;
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    std::vector<AudioVoice*> free_;
    int inUse_ = 0;
    bool outOfSources_ = false;

    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    LPALGENFILTERS genFilters_ = nullptr;
    LPALDELETEFILTERS deleteFilters_ = nullptr;
    LPALFILTERI filteri_ = nullptr;
    LPALFILTERF filterf_ = nullptr;
};

}  // namespace engine
