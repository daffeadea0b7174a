/*
 * Runs the fades of the cover and the premium-coin sequence as coroutines, and switches the
 * loading screen's controls. A fade start stops all running coroutines first, so two fades never
 * compete for the cover's alpha, while the coin sequence is started without stopping anything. The
 * cover's colour, its visibility and the coin's fill are mirrored in members, which lets the loops
 * count and end when the image or the slider is missing. Each fade raises its start event, moves
 * the alpha step by step, then runs the callback and after it the finish event.
 */
#include "game/core/FadeInOutManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/math/Rounding.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameSounds.h"
#include "game/data/PlayerProfile.h"

namespace game {

namespace {

// "1,234.50": two decimals and thousands separators.
std::string FormatBalance(double value) {
    // The digits come from the absolute value, so the minus sign cannot upset the grouping.
    const std::string plain = fmt::format("{:.2f}", std::abs(value));
    const size_t whole = plain.find('.');
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < whole; ++i) {
        // A comma goes in wherever a multiple of three whole digits is left: in 1234.50 there are
        // 4, so it lands before the 2, at i = 1.
        if (i > 0 && (whole - i) % 3 == 0) text += ',';
        text += plain[i];
    }
    return text + plain.substr(whole);
}

}  // namespace

void FadeInOutManager::Awake() {
    RememberBgColor();
}

void FadeInOutManager::RememberBgColor() {
    // The colour is taken once only. Later calls must not replace it with one that a fade has
    // since changed.
    if (bgColorTaken_ || !bgImage) return;
    bgColor = bgImage->color();
    bgColorTaken_ = true;
}

void FadeInOutManager::Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void FadeInOutManager::SetText(const std::string& text) {
    if (mainText) mainText->SetText(text);
}

void FadeInOutManager::SetSecondaryText(const std::string& text) {
    if (secondaryText) secondaryText->SetText(text);
}

void FadeInOutManager::SetProgressbar(float value) {
    if (progressBarFill) progressBarFill->SetFillAmount(value);
}

engine::Color FadeInOutManager::coverColor() const {
    // The image wins when there is one, so a colour set on it from elsewhere counts too; the
    // member stands in only without it.
    return bgImage ? bgImage->color() : coverColor_;
}

bool FadeInOutManager::coverShown() const {
    return bgImage ? bgImage->gameObject()->activeSelf() : coverShown_;
}

void FadeInOutManager::ShowCover(bool shown) {
    coverShown_ = shown;
    if (bgImage) bgImage->gameObject()->SetActive(shown);
}

void FadeInOutManager::SetCoverAlpha(float alpha) {
    engine::Color c = coverColor();
    c.a = alpha;
    // Stored even when there is an image. Without one, this is the value that the fade loops test,
    // and they would not end if it stayed unchanged.
    coverColor_ = c;
    if (bgImage) bgImage->SetColor(c);
}

void FadeInOutManager::StartFadeToBlack(std::function<void()> callback) {
    // A fade that is stopped here does not reach its end, so neither its callback nor its finish
    // event runs.
    StopAllCoroutines();
    // The coroutine takes the callback by value and so keeps it alive across its waits, after this
    // call has returned.
    StartCoroutine(FadeToBlack(std::move(callback)));
}

void FadeInOutManager::StartFadeToGame(std::function<void()> callback) {
    ClearText();
    StopAllCoroutines();
    StartCoroutine(FadeToGame(std::move(callback)));
}

void FadeInOutManager::EnableBlack() {
    RememberBgColor();
    ShowCover(true);
    // Only red, green and blue come from the remembered colour; the alpha is forced to 1 whatever
    // the scene had.
    coverColor_ = engine::Color(bgColor.r, bgColor.g, bgColor.b, 1);
    if (bgImage) bgImage->SetColor(coverColor_);
}

// The first pass runs in the caller's frame with its frame time; each later one after a physics
// step, with the step's time.
engine::Routine FadeInOutManager::FadeToBlack(std::function<void()> callback) {
    RememberBgColor();
    onStartFadeToBlack.Invoke();
    ShowCover(true);
    float alpha = 0;
    // A cover that is already opaque skips the loop, so the callback and the finish event follow
    // at once, in the caller's frame. Otherwise a step of 0.02 s adds 0.016, which takes 63 passes
    // to reach 1.
    while (coverColor().a < 1) {
        alpha += kFadeSpeed * engine::Time::deltaTime();
        SetCoverAlpha(alpha);
        co_await engine::WaitForFixedUpdate();
    }
    if (callback) callback();
    onFinishFadeToBlack.Invoke();
}

engine::Routine FadeInOutManager::FadeToGame(std::function<void()> callback) {
    RememberBgColor();
    onStartFadeToGame.Invoke();
    ShowCover(true);
    // The loading controls go before the first step, so they are not left standing over the game
    // as the cover clears.
    HideIcon();
    HideText();
    HideProgressbar();
    HideSecondaryText();
    float alpha = 1;
    while (coverColor().a > 0) {
        alpha -= kFadeSpeed * engine::Time::deltaTime();
        SetCoverAlpha(alpha);
        co_await engine::WaitForFixedUpdate();
    }
    // Hidden before the callback runs, so that code called from there already finds coverShown()
    // false.
    ShowCover(false);
    if (callback) callback();
    onFinishFadeToGame.Invoke();
}

void FadeInOutManager::StartPremiumCoinWinAnimation(bool isCoinWinned) {
    StartCoroutine(PremiumCoinWinAnimation(isCoinWinned));
}

float FadeInOutManager::PremiumFraction() const {
    const PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) return 0;
    const double balance = player->profile->moneyPremium;
    // Only the part after the decimal point counts: 12.34 gives 0.34. Rounding to two decimals
    // removes the binary noise of the subtraction.
    return static_cast<float>(engine::RoundHalfEven(balance - std::floor(balance), 2));
}

void FadeInOutManager::ShowPremiumBalance() {
    const PlayerManager* player = PlayerManager::Existing();
    if (labelPremiumMoneyWin && player && player->profile)
        labelPremiumMoneyWin->SetText(FormatBalance(player->profile->moneyPremium));
}

void FadeInOutManager::SetCoinFill(float value, bool notify) {
    // Kept apart from the slider because FillCoin tests this value, and so ends without a slider
    // as well.
    coinFill_ = value;
    if (!sliderPremiumMoneyWin) return;
    if (notify) {
        sliderPremiumMoneyWin->SetValue(value);
    } else {
        sliderPremiumMoneyWin->SetValueWithoutNotify(value);
    }
}

void FadeInOutManager::PlayCoinSound(bool win) {
    PlayerManager* player = PlayerManager::Existing();
    const QRN2Manager* bootstrap = QRN2Manager::Existing();
    // The sound is left out, and the animation goes on, when the player, the bootstrap or its
    // sound asset is missing.
    if (!player || !bootstrap || !bootstrap->globalSounds) return;
    player->PlayUISound(win ? bootstrap->globalSounds->winPremiumMoney : bootstrap->globalSounds->cashCount,
                        1.0f, 0.0f);
}

void FadeInOutManager::ShowRewardMessage(bool shown) {
    if (labelPremiumMoneyWinMessage) labelPremiumMoneyWinMessage->gameObject()->SetActive(shown);
}

engine::Routine FadeInOutManager::FillCoin(float rate, float until, float top) {
    // The fill is clamped to the top, so a target above it could never be reached and the loop
    // would run for ever.
    until = std::min(until, top);
    while (coinFill_ < until) {
        SetCoinFill(std::clamp(coinFill_ + rate * engine::Time::deltaTime(), 0.0f, top), true);
        co_await engine::WaitForSeconds(0.1f);
    }
}

// Shows the panel at the present fraction, then fills the coin in one of two ways. A win runs to
// full, restarts from 0 and stops at the new fraction: from 12.95 to 13.05 the fill goes 9.5, 10,
// 0, 0.5. Without a win it rises by one tenth of a coin: 0.34 goes from 3.4 to 4.4.
engine::Routine FadeInOutManager::PremiumCoinWinAnimation(bool isCoinWinned) {
    float fraction = PremiumFraction();
    ShowRewardMessage(false);
    ShowPremiumBalance();
    Show(premiumMoneyGo, true);
    // Sets the starting point without notifying the slider's listeners; the later steps do notify
    // them.
    SetCoinFill(fraction * 10, false);
    co_await engine::WaitForSeconds(0.2f);

    const auto trigger = [this](const char* name) {
        if (winPremiumCoinAnimation) winPremiumCoinAnimation->SetTrigger(name);
    };
    trigger("ShowCoin");
    co_await engine::WaitForSeconds(0.6f);
    PlayCoinSound(false);
    PlayerManager* player = PlayerManager::Existing();

    if (isCoinWinned) {
        co_await FillCoin(7, 10, 10);
        SetCoinFill(0, true);
        // The reward is in the balance by now.
        fraction = PremiumFraction();
        co_await engine::WaitForSeconds(0.1f);
        // The target lies just under the top, 3.3966 against 3.4 for a fraction of 0.34, so
        // rounding cannot cause an extra pass. A fraction of 0 skips the loop.
        co_await FillCoin(7, fraction * 9.99f, fraction * 10);
        if (player) player->StopUISound();
        co_await engine::WaitForSeconds(0.5f);
        ShowPremiumBalance();
        PlayCoinSound(true);
        trigger("ShowCoinInversa");
        co_await engine::WaitForSeconds(1.0f);
        ShowRewardMessage(true);
        co_await engine::WaitForSeconds(4.0f);
        ShowRewardMessage(false);
        Show(premiumMoneyGo, false);
    } else {
        // Capped at a full coin: a fraction of 0.95 would ask for 10.5 on a scale that ends at 10.
        // FillCoin lowers its target to this top as well.
        const float top = std::min((fraction + 0.1f) * 10, 10.0f);
        co_await FillCoin(6, (fraction + 0.1f) * 9.99f, top);
        if (player) player->StopUISound();
        ShowPremiumBalance();
        co_await engine::WaitForSeconds(0.7f);
        trigger("ShowCoinInversa");
        co_await engine::WaitForSeconds(1.2f);
        Show(premiumMoneyGo, false);
    }
}

}  // namespace game
