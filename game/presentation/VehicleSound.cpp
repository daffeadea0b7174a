#include "game/presentation/VehicleSound.h"

#include "engine/audio/AudioClip.h"

#include "game/truck/Vehicle.h"

namespace game {

namespace {

// A starter run of the generated start sound, for engines without their own clip.
constexpr float kDefaultStartLength = 2.2f;
constexpr float kDefaultWeakStartLength = 1.6f;

}  // namespace

void VehicleSound::Init(Vehicle& vehicle) {
    vehicle_ = &vehicle;
}

void VehicleSound::PlayStartEngineSound(int kind) {
    float length = kind == 0 ? kDefaultStartLength : kDefaultWeakStartLength;
    const EngineSpecs* specs = vehicle_ ? vehicle_->engine.specs : nullptr;
    if (specs && specs->engineSoundSpecs) {
        const StartStopSound& set = specs->engineSoundSpecs->startStopSound;
        const engine::AudioClip* clip = kind == 0 ? set.startClip.clip() : set.lowBatteryStartClip.clip();
        if (clip) length = clip->length();
    }
    startKind_ = kind;
    startEndsAt_ = engine::Time::timeAsDouble() + length;
    lastSound = kind == 0 ? "StartEngine" : "WeakStartEngine";
}

bool VehicleSound::IsStartEngineSoundPlaying(int kind) const {
    return startKind_ == kind && engine::Time::timeAsDouble() < startEndsAt_;
}

}  // namespace game
