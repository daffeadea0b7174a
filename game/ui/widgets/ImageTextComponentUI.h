#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// A picture with a label.
class ImageTextComponentUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;

    void Setup(std::shared_ptr<engine::Sprite> sprite, const std::string& value);
};

}  // namespace game
