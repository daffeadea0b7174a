#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

// The average frame rate of the last `frameRange` frames as two digits ("00" to "99"), picked from
// texts made once, so no text is built per frame.
class FPSCounter2 : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> averageFPSLabel;
    int frameRange = 60;
    int AverageFPS = 0;

    void Update() override;
    // One frame of `unscaledSeconds`.
    void Step(float unscaledSeconds);

  private:
    static const std::array<std::string, 100>& Digits();
    std::vector<int> fpsBuffer_;
    int fpsBufferIndex_ = 0;
};

}  // namespace game
