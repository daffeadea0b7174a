#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "game/trailer/TrailerSounds.h"

namespace game {

// The semi-trailer as it is heard: its tyres slipping on four grounds (mixed every physics step like
// the truck's, with the trailer's own settings), the metal bang of a hard hit in its suspension, the
// coupling clunk and the landing legs' crank. The lift axle's pump is the truck's.
//
// Units: volumes 0..1, speeds km/h, forces N.
class TrailerSound : public TrailerSounds {
  public:
    static constexpr float kFullBangForce = 160000.0f;  // N of a bang at full volume

    engine::Ref<Trailer> trailer;
    engine::Ref<engine::AudioSource> bumpMetalAS, hookingAS;
    float hookingVol = 1.0f;
    engine::Ref<engine::AudioSource> slipTyreAsphalt, slipTyreBanquina, slipTyreTerreno, slipTyreSoloLlanta;
    float minSlipTrigger = 0.25f, maxSlipTrigger = 1.0f;
    float minSpeedMultiplierSlipTrigger = 10.0f, maxSpeedMultiplierSlipTrigger = 80.0f;  // km/h
    float maxMultiplierBySpeed = 2.0f;
    engine::Ref<engine::AudioSource> legsAS;
    float legsVol = 0.5f;
    bool isDebuggedProcessAudio = false;

    // Whether the legs may be heard now: false while the end-of-job or the tow screen is up. The HUD
    // fills it; with nothing there the legs stay silent.
    static inline std::function<bool()> legsMayBeHeard;

    void Init(Trailer& t) override;
    void PlayBumpMetalSound(float force, float treshold) override;
    void PlayHookingSound() override;
    void PlayLegsSound() override;
    void FixedUpdate() override;
    void ProcessAudio();

  private:
    engine::AudioSource* Source(const char* child);
};

}  // namespace game
