#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

// The driver's own sounds on foot, synthesised once: a step on gravel for each foot, the push and
// the landing of a jump, and the flashlight's switch going on and off. Each call makes a new clip.
class WalkerSounds {
  public:
    static std::shared_ptr<engine::AudioClip> FootstepLeft();
    static std::shared_ptr<engine::AudioClip> FootstepRight();
    static std::shared_ptr<engine::AudioClip> JumpStart();
    static std::shared_ptr<engine::AudioClip> JumpEnd();
    static std::shared_ptr<engine::AudioClip> LanternOn();
    static std::shared_ptr<engine::AudioClip> LanternOff();
};

}  // namespace game
