#pragma once

#include "engine/core/Core.h"

namespace game {

// The menu's two backdrops: the normal studio and the dealer's.
class BackgroundManager : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> bgNormal, bgStore;

    void BGNormal() { Show(true); }
    void BGStore() { Show(false); }

  private:
    void Show(bool normal) {
        if (bgNormal) bgNormal->SetActive(normal);
        if (bgStore) bgStore->SetActive(!normal);
    }
};

}  // namespace game
