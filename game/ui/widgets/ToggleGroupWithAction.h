#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

// A strip of mutually exclusive toggles made at run time, each running its action when it turns on;
// the first one added starts on (without running its action).
class ToggleGroupWithAction : public engine::Behaviour {
  public:
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::Toggle>> toggles;

    engine::Toggle* AddToggle(const std::string& text, std::function<void()> action);
    void ClearToggles();
};

}  // namespace game
