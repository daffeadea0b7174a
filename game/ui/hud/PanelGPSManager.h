#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace game {

class GpsScreen;
class Vehicle;

// The HUD's slide-in navigator: the truck's GPS picture in a frame at the top right, slid off the
// screen's edge by its hide button and back by its show button. From outside the cab it keeps the
// picture fresh itself; in the cab the dashboard's screen already does.
class PanelGPSManager : public engine::Behaviour {
  public:
    static constexpr float kWidth = 360.0f, kHeight = 236.0f;  // HUD pixels of the panel

    engine::Ref<engine::GameObject> btnShow, btnHide, frameGO, screenGO;
    engine::Ref<engine::RectTransform> panelGPS;
    engine::Vector3 panelGPSOpenPos;   // HUD pixels, the anchored position when shown
    engine::Vector3 panelGPSClosePos;  // HUD pixels, the anchored position when hidden

    // The panel and its two buttons under the HUD's truck-mode layer.
    static PanelGPSManager* Build(engine::Transform& parent);

    void Awake() override;
    void Update() override;

    void OnClickBtnHideGPS();
    void OnClickBtnShowGPS();
    // The truck whose navigator the panel shows; none shows a dark screen.
    void Bind(Vehicle* truck);
    bool isShown() const { return shown_; }

  private:
    void Move(bool shown);

    engine::Ref<engine::RawImage> screen_;
    engine::Ref<GpsScreen> gps_;
    engine::Ref<Vehicle> truck_;
    float sinceRedraw_ = 0;  // s
    bool shown_ = true;
};

}  // namespace game
