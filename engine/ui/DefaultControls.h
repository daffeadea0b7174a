#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UIStyle.h"

namespace engine {

class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;

// The button looks of the game's screens.
enum class ButtonLook { Primary, Positive, Premium, Secondary, Phantom };

// Builds the standard controls as small object trees in the style's look, ready to be placed (each
// has a preferred size for layout groups).
class DefaultControls {
  public:
    // A UI object (RectTransform) under `parent`.
    static GameObject* CreateUIObject(std::string name, Transform* parent, const Vector2& size = {100, 100});
    // A rounded translucent panel with a soft shadow; children placed in it lie over both.
    static GameObject* CreatePanel(Transform* parent, const UIStyle& style = UIStyle::Default());
    static Text* CreateText(Transform* parent, std::string_view text,
                            const UIStyle& style = UIStyle::Default(), float size = 0,
                            const Color* color = nullptr);
    static Image* CreateImage(Transform* parent, std::shared_ptr<Sprite> sprite,
                              const Color& color = Color::white());
    static Button* CreateButton(Transform* parent, std::string_view label,
                                ButtonLook look = ButtonLook::Primary,
                                const UIStyle& style = UIStyle::Default());
    // A check box with a label beside it.
    static Toggle* CreateToggle(Transform* parent, std::string_view label,
                                const UIStyle& style = UIStyle::Default());
    static Slider* CreateSlider(Transform* parent, const UIStyle& style = UIStyle::Default());
    static Dropdown* CreateDropdown(Transform* parent, const std::vector<std::string>& options,
                                    const UIStyle& style = UIStyle::Default());
    static InputField* CreateInputField(Transform* parent, std::string_view placeholder,
                                        const UIStyle& style = UIStyle::Default());
    // A vertical scroll view: content rows go under `content()` of the result, laid out top down,
    // with a scrollbar at its right edge while the rows overflow.
    static ScrollRect* CreateScrollView(Transform* parent, const UIStyle& style = UIStyle::Default());
    // A slim vertical bar with a rounded handle; place it, then hand it to a scroll rect.
    static Scrollbar* CreateScrollbar(Transform* parent, const UIStyle& style = UIStyle::Default());

    // What a dropdown built here opens: a panel with a scrolling list of check rows.
    static Dropdown::ListBuilder DropdownListBuilder(const UIStyle& style);
    static Dropdown::ItemBuilder DropdownItemBuilder(const UIStyle& style);
};

}  // namespace engine
