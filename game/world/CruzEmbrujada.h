#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A roadside cross that, after midnight in the rain, cracks and falls in three blows while the
// walker's flashlight flickers. It happens once per drive.
class CruzEmbrujada : public engine::Behaviour {
  public:
    // Seconds between the flashlight's twenty toggles.
    static constexpr float kFlickerWaits[19] = {0.2f, 0.5f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 15.0f,
                                                0.2f, 0.5f, 0.2f, 1.0f, 0.1f, 0.1f, 5.0f, 0.1f, 0.1f};

    engine::Ref<engine::Rigidbody> cruzEmbrujada;
    std::shared_ptr<engine::AudioClip> crackStone;
    std::vector<std::shared_ptr<engine::AudioClip>> scarySounds;
    engine::Ref<engine::AudioSource> audioSource;
    bool hasActivity = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Crack(float power);

  private:
    engine::Routine Cracking();
    engine::Routine Flashlight();
    void PlayScary();
};

}  // namespace game
