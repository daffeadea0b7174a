#pragma once

#include <array>
#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

// A number in bold segment digits, right-aligned, leading zeros blank: the cluster's speed. Each digit
// is a picture that only changes its sprite, so a number changing every frame builds no text.
class HudDigits : public engine::Behaviour {
  public:
    static constexpr int kMaxDigits = 3;

    // `count` digits of `digitWidth` x `digitHeight` canvas units under `parent`.
    static HudDigits* Create(engine::Transform* parent, int count, float digitWidth, float digitHeight,
                             const engine::Color& color);
    // Values below 0 show 0; above what fits, all nines.
    void SetValue(int value);
    int value() const { return value_; }
    // The digit sprite (0..9); 10 is the blank.
    static std::shared_ptr<engine::Sprite> Digit(int digit);

  private:
    std::array<engine::Ref<engine::Image>, kMaxDigits> digits_{};
    int count_ = 0;
    int value_ = -1;
};

}  // namespace game
