#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/core/Singleton.h"
#include "game/presentation/Skins.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Vehicle;

// The paint shop's colour panel: the palette of body colours, each previewed on the truck's body at
// once, one price to keep it. Closed unpaid, the body gets back the picture or the tint it had.
class TallerPaintColor : public Singleton<TallerPaintColor> {
  public:
    // Two tints closer than this (squared distance of the four channels) are the same colour.
    static constexpr float kSameColour = 9.9999994e-11f;

    SkinType skinType = SkinType::Body;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Transform> colorContainer;
    engine::Ref<engine::Text> buttonApplyText;
    engine::Ref<engine::Button> buttonApply;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<Vehicle> vehicle;
    int price = 0;  // whole money units
    engine::Color startColor{1, 1, 1, 1};
    std::string startSkinPath;
    bool buyed = false;
    bool hasSkinMod = false;

    static TallerPaintColor* Ensure();

    bool IsOpen() const;
    void Open();
    void Close();
    void OnClickClose() { Close(); }
    void ChangeColor(const engine::Color& color);
    void Apply();
    void OnConfirmApply();
    void ListColors();

  private:
    bool discounted_ = false;
};

}  // namespace game
