#pragma once

#include "engine/core/Core.h"

namespace game {

class Trailer;

// The trailer's own sounds as the trailer calls them: the presentation puts the component on every
// trailer model and the trailer finds it at set-up. A trailer without one is silent and otherwise
// the same.
class TrailerSounds : public engine::Behaviour {
  public:
    // Change of a wheel's ground force in one physics step that bangs the suspension, N.
    float bumpMetalSoundMinForce = 80000.0f;

    virtual void Init(Trailer& trailer) = 0;
    // `force` is the wheel's new ground force, N.
    virtual void PlayBumpMetalSound(float force, float treshold) = 0;
    virtual void PlayHookingSound() = 0;
    // One turn of the landing-leg crank.
    virtual void PlayLegsSound() = 0;
};

}  // namespace game
