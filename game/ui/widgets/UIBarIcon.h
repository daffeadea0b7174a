#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/truck/FloatEvent.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class AmountBar;

// An icon beside an amount bar that can follow a part's live reading (percent).
class UIBarIcon : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<AmountBar> amountBar;

    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    void SetAmount(float current, float max);
    void SetAmount(float percentage);
    void SetColor(const engine::Color& color);
    void SetWidth(float width);
    // Every value raised through the event fills the bar as a percentage; binding another adds a source.
    void AddFloatEvent(FloatEvent* event);
    void UpdateBar(float value) { SetAmount(value); }
};

}  // namespace game
