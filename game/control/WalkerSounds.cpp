/*
 * Makes each sound in code as a mono clip by calling Burst with its own seed, length, decay,
 * filter, tone and gain. The seeds are fixed, so repeated calls give the same samples in new
 * clips.
 */
#include "game/control/WalkerSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace game {

namespace {

// Tones have to stay below half this rate, 11025 Hz, to keep their pitch; the highest used is
// 2400.
constexpr int kRate = 22050;  // Hz

// Filtered noise under an exponential decay: a crunch of gravel, a thump, a click.
std::shared_ptr<engine::AudioClip> Burst(const std::string& name, uint32_t seed, float seconds, float decay,
                                         float smoothing, float tone, float gain) {
    engine::RandomGenerator random(static_cast<int>(seed));
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    float low = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A one-pole low-pass: the value moves towards new noise by the share smoothing, so 0.9
        // stays a bright hiss and 0.08 becomes a dull rumble.
        low += (random.Range(-1.0f, 1.0f) - low) * smoothing;
        const float body = tone > 0.0f ? std::sin(2.0f * 3.14159265f * tone * t) * 0.6f : 0.0f;
        // decay is per second: at 28, a step of 0.18 s has faded to about 0.6 percent by its end,
        // so the cut is not heard.
        samples[static_cast<size_t>(i)] = (low + body) * gain * std::exp(-t * decay);
    }
    return engine::AudioClip::FromSamples(name, samples, 1, kRate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> WalkerSounds::FootstepLeft() {
    return Burst("walker_step_left", 11, 0.18f, 28.0f, 0.35f, 0.0f, 0.9f);
}

std::shared_ptr<engine::AudioClip> WalkerSounds::FootstepRight() {
    return Burst("walker_step_right", 12, 0.18f, 30.0f, 0.3f, 0.0f, 0.9f);
}

std::shared_ptr<engine::AudioClip> WalkerSounds::JumpStart() {
    return Burst("walker_jump_start", 13, 0.15f, 25.0f, 0.2f, 0.0f, 0.6f);
}

std::shared_ptr<engine::AudioClip> WalkerSounds::JumpEnd() {
    return Burst("walker_jump_end", 14, 0.3f, 16.0f, 0.08f, 70.0f, 1.0f);
}

std::shared_ptr<engine::AudioClip> WalkerSounds::LanternOn() {
    return Burst("walker_lantern_on", 15, 0.05f, 120.0f, 0.9f, 2400.0f, 0.7f);
}

std::shared_ptr<engine::AudioClip> WalkerSounds::LanternOff() {
    return Burst("walker_lantern_off", 16, 0.05f, 140.0f, 0.9f, 1700.0f, 0.7f);
}

}  // namespace game
