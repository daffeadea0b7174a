#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/presentation/LampRecords.h"
#include "game/ui/framework/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PointPartSelector;
class Vehicle;

// The workshop's lamp colour window: steps through a lamp group's factory colour and the offered
// colours, each shown on the truck at once, and sells the chosen one or a return to the factory
// colour. However it closes, the lamp group is set back to the colour last paid for.
class PanelColoresLuces : public Window {
  public:
    std::vector<engine::Color> colors;     // offered besides the factory colour
    std::vector<engine::Color> allColors;  // the factory colour, then `colors`
    engine::Ref<engine::Image> lightIcon;
    engine::Ref<engine::Text> lampName, currentIndexText, priceText;
    engine::Ref<engine::Button> applyButton, resetButton, nextButton, previousButton;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<Vehicle> vehicle;
    engine::Color finalColor{1, 1, 1, 1};
    engine::Color defaultLightColor{1, 1, 1, 1};
    int colorIndex = 0;
    int startColorIndex = -1;
    int startTruckLightIndex = -1;
    int price = 0;  // whole money units
    LinkedMaterial lightType = LinkedMaterial::ReglamentaryFront;

    // The level's window, built the first time and held by the UI hub.
    static PanelColoresLuces* Ensure();
    static PanelColoresLuces* Existing();

    // For the lamp point tapped.
    void Open(const PointPartSelector& point);
    void Open() override;
    void OnClickNext();
    void OnClickPrevious();
    void OnClickApply();
    void OnClickReset();
    void OnClickClose() { Close(); }
    void ConfirmChangeLight();
    void ConfirmResetLight();
    void UpdatePanel();
    void SetAllColorsList();
    bool IsOpen() const;

    void OnDisable() override;

  private:
    void Step(int by);
    void ShowOnTruck(const engine::Color& color);
    void Charge();
    bool discounted_ = false;
    bool previewed_ = false;  // a colour other than the paid one was shown on the truck
    static inline engine::Ref<PanelColoresLuces> built_;
};

}  // namespace game
