#pragma once

#include <string>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// A panel with a title and a body text; setting them shows the panel.
class PanelWithTitle : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;

    void Init(const std::string& titleText, const std::string& bodyText);
};

}  // namespace game
