#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A label on a background whose height follows the text: after each change of text or size, at the
// end of that frame (once the label has been laid out), the block takes the label's height.
class TextComponentUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> rt;

    void Awake() override;
    void SetText(const std::string& value);
    void SetFontSize(float size);
    void SetFontColor(const engine::Color& color);
    void SetBackgroundColor(const engine::Color& color);

  private:
    engine::Routine RefreshHeight();
};

}  // namespace game
