#pragma once

#include "engine/core/Core.h"
#include "game/workshop/PropActionType.h"

namespace engine {
class Text;
}

namespace game {

// A level gauge at the open hood, away from a gas station: the engine's oil or coolant level, read
// every frame while shown.
class PropActionCheckFluid : public engine::Behaviour {
  public:
    FluidType fluidType = FluidType::Lubricant;
    engine::Ref<engine::Text> fillText;
    float fillAmount = 0.0f;  // 0..1 of the level shown

    void Update() override;
    void Open();
    void Close();
    bool IsOpen() const;
};

}  // namespace game
