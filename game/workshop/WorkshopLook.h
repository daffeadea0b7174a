#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The look of the workshop's panels, built in code: each panel a box at the right edge of the
// screen with a title, lines and buttons, and the workshop's mode bar along the bottom edge.
class WorkshopLook {
  public:
    static constexpr float kBoxWidth = 380.0f;  // canvas units

    // A canvas of its own (drawn over the HUD) holding an inactive box `height` units tall.
    static engine::GameObject* Box(const char* name, float height, engine::GameObject*& canvas);
    // A line of text `y` units below the box's top, wrapped and shrunk to its width.
    static engine::Text* Line(engine::Transform* box, const std::string& text, float y, float size, bool bold = false,
                              int lines = 1);
    // A button across the box, `y` units above its bottom (`fromTop`: below its top).
    static engine::Button* WideButton(engine::Transform* box, const std::string& text, float y, bool fromTop = false,
                                      bool secondary = false);
    // A button of `width` at `x` (from the box's centre), `y` units above its bottom.
    static engine::Button* SmallButton(engine::Transform* box, const std::string& text, float x, float y, float width,
                                       bool secondary = false);
    // The discount mark at the box's top right corner; hidden.
    static engine::GameObject* DiscountMark(engine::Transform* box);
    // The label a button shows.
    static void SetLabel(engine::Button* button, const std::string& text);
    static engine::Text* Label(engine::Button* button);
};

}  // namespace game
