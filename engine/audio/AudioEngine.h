#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;
class AudioListener;

enum class AudioOutput {
    Device,    // the system's default device
    Loopback,  // OpenAL Soft's loopback device: nothing reaches a sound card; mixed on request
    Silent,    // no OpenAL at all
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Device;
    int frequency = 48000;  // of the loopback device
    // Loopback: mix the frame's duration every frame (and throw it away), so that sounds play out at the
    // game clock's pace in headless runs. Off when tests take the samples themselves.
    bool renderEachFrame = false;
};

// The audio output, opened on first use. A device that is missing or fails leaves the game running
// silently with one warning; sources then keep their state (playing, time) as if heard. Without a
// call to Configure the output comes from the environment variable HV_AUDIO_OUTPUT ("device",
// "loopback" or "silent"; "device" when unset).
class AudioEngine {
  public:
    // Closes an open output; playing sources continue silently until played again.
    static void Configure(const AudioSettings& settings);
    static const AudioSettings& settings();
    // Opens the output if not yet tried; true when sound is being mixed.
    static bool isAvailable();
    static bool lowPassSupported();
    static int outputFrequency();
    // OpenAL voices in use by sources and one-shots.
    static int activeVoices();

    // Loopback only: mixes the next `frames` frames and returns them interleaved (stereo float).
    static std::vector<float> RenderLoopback(int frames);

    // Once per frame (a Render hook): follows the listener and the sources, ends finished sounds.
    static void Update();
    // Closes the output (sources go silent); the next use opens it again.
    static void Shutdown();
    // Shutdown, and the configuration forgotten: the next use reads the environment again.
    static void Reset();
    // The Render hook that calls Update; engine::RegisterModules adds it.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();

    // Where sounds are heard from: the most recently enabled AudioListener, else the origin.
    struct ListenerPose {
        Vector3 position;
        Quaternion inverseRotation = Quaternion::identity();
    };
    static ListenerPose listenerPose();

    // Kept by the components themselves.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void Register(AudioListener* listener);
    static void Unregister(AudioListener* listener);
};

}  // namespace engine
