#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/core/Singleton.h"
#include "game/presentation/Skins.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PointPartSelector;
class Trailer;
class Vehicle;

// The paint shop's skin panel: the pictures of the player's skins folder, each previewed on the
// tapped surface (the truck's body or the trailer's) at once, one price to keep it, a fixed price to
// take a picture off. Only files inside the skins folder are offered and laid. Closed unpaid, the
// surface gets back the picture or the paint it had.
class TallerPaintSkin : public Singleton<TallerPaintSkin> {
  public:
    static constexpr int kPriceRemove = 500;  // whole money units, without discount

    SkinType skinType = SkinType::Body;
    bool hasSkinMod = false;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> partToSkin, emptyText;
    engine::Ref<engine::Transform> skinContainer;
    engine::Ref<engine::Text> buttonApplyText;
    engine::Ref<engine::Button> buttonApply, buttonRemove;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<Trailer> trailer;
    int price = 0;                   // whole money units, a new picture
    int priceRemove = kPriceRemove;  // whole money units
    engine::Color startColor{1, 1, 1, 1};
    std::string startSkinPath;
    bool buyed = false;
    // The files listed, full paths, in the listing's order.
    std::vector<std::string> listedFiles;

    static TallerPaintSkin* Ensure();

    bool IsOpen() const;
    void Open(const PointPartSelector& point);
    void Close();
    void OnClickClose() { Close(); }
    void ListLocalSkins();
    // Previews the picture at `path`; a path outside the skins folder is refused.
    bool ChangeSkin(const std::string& path);
    void Apply();
    void Remove();
    void OnConfirmApply();
    void OnConfirmRemove();
    void OnBtnFolder();

    void OnApplicationFocus(bool focus) override;

  private:
    std::string CurrentPath() const;
    void ShowWorkshopButtons(bool show);
    bool discounted_ = false;
};

}  // namespace game
