#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace game {

// A frame-rate counter averaged over `updateInterval` seconds.
struct FPSCounter {
    engine::Ref<engine::Text> uiFPS;
    float updateInterval = 0.5f;
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
    float fps = 0;
};

// Developer helpers placed in a scene: the frame-rate counter and a switch of every light's shadows.
class DebugManager : public engine::Behaviour {
  public:
    FPSCounter fpsCounter;

    void Start() override;
    void Update() override;
    // 2 soft shadows, 1 hard shadows, 0 none, on every light of the scene; other values do nothing.
    void SetShadow(int value);

  private:
    void Setup();
    void ProcessFPS();
};

}  // namespace game
