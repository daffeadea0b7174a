#pragma once

#include <string>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// A label with the player's experience points wherever it is placed, following every change.
class UIXp : public engine::Behaviour {
  public:
    std::string prefix;
    engine::Ref<engine::Text> label;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { ForceUpdate(); }

    void UpdateLabel(int amount);
    void ForceUpdate();

  private:
    engine::EventHandle initialized_, xpChanged_, profileUpdated_;
};

}  // namespace game
