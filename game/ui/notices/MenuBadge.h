#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

// The dot on a menu entry whose section holds content the player has not seen.
class MenuBadge : public engine::Behaviour {
  public:
    std::string sectionKey;
    engine::Ref<engine::GameObject> dot;

    void Refresh();
    // For the entry's button: the section counts as seen from now on.
    void MarkSeenNow();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::EventHandle changed_;
    bool started_ = false;
};

}  // namespace game
