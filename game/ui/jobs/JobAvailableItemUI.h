#pragma once

#include <string>

#include "engine/core/Core.h"
#include "game/jobs/JobMenuData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadSpecs;
class TrailerSpecs;
class TruckSpecs;

// One offer of the offers list: the rig and cargo pictures with ownership marks, the route, the
// distances and time, and the pay and experience with their boost marks. A passive view the offers
// list fills; an offer the player cannot take is dimmed and says why.
class JobAvailableItemUI : public engine::Behaviour {
  public:
    // What the offers list writes into the entry.
    struct Texts {
        std::string from, to, distanceToLoad, distance, time, xp, totalPayment, paymentXkm;
        bool boostPayment = false, boostTime = false, boostXP = false;
    };

    engine::Ref<engine::Text> from, to, distanceToLoad, distance, time, xp, totalPayment, paymentXkm;
    engine::Ref<engine::Transform> truckPanel, trailerPanel, loadIcon;
    engine::Ref<engine::GameObject> truckOwned, trailerOwned;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> incompatibleImage, incompatibleImageBlack;
    engine::Ref<engine::Text> incompatibleReason;
    engine::Ref<engine::Text> lentRig;  // what the company lends for the offer, when it lends anything
    engine::Ref<engine::GameObject> bonusPaymentImage, bonusTimeImage, bonusXPImage;
    engine::Ref<engine::Button> button;
    JobOffer jobMenuData;
    const TruckSpecs* truckSpecs = nullptr;
    const TrailerSpecs* trailerSpecs = nullptr;
    const LoadSpecs* loadSpecs = nullptr;

    static JobAvailableItemUI* Create(engine::Transform* parent, float width);

    void Show(const JobOffer& offer, const Texts& texts, const TruckSpecs* truck, bool ownTruck,
              const TrailerSpecs* trailer, bool ownTrailer, const LoadSpecs* load);

  private:
    void BuildLayout(float width);
};

}  // namespace game
