#pragma once

#include "engine/core/Core.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The HUD's one message line: an icon and a text, wrapped at words in a panel that grows to hold it,
// hidden again after `hideTime` seconds of game time (0 or less keeps it until it is closed).
class LiveMessage : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;
    int hideTime = 0;  // whole seconds
    // The panel that grows to hold a long text, and its height for one line, canvas units.
    engine::Ref<engine::RectTransform> box;
    float boxMinHeight = 0.0f;

    void Init();
    void CloseNoAutoClose();
    bool IsShown() const { return gameObject()->activeSelf(); }
};

}  // namespace game
