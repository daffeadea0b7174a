#pragma once

#include <cstdint>

#include "engine/core/Core.h"

namespace game {

enum class SceneType { Menu = 0, Level = 1 };

// Turns a click or tap on a part point into that point's click, in the menu and in the level (on
// foot too): a ray from the main camera through the pointer, at most 500 m.
class CameraPartSelector : public engine::Behaviour {
  public:
    static constexpr float kReach = 500.0f;  // m

    SceneType sceneType = SceneType::Level;
    uint32_t layerMask = 0xFFFFFFFFu;
    int clicks = 0;  // points clicked

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::EventHandle enterFirstPerson_;
};

}  // namespace game
