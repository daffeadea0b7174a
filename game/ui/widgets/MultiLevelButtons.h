#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Button;
}

namespace game {

// A tree of category buttons named by their path ("engine", "engine_oil", "engine_oil_filter") with a
// back button named "back" placed first: a click on a category shows its entries one level down, back
// goes up, and the tree returns to its root each time it is disabled.
class MultiLevelButtons : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Button>> buttons;
    std::string currentCategory;
    int currentLevel = 0;

    void Awake() override;
    void OnDisable() override { BackToRoot(); }
    void OnClickButton(const std::string& name);
    void BackToRoot();

  private:
    void Back();
    void Show(engine::Button* button, bool on);
};

}  // namespace game
