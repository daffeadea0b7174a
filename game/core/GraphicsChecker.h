#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace game {

// Reports the graphics interface and quality level in the menu, only for the profile whose display
// and company names are both the diagnostic name.
class GraphicsChecker : public engine::Behaviour {
  public:
    static inline std::string diagnosticName = "Varnu";

    std::string sceneName;
    engine::Ref<engine::Text> label;

    void Start() override;

  private:
    engine::Routine Check();
};

}  // namespace game
