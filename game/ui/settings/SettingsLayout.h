#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

// The look every settings screen shares, built in code: a window over the dimmed game with a
// title bar, panels whose rows scroll, a row per setting (its caption on the left, its control on
// the right) and a footer with the apply button. Captions that the language packs carry follow a
// language change at once.
class SettingsLayout {
  public:
    static constexpr float kRowHeight = 58.0f;
    static constexpr float kControlWidth = 330.0f;

    // The window of a settings frame: the dimmed backdrop, the window and its title; `body` is the
    // area under the title, `titleBar` the strip that holds the title and the frame's buttons.
    struct Window {
        engine::GameObject* root = nullptr;
        engine::RectTransform* titleBar = nullptr;
        engine::RectTransform* body = nullptr;
    };
    static Window BuildWindow(engine::Transform* parent, const char* titleId, const char* titleEnglish);

    // The frame's button at the right end of its title bar, in the player's language.
    static engine::Button* TitleButton(engine::RectTransform* titleBar, const char* id, const char* english);

    // A settings panel filling `parent`: rows go under `rows`, the footer holds the apply button.
    struct Panel {
        engine::GameObject* root = nullptr;
        engine::ScrollRect* scroll = nullptr;
        engine::Transform* rows = nullptr;
        engine::RectTransform* footer = nullptr;
        engine::Button* apply = nullptr;
    };
    static Panel BuildPanel(engine::Transform* parent, const char* name);

    // Keeps `label` in the player's language when a pack carries `id`; the game's English text
    // stays otherwise.
    static void FollowLanguage(engine::Text* label, const char* id);
    // A label in the player's language: the pack's text of `id`, or `english` while no pack has it.
    static engine::Text* Caption(engine::Transform* parent, const char* id, const char* english, float size);
    // A heading between groups of rows.
    static engine::Text* Heading(engine::Transform* rows, const char* id, const char* english);
    // A row with its caption; the control is placed at its right by the functions below.
    static engine::GameObject* Row(engine::Transform* rows, const char* id, const char* english);
    static engine::Dropdown* DropdownRow(engine::Transform* rows, const char* id, const char* english,
                                         engine::GameObject** row = nullptr);
    // A slider with its value shown at its right in `valueText`.
    static engine::Slider* SliderRow(engine::Transform* rows, const char* id, const char* english, float min,
                                     float max, engine::Text** valueText, engine::GameObject** row = nullptr);
    static engine::Toggle* ToggleRow(engine::Transform* rows, const char* id, const char* english);
    static engine::InputField* FieldRow(engine::Transform* rows, const char* caption);
    // A wide button in a row of its own, or in a wrapping grid of tool buttons.
    static engine::Transform* ButtonGrid(engine::Transform* rows, int rowsOfButtons);
    static engine::Button* GridButton(engine::Transform* grid, const std::string& label);
    // A section button of a frame's list: a large caption with a line under it.
    static engine::Button* SectionButton(engine::Transform* parent, const char* id, const char* english,
                                         const char* subtitleId, const char* subtitle);

    // Fills a menu with `entries`, selects `value` moved into the entries (below the first gives
    // the first, beyond the last the last) without telling its listeners and writes the entry into
    // the caption. Returns the entry selected.
    static int FillMenu(engine::Dropdown* menu, const std::vector<std::string>& entries, int value);
};

}  // namespace game
