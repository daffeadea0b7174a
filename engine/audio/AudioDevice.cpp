/*
 * Opens an OpenAL device, either the default output or a loopback one rendered on request, and
 * hands out its sources as pooled voices. Open sets up the context, then the filter functions,
 * then raises the generation number by which clips tell whether their buffer belongs to this
 * device. AcquireVoice creates or reuses a voice, Apply sends it the settings that changed, and
 * ReleaseVoice puts it back on the free list. The voices belong to voices_ until Close, so no
 * voice pointer may be used after that.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// OpenAL sources beyond this many are not asked for: the mixer's cost grows with every voice.
constexpr int kMaxVoices = 255;
// Mixer groups can boost up to +20 dB; OpenAL clamps source gain to AL_MAX_GAIN.
constexpr float kMaxGain = 16.0f;

bool Differs(float a, float b) {
    return std::fabs(a - b) > 1e-6f;
}

}  // namespace

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::Open(Kind kind, int loopbackFrequency, std::string& error) {
    // Voices, context and device of an earlier Open must go first, since the members below are
    // overwritten.
    Close();
    kind_ = kind;
    std::vector<ALCint> attributes;
    if (kind == Kind::Loopback) {
        // Looked up with a null device because these functions are needed before there is one to
        // ask.
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        renderSamples_ =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !formatSupported || !renderSamples_) {
            error = "OpenAL has no loopback device";
            return false;
        }
        device_ = openLoopback(nullptr);
        // An unsupported format ends as a null device, so the shared check below reports it.
        if (device_ && !formatSupported(device_, loopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
        // Exact samples for tests: no limiter, no HRTF.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      loopbackFrequency,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE};
    } else {
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) {
        error = kind == Kind::Loopback ? "the loopback device does not open" : "no audio device opens";
        return false;
    }
    // The list is name and value pairs ended by a zero; for normal output it is the zero alone,
    // which asks for defaults.
    attributes.push_back(0);
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "the audio device refuses a context";
        Close();
        return false;
    }
    // The device may run at another rate than requested, so the real one is read back.
    ALCint freq = loopbackFrequency;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &freq);
    frequency_ = freq;
    // Distance roll-off is computed by the engine, so OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    LoadEfx();
    // Raised only once the device is usable. A clip holding an earlier number makes a new buffer
    // instead of using an id from the closed device.
    ++generation_;
    outOfSources_ = false;
    alGetError();
    return true;
}

// Needs the context to be current, as alGetProcAddress is an OpenAL call.
void AudioDevice::LoadEfx() {
    efx_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_TRUE;
    if (!efx_) return;
    genFilters_ = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    deleteFilters_ = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    filteri_ = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    filterf_ = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    // True only with all four functions, so other code tests this flag alone before using filters.
    efx_ = genFilters_ && deleteFilters_ && filteri_ && filterf_;
}

void AudioDevice::Close() {
    if (context_) {
        // Sources are deleted while their context is still current, and each filter is detached
        // before it is deleted. The device closes last, after its context.
        for (auto& v : voices_) {
            alSourceStop(v->source);
            alSourcei(v->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            alSourcei(v->source, AL_BUFFER, 0);
            alDeleteSources(1, &v->source);
            if (v->filter) deleteFilters_(1, &v->filter);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    voices_.clear();
    free_.clear();
    inUse_ = 0;
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
    efx_ = false;
}

bool AudioDevice::connected() const {
    if (!device_) return false;
    // Without the extension a lost device cannot be noticed, so an open one counts as connected.
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect") != ALC_TRUE) return true;
    ALCint on = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &on);
    return on == ALC_TRUE;
}

AudioVoice* AudioDevice::AcquireVoice() {
    if (!context_) return nullptr;
    if (free_.empty()) {
        // After one refusal no further source is requested until the next Open; released voices
        // are still reused.
        if (outOfSources_ || static_cast<int>(voices_.size()) >= kMaxVoices) return nullptr;
        auto v = std::make_unique<AudioVoice>();
        alGetError();
        alGenSources(1, &v->source);
        if (alGetError() != AL_NO_ERROR) {
            outOfSources_ = true;
            Log::Warningf("[Audio] OpenAL gives no more than {} voices; further sounds stay silent",
                          voices_.size());
            return nullptr;
        }
        // Positions are relative to the listener, so Apply expects them already converted.
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v->source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(v->source, AL_MAX_GAIN, kMaxGain);
        if (efx_) {
            genFilters_(1, &v->filter);
            filteri_(v->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            if (alGetError() != AL_NO_ERROR) v->filter = 0;
        }
        free_.push_back(v.get());
        voices_.push_back(std::move(v));
    }
    AudioVoice* v = free_.back();
    free_.pop_back();
    // A reused source still has its last sound's settings; this makes the next Apply send them
    // all.
    v->fresh = true;
    ++inUse_;
    return v;
}

// Expects a voice that is in use, since it goes straight onto the free list. Gain, pitch and
// position are left as they are because AcquireVoice marks the voice fresh.
void AudioDevice::ReleaseVoice(AudioVoice* voice) {
    if (!voice || !context_) return;
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, 0);
    alSourcei(voice->source, AL_LOOPING, AL_FALSE);
    alSourcef(voice->source, AL_SEC_OFFSET, 0.0f);
    free_.push_back(voice);
    --inUse_;
}

void AudioDevice::Apply(AudioVoice& v, const VoiceParams& p) {
    // Refers to the settings sent last, so `applied` is overwritten only after every comparison.
    const VoiceParams& a = v.applied;
    if (v.fresh || Differs(a.gain, p.gain)) alSourcef(v.source, AL_GAIN, p.gain);
    if (v.fresh || Differs(a.pitch, p.pitch)) alSourcef(v.source, AL_PITCH, p.pitch);
    if (v.fresh || a.position != p.position)
        alSource3f(v.source, AL_POSITION, p.position.x, p.position.y, p.position.z);
    if (v.fresh || a.spatial != p.spatial) {
        // AL_AUTO_SOFT pans mono sounds and leaves stereo ones as they are.
        alSourcei(v.source, AL_SOURCE_SPATIALIZE_SOFT, p.spatial ? AL_AUTO_SOFT : AL_FALSE);
    }
    // A voice without a filter skips this and plays with its highs intact.
    if (v.filter && (v.fresh || Differs(a.highGain, p.highGain))) {
        // The filter's settings are copied into the source when attached, so attach it again.
        if (p.highGain < 0.999f) {
            // Only the highs are lowered: a highGain of 0.5 halves them, while 1.0 takes the
            // branch below and removes the filter.
            filterf_(v.filter, AL_LOWPASS_GAIN, 1.0f);
            filterf_(v.filter, AL_LOWPASS_GAINHF, p.highGain);
            alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
        } else {
            alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        }
    }
    v.applied = p;
    v.fresh = false;
}

void AudioDevice::Render(float* out, int frames) {
    if (!device_ || !renderSamples_ || kind_ != Kind::Loopback || frames <= 0) return;
    // The context is stereo float, so `out` needs two floats per frame: 512 frames fill 1024.
    renderSamples_(device_, out, frames);
}

}  // namespace engine
