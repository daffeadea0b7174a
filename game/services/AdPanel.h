#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/RewardedAds.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Canvas;
class RawImage;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

// The full-screen panel of the local ad service: a poster drawn in code for one of the game's own
// sponsors, a countdown, a skip button and, once the countdown is over, a close button. A
// rewarded ad closed after the countdown is Completed, skipped before it is Skipped; an
// interstitial may be closed or skipped at any time and counts as Completed.
class AdPanel : public Singleton<AdPanel> {
  public:
    static constexpr float kRewardedSeconds = 5.0f;      // s the player watches for a reward
    static constexpr float kInterstitialSeconds = 3.0f;  // s before the close button appears

    static AdPanel* Create();
    // The poster of a placement, also used by the roadside boards (width x height in px), with the
    // sponsor's name written in unless the caller writes it itself.
    static std::shared_ptr<engine::Texture2D> Poster(int sponsor, int width, int height, bool withName = true);
    static int SponsorCount();
    static const char* SponsorName(int sponsor);

    void Show(engine::RewardedAds::Kind kind, const std::string& placement, engine::RewardedAds::Done done);
    bool showing() const { return static_cast<bool>(done_); }
    float secondsLeft() const { return secondsLeft_; }
    void OnClickSkip();
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RawImage> poster;
    engine::Ref<engine::Text> sponsor, countdown;
    engine::Ref<engine::Button> skipButton, closeButton;

  private:
    void Finish(engine::RewardedAds::Outcome outcome);
    void Refresh();

    engine::RewardedAds::Kind kind_ = engine::RewardedAds::Kind::Rewarded;
    engine::RewardedAds::Done done_;
    float secondsLeft_ = 0;
    int shownCount_ = 0;
};

}  // namespace game
