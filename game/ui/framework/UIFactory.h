#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/core/SingletonPersistant.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UIBarDivided;
class UIBarIcon;
class UICardPSI;
class UICardSpecsHorizontal;
class UICardVertical;
class UIPartSpecs;
class UIVerticalList;

// The small building blocks the workshop's part windows assemble at run time: styled labels, fill
// bars with an icon, the segmented rating bar, buttons in three looks, a vertical list, cards,
// part-figures blocks and a circle icon. The templates are
// built in code in the game's look. A text is put inside its style as a value, never used as a
// format. One factory lives for the whole run, made by the boot.
class UIFactory : public SingletonPersistant<UIFactory> {
  public:
    engine::Ref<engine::Text> _text;                    // the label made last
    engine::Ref<engine::Button> _button;                // the button made last
    engine::Ref<engine::RectTransform> _rectTransform;  // the circle icon made last

    engine::Text* TitleSmall(const std::string& text, const engine::Color32& color,
                             engine::Transform* parent);
    engine::Text* TitleMedium(const std::string& text, engine::Transform* parent);
    engine::Text* TitleBig(const std::string& text, engine::Transform* parent);
    engine::Text* TextNormal(const std::string& text, const engine::Color32& color,
                             engine::Transform* parent);
    engine::Text* TextHighlight(const std::string& text, engine::Transform* parent);
    engine::Text* TextArea(const std::string& text, engine::Transform* parent);
    // Keeps its template's size whatever the name's length.
    engine::Text* TextPartName(const std::string& text, engine::Transform* parent);
    UIBarIcon* HealthBar(engine::Transform* parent);
    UIBarIcon* LevelBar(engine::Transform* parent);
    UIBarIcon* EnergyBar(engine::Transform* parent);
    UIBarIcon* AirLeakBar(engine::Transform* parent);
    UIBarDivided* DividedBar(engine::Transform* parent);
    engine::Button* ButtonGreen(const std::string& text, engine::Transform* parent);
    engine::Button* ButtonFucsia(const std::string& text, engine::Transform* parent);
    engine::Button* ButtonPhantom(const std::string& text, engine::Transform* parent);
    UIVerticalList* VerticalList(engine::Transform* parent);
    // A catalogue card: the part's figures above a money and a premium price button.
    UICardSpecsHorizontal* CardSpecsHorizontal(engine::Transform* parent);
    // A small card that is one button: a picture at the top, a list (a name, bars) under it.
    UICardVertical* CardVerticalSmall(engine::Transform* parent);
    // The card of the selected tyre's pressure.
    UICardPSI* CardPSI(engine::Transform* parent);
    // A part's icon above the list of its figures; the big one has a larger icon.
    UIPartSpecs* PartSpecs(engine::Transform* parent);
    UIPartSpecs* PartSpecsBigIcon(engine::Transform* parent);
    engine::RectTransform* CircleIcon(std::shared_ptr<engine::Sprite> sprite, engine::Transform* parent);

    // "<style=NAME>" + text + "</style>".
    static std::string Styled(const char* style, const std::string& text);

  private:
    engine::Text* MakeText(const std::string& content, bool autoSize, const engine::Color* color,
                           engine::Transform* parent, float size);
    UIBarIcon* MakeBar(engine::Transform* parent, const engine::Color& fill, int icon);
    engine::Button* MakeButton(const std::string& text, int look, engine::Transform* parent);
    UIPartSpecs* MakePartSpecs(engine::Transform* parent, float iconSize);
};

}  // namespace game
