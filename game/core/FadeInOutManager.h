#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

// The full-screen black cover over scene loads, world building and the in-level service
// sequences, with the loading screen on top of it (texts, icon, progress bar), the wait panel of
// cloud operations and the premium-coin reward animation. Fades advance once per physics step, so
// they take game time, whatever the frame rate: 1.25 s each.
//
// Every reference may be missing (a scene without the layout): the fades still run their timing,
// callbacks and events.
class FadeInOutManager : public Singleton<FadeInOutManager> {
  public:
    using OnStartFadeToBlack = engine::Event<>;
    using OnFinishFadeToBlack = engine::Event<>;
    using OnStartFadeToGame = engine::Event<>;
    using OnFinishFadeToGame = engine::Event<>;

    // Alpha gained or lost per second of game time.
    static constexpr float kFadeSpeed = 0.8f;

    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> secondaryText;
    engine::Ref<engine::Image> progressBarFill;
    engine::Ref<engine::GameObject> mainTextGo;
    engine::Ref<engine::GameObject> secondaryTextGo;
    engine::Ref<engine::GameObject> progressBarGo;
    engine::Ref<engine::GameObject> iconGo;
    engine::Ref<engine::GameObject> waitPanel;
    engine::Ref<engine::GameObject> premiumMoneyGo;
    engine::Ref<engine::Text> labelPremiumMoneyWin;
    engine::Ref<engine::Text> labelPremiumMoneyWinMessage;
    engine::Ref<engine::Slider> sliderPremiumMoneyWin;  // 0..10: the coin's fill in tenths
    engine::Ref<engine::Animator> winPremiumCoinAnimation;
    engine::Color bgColor = engine::Color::black();

    static inline OnStartFadeToBlack onStartFadeToBlack;
    static inline OnFinishFadeToBlack onFinishFadeToBlack;
    static inline OnStartFadeToGame onStartFadeToGame;
    static inline OnFinishFadeToGame onFinishFadeToGame;

    void Awake() override;

    void SetText(const std::string& text);
    void SetSecondaryText(const std::string& text);
    void ClearText() { SetText(""); }
    void ClearSecondaryText() { SetSecondaryText(""); }
    void ShowIcon() { Show(iconGo, true); }
    void HideIcon() { Show(iconGo, false); }
    void ShowText() { Show(mainTextGo, true); }
    void HideText() { Show(mainTextGo, false); }
    void ShowSecondaryText() { Show(secondaryTextGo, true); }
    void HideSecondaryText() { Show(secondaryTextGo, false); }
    void ShowProgressbar() { Show(progressBarGo, true); }
    void HideProgressbar() { Show(progressBarGo, false); }
    void SetProgressbar(float value);

    // Each stops whatever runs on the fader (a fade, a coin animation) and starts the fade.
    void StartFadeToBlack(std::function<void()> callback = {});
    // Empties the main text first.
    void StartFadeToGame(std::function<void()> callback = {});
    // The cover at once, opaque, in its scene colour.
    void EnableBlack();
    void ShowWait() { Show(waitPanel, true); }
    void HidedWait() { Show(waitPanel, false); }
    // Runs beside a fade without stopping it; called before the reward reaches the balance.
    void StartPremiumCoinWinAnimation(bool isCoinWinned);

    // The cover's colour as drawn (or as it would be, without a cover image).
    engine::Color coverColor() const;
    bool coverShown() const;
    // The coin's fill, 0..10, as the animation last set it.
    float coinFill() const { return coinFill_; }

  private:
    engine::Routine FadeToBlack(std::function<void()> callback);
    engine::Routine FadeToGame(std::function<void()> callback);
    engine::Routine PremiumCoinWinAnimation(bool isCoinWinned);
    // Raises the coin every 0.1 s by `rate` x the frame time until it reaches `until`, kept at most
    // at `top`.
    engine::Routine FillCoin(float rate, float until, float top);

    static void Show(const engine::Ref<engine::GameObject>& go, bool shown);
    // The cover image's colour when the fader was set up (at creation, or at first use when the
    // scene gave the image after creating the fader).
    void RememberBgColor();
    void ShowCover(bool shown);
    void SetCoverAlpha(float alpha);
    void SetCoinFill(float value, bool notify);
    float PremiumFraction() const;
    void ShowPremiumBalance();
    void ShowRewardMessage(bool shown);
    void PlayCoinSound(bool win);

    engine::Color coverColor_ = engine::Color(0, 0, 0, 0);
    bool coverShown_ = false;
    bool bgColorTaken_ = false;
    float coinFill_ = 0;
};

}  // namespace game
