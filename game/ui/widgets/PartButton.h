#pragma once

#include <memory>

#include "engine/core/Core.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// A part's button: its picture, with what the panel adds (a title, bars) inside `container`.
class PartButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Image> image;

    void SetImage(std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace game
