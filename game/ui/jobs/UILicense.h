#pragma once

#include "engine/core/Core.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AmountBar;
class LicenseSpecs;
class TrailerSpecs;
class TruckSpecs;

// One licence card of the licences screen: the licence's band of experience and the player's
// progress through it.
class UILicense : public engine::Behaviour {
  public:
    const LicenseSpecs* license = nullptr;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> candado;  // the padlock
    engine::Ref<AmountBar> amountBar;
    engine::Ref<engine::Text> minXPReq, maxXPReq;
    engine::Ref<engine::GameObject> lockImage;
    float amount = 0;  // % of the band reached, 0..100
};

// One lesson button of the driving school, with the truck and trailer the lesson uses.
class UILesson : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> lessonMark;  // shown while the player holds no licence
    TruckSpecs* truck = nullptr;
    TrailerSpecs* trailer = nullptr;  // none for a lesson without trailer
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> label;

    void OnEnable() override;
};

}  // namespace game
