#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera. Sounds are panned and attenuated from the most
// recently enabled listener.
class AudioListener : public Behaviour {
  public:
    // The master volume of everything heard, 0..1.
    static float volume() { return volume_; }
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline float volume_ = 1.0f;
};

}  // namespace engine
