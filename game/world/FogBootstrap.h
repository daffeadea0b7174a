#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

// The scenes' fog: none in the menu, linear fog everywhere else, set for the scene open at start-up
// and again after every scene load.
class FogBootstrap {
  public:
    static void Install();
    static void Uninstall();
    static void ApplyFor(const std::string& sceneName);
};

// A camera that draws without fog (the map viewer's, the GPS screen's): fog goes off just before it
// renders and back to how it found it just after.
class NoFogCamera : public engine::Behaviour {
  public:
    bool doWeHaveFogInScene = false;

    void Start() override;
    void OnPreRender() override;
    void OnPostRender() override;
};

}  // namespace game
