#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Gradient.h"
#include "game/data/LoadSpecs.h"
#include "game/jobs/JobMenuData.h"
#include "game/jobs/JobOfferTotals.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The job dialog: one offer in detail with the boosts the player holds, the overload of a bulk
// cargo for more pay, and the accept button that makes it the player's job.
class ModalJob : public engine::Behaviour {
  public:
    LoadItem item = LoadItem::None;
    engine::Ref<engine::Text> from, to, paymentXkm, weight, distance, time, xp, payment;
    engine::Ref<engine::Transform> panelTruck, panelTrailer, loadIcon;
    engine::Ref<engine::GameObject> truckOwnedMark, trailerOwnedMark;
    engine::Ref<engine::Text> lentRig;  // what the company lends for the job, when it lends anything
    engine::Ref<engine::Text> overloadAmount;
    engine::Ref<engine::Image> alertOverloaded;
    engine::Gradient overloadColor;  // tint from no overload (0) to the most (1)
    engine::Ref<engine::Button> overloadButtonMore, overloadButtonLess;
    engine::Ref<engine::GameObject> overloadPanel;
    engine::Ref<engine::GameObject> bonusPaymentImage, bonusTimeImage, bonusXPImage;
    engine::Ref<engine::Button> acceptButton, closeButton;
    JobOffer jobData;
    JobOfferTotals totals;

    // The dialog with its look, hidden, over `parent` (a canvas).
    static ModalJob* Create(engine::Transform* parent);

    void Awake() override;

    void Open(const JobOffer& offer);
    void IncreaseOverload();
    void DecreaseOverload();
    void ResetOverload();
    void EnableOverload();
    void DisableOverload();
    void AcceptJob();
    void Close();
    bool IsOpen() const;

  private:
    void BuildLayout();
    void OnChangeOverloadPercentage();

    engine::Ref<engine::GameObject> window_;
};

}  // namespace game
