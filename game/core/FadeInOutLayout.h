#pragma once

#include "engine/core/Core.h"

namespace game {

class FadeInOutManager;

// The loading screen a scene places over everything: the black cover (shown and opaque, since a
// scene starts covered and fades to the game once ready), the two texts, the icon, the progress
// bar, the wait panel and the premium-coin panel, all hidden but the cover.
class FadeInOutLayout {
  public:
    static constexpr int kSortingOrder = 1000;

    static FadeInOutManager* Create(engine::Transform* parent = nullptr);
};

}  // namespace game
