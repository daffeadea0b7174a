#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace game {

class BarComponentUI;
class ImageTextComponentUI;
class TextComponentUI;
class Wheel;

// A container that builds text blocks, picture-and-text blocks, bar rows, a tyre inflator and
// spacers into itself. Each kind is made by its template (a builder under a parent); the game's own
// look when unset. The inflator is the stage's stepper, which lives with the stage above this layer,
// so only a block given its template makes one.
class BlockComponentUI : public engine::Behaviour {
  public:
    std::function<TextComponentUI*(engine::Transform*)> textComponent;
    std::function<ImageTextComponentUI*(engine::Transform*)> imageTextComponent;
    std::function<BarComponentUI*(engine::Transform*)> barComponent;
    // Makes the stepper under the parent, set up for the wheel.
    std::function<engine::Behaviour*(engine::Transform*, Wheel*)> tyreInflatorComponent;
    engine::Ref<engine::Transform> container;  // where new blocks go; the object itself when unset

    TextComponentUI* CreateTextComponent(const std::string& text, float fontSize,
                                         std::optional<engine::Color> fontColor = std::nullopt,
                                         std::optional<engine::Color> backgroundColor = std::nullopt);
    ImageTextComponentUI* CreateImageTextComponent(std::shared_ptr<engine::Sprite> sprite, const std::string& text);
    // A row named `name` filled to `levelPercentage` on its normal gradient.
    BarComponentUI* CreateBarComponent(const std::string& name, float levelPercentage);
    // A tyre inflator for `wheel`; none (null) for a block without the inflator's template.
    engine::Behaviour* CreateTyreInflatorComponent(Wheel* wheel);
    // An empty block `size` canvas units high.
    engine::GameObject* CreateHorizontalSpace(float size);

    // The game's looks of the three blocks.
    static TextComponentUI* MakeTextComponent(engine::Transform* parent);
    static ImageTextComponentUI* MakeImageTextComponent(engine::Transform* parent);
    static BarComponentUI* MakeBarComponent(engine::Transform* parent);

  private:
    engine::Transform* Into();
};

}  // namespace game
