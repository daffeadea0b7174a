#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The pieces the cab's small screens are laid out with (the onboard computer, the stereo): nodes
// placed by their top-left corner in canvas pixels, y down from the top, and labels on them.
class CabCanvas {
  public:
    static engine::RectTransform* RT(engine::GameObject* go);
    static engine::GameObject* Node(const std::string& name, engine::Transform* parent, float x, float y,
                                    float w, float h, int layer);
    static engine::Text* Label(engine::Transform* parent, const std::string& text, float size,
                               const engine::Color& color, engine::TextAnchor align, float x, float y,
                               float w, float h, int layer, bool bold = false);
};

}  // namespace game
