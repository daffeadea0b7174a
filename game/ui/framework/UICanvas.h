#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The game's screen canvases and the few building blocks every screen uses, in one look: a canvas
// scaled from 1280x720, panels, labels and plain rectangles placed by anchors and offsets.
class UICanvas {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // A screen canvas that takes pointers, drawn above canvases of lower `sortingOrder`; makes the
    // scene's event system when it has none.
    static engine::Canvas* Create(const std::string& name, int sortingOrder);

    // A UI object under `parent` placed at `anchor` (0..1 of the parent) with its pivot there, at
    // `offset` canvas units from it, `size` units large.
    static engine::RectTransform* Place(engine::GameObject* go, const engine::Vector2& anchor,
                                        const engine::Vector2& offset, const engine::Vector2& size);
    static engine::GameObject* Node(const std::string& name, engine::Transform* parent);
    // A panel of the style's look with an opaque background: a box or a screen's panel over other
    // screens hides what is behind it.
    static engine::GameObject* SolidPanel(engine::Transform* parent);
    static engine::Image* Rectangle(engine::Transform* parent, const engine::Color& color,
                                    float radius = 0.0f);
    static engine::Text* Label(engine::Transform* parent, const std::string& text, float size,
                               const engine::Color& color, bool bold = false);
    // Wraps `text` at word boundaries in its box and shrinks it, down to `minSize`, until its words
    // fit whole; its present size is the largest. For labels whose text length is the language's.
    static void FitText(engine::Text* text, float minSize);
    // Grows or shrinks `box` (a placed rectangle holding `text`, which stretches with it) so that the
    // text wrapped at its width fits its height, never below `minHeight` canvas units. The box grows
    // away from its pivot's edge.
    static void FitHeightToText(engine::RectTransform* box, engine::Text* text, float minHeight);
};

}  // namespace game
