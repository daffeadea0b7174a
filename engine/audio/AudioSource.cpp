/*
 * Plays one main clip and a number of overlapping one-shots through voices borrowed from
 * AudioDevice. state_ says what the main clip is doing, while voice_ may be null even when it is
 * Playing: the position then advances in silentTime_ instead of being read from OpenAL. The play
 * calls lead to StartVoice, and UpdatePlayback, called by AudioEngine each update, starts
 * scheduled clips, refreshes gain, pitch and position, and returns finished voices. startOffset_
 * holds a position set while the clip is neither playing nor paused, and the next start uses it
 * up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 10.0f;

// NaN would pass through std::clamp, so the setters hand in the current value as the fallback and
// stay unchanged.
float Clamped(float value, float lo, float hi, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

bool VoicePlaying(const AudioVoice* voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Not the opposite of VoicePlaying: a paused voice is neither, and must not be taken for a
// finished one.
bool VoiceStopped(const AudioVoice* voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

float VoiceOffset(const AudioVoice* voice) {
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace

AudioSource::~AudioSource() {
    ReleaseVoice();
    StopOneShots();
    if (registered_) AudioEngine::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0.0f, 1.0f, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, 0.0f, kMaxPitch, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) alSourcei(voice_->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamped(blend, 0.0f, 1.0f, spatialBlend_);
}

void AudioSource::SetMinDistance(float metres) {
    minDistance_ = Clamped(metres, 0.0f, 1e9f, minDistance_);
}

void AudioSource::SetMaxDistance(float metres) {
    maxDistance_ = Clamped(metres, 0.0f, 1e9f, maxDistance_);
}

float AudioSource::DistanceGain(float distance) const {
    const float d = std::max(distance, 0.0f);
    switch (rolloffMode_) {
        case AudioRolloffMode::Logarithmic: {
            const float near = std::max(minDistance_, 1e-3f);
            // With distances 1 and 500, 10 m gives 0.1, and from 500 m on the gain holds at 0.002
            // instead of fading to silence.
            return d <= near ? 1.0f : near / std::min(d, std::max(maxDistance_, near));
        }
        case AudioRolloffMode::Linear:
            if (d <= minDistance_) return 1.0f;
            if (maxDistance_ <= minDistance_) return 0.0f;
            // With distances 1 and 11, a sound at 6 m gives 1 - 5 / 10 = 0.5.
            return Mathf::Clamp01(1.0f - (d - minDistance_) / (maxDistance_ - minDistance_));
        case AudioRolloffMode::Custom:
            return Mathf::Clamp01(customRolloff_.Evaluate(maxDistance_ > 0.0f ? d / maxDistance_ : 0.0f));
    }
    return 1.0f;
}

VoiceParams AudioSource::ComputeParams(const AudioEngine::ListenerPose& listener, float scale) const {
    VoiceParams p;
    p.pitch = pitch_;
    // Muting just zeroes the gain; the voice keeps running, so unmuting picks the sound up where
    // it would have been.
    float gain = mute_ ? 0.0f : volume_ * scale * AudioListener::volume();
    if (group_) {
        gain *= group_->effectiveGain();
        p.highGain = group_->effectiveHighGain();
    }
    if (spatialBlend_ > 0.0f) {
        // Listener space (x right, y up, z ahead) turned into OpenAL's, where -z is ahead.
        const Vector3 local = listener.inverseRotation * (transform()->position() - listener.position);
        const float distance = local.magnitude();
        // The blend moves between no attenuation and the full curve: a distance gain of 0.2 at
        // blend 0.5 gives 1 - 0.8 * 0.5 = 0.6.
        gain *= 1.0f + (DistanceGain(distance) - 1.0f) * spatialBlend_;
        p.spatial = true;
        if (distance > 1e-4f) {
            const Vector3 direction(local.x / distance, local.y / distance, -local.z / distance);
            // A partly spatial sound leans toward the centre.
            const Vector3 blended = Vector3(0, 0, -1) * (1.0f - spatialBlend_) + direction * spatialBlend_;
            // The position is a pure direction of length 1, since distance is already in the gain.
            // The check avoids normalizing a zero vector: at blend 0.5 a sound straight behind
            // gives -0.5 + 0.5 = 0.
            if (blended.magnitude() > 1e-4f) p.position = blended.normalized();
        }
    }
    p.gain = gain;
    return p;
}

// Null means no output, no buffer or no free voice; StartPlayback then plays on silently, while
// PlayOneShot drops the sound.
AudioVoice* AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, float offset,
                                    float scale) {
    if (!AudioEngine::isAvailable()) return nullptr;
    const unsigned buffer = clip->buffer();
    if (!buffer) return nullptr;
    AudioDevice& device = AudioDevice::Get();
    AudioVoice* v = device.AcquireVoice();
    if (!v) return nullptr;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Applied before alSourcePlay, so the first samples are not heard with the settings of the
    // voice's previous user.
    device.Apply(*v, ComputeParams(AudioEngine::listenerPose(), scale));
    if (offset > 0.0f) alSourcef(v->source, AL_SEC_OFFSET, offset);
    alSourcePlay(v->source);
    return v;
}

void AudioSource::StartPlayback(float offset) {
    ReleaseVoice();
    startOffset_ = 0.0f;
    if (!clip_ || clip_->empty()) {
        state_ = State::Stopped;
        return;
    }
    offset = std::clamp(offset, 0.0f, clip_->length());
    // A start at the very end leaves a clip that does not loop with nothing to play, so it counts
    // as finished at once.
    if (offset >= clip_->length() && !loop_) {
        state_ = State::Stopped;
        return;
    }
    voice_ = StartVoice(clip_, loop_, offset, 1.0f);
    silentTime_ = offset;
    state_ = State::Playing;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    StartPlayback(startOffset_);
}

void AudioSource::PlayDelayed(float delay) {
    if (!isActiveAndEnabled()) return;
    // Written as a negation so that NaN, like zero and negative delays, plays immediately.
    if (!(delay > 0.0f)) {
        Play();
        return;
    }
    ReleaseVoice();
    if (!clip_ || clip_->empty()) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Scheduled;
    scheduledAt_ = Time::realtimeSinceStartupAsDouble() + delay;
}

void AudioSource::Stop() {
    ReleaseVoice();
    StopOneShots();
    state_ = State::Stopped;
    startOffset_ = 0.0f;
    silentTime_ = 0.0f;
}

void AudioSource::Pause() {
    if (state_ == State::Playing) {
        if (voice_) alSourcePause(voice_->source);
        state_ = State::Paused;
    } else if (state_ == State::Scheduled) {
        // The rest of the delay is forgotten: UnPause finds no voice and starts from this offset
        // right away.
        silentTime_ = startOffset_;
        state_ = State::Paused;
    }
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    if (voice_) {
        alSourcePlay(voice_->source);
        state_ = State::Playing;
    } else {
        // Goes through StartVoice again, so a source that was silent can get a voice on resuming.
        StartPlayback(silentTime_);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->empty() || !isActiveAndEnabled()) return;
    if (AudioVoice* v = StartVoice(clip, false, 0.0f, std::max(volumeScale, 0.0f))) {
        // The entry shares ownership of the clip, so the clip outlives the caller's reference
        // while its buffer is playing.
        oneShots_.push_back({v, std::move(clip), std::max(volumeScale, 0.0f)});
    }
}

bool AudioSource::isPlaying() const {
    switch (state_) {
        case State::Scheduled:
            return true;
        case State::Playing:
            // Asks OpenAL directly, so the answer turns false when the sound ends, even before
            // UpdatePlayback sets state_ to Stopped.
            return !voice_ || VoicePlaying(voice_);
        default:
            return false;
    }
}

float AudioSource::time() const {
    if (state_ == State::Playing || state_ == State::Paused)
        return voice_ ? VoiceOffset(voice_) : silentTime_;
    return startOffset_;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) return;
    const float t = std::clamp(seconds, 0.0f, clip_ ? clip_->length() : 0.0f);
    if (state_ == State::Playing || state_ == State::Paused) {
        if (voice_) {
            alSourcef(voice_->source, AL_SEC_OFFSET, t);
        } else {
            silentTime_ = t;
        }
    } else {
        // Used by the next Play, or by a start already scheduled; Stop resets it to zero.
        startOffset_ = t;
    }
}

void AudioSource::OnEnable() {
    AudioEngine::Register(this);
    registered_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioEngine::Unregister(this);
    registered_ = false;
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::UpdatePlayback(const AudioEngine::ListenerPose& listener, float realDeltaTime) {
    if (state_ == State::Scheduled && Time::realtimeSinceStartupAsDouble() >= scheduledAt_)
        StartPlayback(startOffset_);
    if (state_ == State::Playing) {
        if (voice_) {
            if (VoiceStopped(voice_)) {
                ReleaseVoice();
                state_ = State::Stopped;
            } else {
                AudioDevice::Get().Apply(*voice_, ComputeParams(listener, 1.0f));
            }
        } else {
            // Without a voice the position moves on as if heard, so the game's timing holds.
            silentTime_ += realDeltaTime * pitch_;
            const float length = clip_ ? clip_->length() : 0.0f;
            if (silentTime_ >= length) {
                if (loop_ && length > 0.0f) {
                    // Keeps the overshoot: in a 2 s loop, 1.9 s plus a 0.2 s step goes on at 0.1
                    // s.
                    silentTime_ = std::fmod(silentTime_, length);
                } else {
                    state_ = State::Stopped;
                    silentTime_ = 0.0f;
                }
            }
        }
    }
    // Runs in every state, since one-shots outlast the main clip's end and are not paused with it.
    // The index stays put after an erase because the next shot has moved into that slot.
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& shot = oneShots_[i];
        if (VoiceStopped(shot.voice)) {
            AudioDevice::Get().ReleaseVoice(shot.voice);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AudioDevice::Get().Apply(*shot.voice, ComputeParams(listener, shot.scale));
        ++i;
    }
}

// For a device about to close: the voices are not handed back, and state_ is kept so that a
// playing source continues silently from the saved offset.
void AudioSource::DropVoices() {
    if (voice_) {
        silentTime_ = VoiceOffset(voice_);
        voice_ = nullptr;
    }
    oneShots_.clear();
}

void AudioSource::ReleaseVoice() {
    if (!voice_) return;
    AudioDevice::Get().ReleaseVoice(voice_);
    // Cleared because the device may lend the same voice to another source; a second release would
    // take it away from that one.
    voice_ = nullptr;
}

void AudioSource::StopOneShots() {
    for (OneShot& shot : oneShots_) AudioDevice::Get().ReleaseVoice(shot.voice);
    oneShots_.clear();
}

}  // namespace engine
