#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

struct AudioVoice;
struct VoiceParams;

enum class AudioRolloffMode {
    Logarithmic,  // full volume within minDistance, then minDistance / distance, constant beyond maxDistance
    Linear,       // full volume within minDistance, falling linearly to silence at maxDistance
    Custom,       // the custom curve: gain against distance / maxDistance (0..1)
};

// Plays a clip from its object's position. Volume, pitch, roll-off and the output group's gain and
// low-pass are applied every frame; spatialBlend 0 plays straight to the speakers, 1 fully
// positioned. Disabling the component stops it.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0..10: playback speed, 2 is an octave up
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // Plays when the component is enabled and has a clip.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0..1

    float minDistance() const { return minDistance_; }
    void SetMinDistance(float metres);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float metres);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    const AnimationCurve& customRolloffCurve() const { return customRolloff_; }
    void SetCustomRolloffCurve(AnimationCurve curve) { customRolloff_ = std::move(curve); }
    // The distance gain at `distance` metres under the current roll-off settings.
    float DistanceGain(float distance) const;

    // The mixer group that carries this source; none plays at the listener's volume only.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { group_ = std::move(group); }
    // Per-source effects are not mixed by this engine, so these only keep the setting; the output
    // group's volume and low-pass apply regardless.
    bool bypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool on) { bypassEffects_ = on; }
    bool bypassListenerEffects() const { return bypassListenerEffects_; }
    void SetBypassListenerEffects(bool on) { bypassListenerEffects_ = on; }
    bool bypassReverbZones() const { return bypassReverbZones_; }
    void SetBypassReverbZones(bool on) { bypassReverbZones_ = on; }

    // Starts the clip from the start (or from the time set while stopped), restarting if playing.
    void Play();
    // Starts after `delay` seconds of real time; isPlaying is true while it waits.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on a voice of its own, mixed like this source and scaled by `volumeScale`;
    // it does not touch the source's own clip or state. Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip. Set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio engine every frame.
    void UpdatePlayback(const AudioEngine::ListenerPose& listener, float realDeltaTime);
    // Called by the audio engine when the output goes away: the source goes on silently.
    void DropVoices();

  private:
    enum class State { Stopped, Scheduled, Playing, Paused };
    struct OneShot {
        AudioVoice* voice;
        std::shared_ptr<AudioClip> clip;
        float scale;
    };

    VoiceParams ComputeParams(const AudioEngine::ListenerPose& listener, float scale) const;
    AudioVoice* StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, float offset, float scale);
    void StartPlayback(float offset);
    void ReleaseVoice();
    void StopOneShots();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    AnimationCurve customRolloff_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;

    State state_ = State::Stopped;
    AudioVoice* voice_ = nullptr;  // null while silent (no output, no free voice)
    float startOffset_ = 0.0f;     // where the next start begins
    float silentTime_ = 0.0f;      // the position kept while playing without a voice
    double scheduledAt_ = 0.0;     // real time of a delayed start
    bool registered_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
