/*
 * Tests the loading-screen fader: fades to black and back to the game, the texts and icons shown
 * over the cover, and the premium coin animation that shares its panel. A fade changes the cover's
 * alpha by 0.8 per second of game time and announces its start and end through static events,
 * which the fixture records in order. The first step is taken inside the start call, using the
 * length of the previous frame, so a frame has to run before a fade is timed. Starting a fade ends
 * whatever fade or coin animation was running. The coin tests build on the same fixture and add a
 * player profile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FadeInOutLayout.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"

using engine::GameObject;
using game::FadeInOutManager;

namespace {

// A loading screen as a scene lays it out: a transparent hidden cover, two texts, an icon, a
// progress bar and the coin panel.
class FaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        GameObject* canvas = Make("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        fader = canvas->AddComponent<FadeInOutManager>();
        fader->bgImage = Make("Black", canvas->transform())->AddComponent<engine::Image>();
        // A tint other than black lets tests see that fades and EnableBlack change the alpha and
        // keep the colour.
        fader->bgImage->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0));
        fader->bgImage->gameObject()->SetActive(false);
        fader->mainTextGo = Make("Main", canvas->transform());
        fader->mainText = fader->mainTextGo->AddComponent<engine::Text>();
        fader->secondaryTextGo = Make("Secondary", canvas->transform());
        fader->secondaryText = fader->secondaryTextGo->AddComponent<engine::Text>();
        fader->iconGo = Make("Icon", canvas->transform());
        fader->progressBarGo = Make("Progress", canvas->transform());
        fader->progressBarFill = fader->progressBarGo->AddComponent<engine::Image>();
        fader->premiumMoneyGo = Make("Coin", canvas->transform());
        fader->premiumMoneyGo->SetActive(false);
        fader->labelPremiumMoneyWin =
            Make("Balance", fader->premiumMoneyGo->transform())->AddComponent<engine::Text>();
        fader->labelPremiumMoneyWinMessage =
            Make("Message", fader->premiumMoneyGo->transform())->AddComponent<engine::Text>();

        // The events are static and the handlers capture this fixture, so the subscriptions are
        // kept as members that can be released with the test.
        subscriptions.emplace_back(FadeInOutManager::onStartFadeToBlack,
                                   [this] { events.push_back("start black"); });
        subscriptions.emplace_back(FadeInOutManager::onFinishFadeToBlack,
                                   [this] { events.push_back("finish black"); });
        subscriptions.emplace_back(FadeInOutManager::onStartFadeToGame,
                                   [this] { events.push_back("start game"); });
        subscriptions.emplace_back(FadeInOutManager::onFinishFadeToGame,
                                   [this] { events.push_back("finish game"); });
        Frames(1);  // a frame behind us: its time is the first pass's step
    }

    void TearDown() override {
        // Dropped before the reset, so nothing raised while the scene is torn down can call into
        // the fixture.
        subscriptions.clear();
        engine::Runtime::Reset();
    }

    static GameObject* Make(const char* name, engine::Transform* parent) {
        return GameObject::CreateWith<engine::RectTransform>(name, parent);
    }

    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(dt);
    }

    // Runs frames until the event list holds `event`; the game time that took, or -1.
    double TimeUntil(const std::string& event, float dt = 0.02f, double limit = 10) {
        // An event already in the list returns 0 without running a frame, so tests that repeat a
        // fade must clear the list first. The limit is measured in game time as well, so dt has to
        // be above zero for the loop to end.
        const double start = engine::Time::timeAsDouble();
        while (engine::Time::timeAsDouble() - start < limit) {
            for (const auto& e : events)
                if (e == event) return engine::Time::timeAsDouble() - start;
            Frames(1, dt);
        }
        return -1;
    }

    FadeInOutManager* fader = nullptr;
    std::vector<std::string> events;
    std::vector<engine::ScopedSubscription<>> subscriptions;
};

}  // namespace

TEST_F(FaderTest, FadeToBlackTakesOneAndAQuarterSecondsOfGameTime) {
    // At 0.8 alpha per second a full fade takes 1 / 0.8 = 1.25 s whatever the frame length. With
    // 0.05 s frames the 0.03 tolerance is less than one frame, so exactly 25 frames must pass.
    for (float frameTime : {0.02f, 0.005f, 0.05f}) {
        SCOPED_TRACE(frameTime);
        events.clear();
        fader->bgImage->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0));
        // Gives the first step this round's length. Otherwise the 0.005 round would open with the
        // 0.02 step left by the round before it.
        Frames(1, frameTime);
        int called = 0;
        fader->StartFadeToBlack([&] {
            ++called;
            events.push_back("callback");
        });
        EXPECT_EQ(events, std::vector<std::string>{"start black"});
        EXPECT_TRUE(fader->bgImage->gameObject()->activeSelf());
        const double took = TimeUntil("finish black", frameTime);
        EXPECT_NEAR(took, 1.25, 0.03);
        EXPECT_EQ(called, 1);
        // The callback runs before the finish event, so listeners of that event see what the
        // callback has done.
        EXPECT_EQ(events, (std::vector<std::string>{"start black", "callback", "finish black"}));
        const engine::Color c = fader->bgImage->color();
        EXPECT_GE(c.a, 1.0f);
        // The last step is not cut at 1: with 0.02 s frames, 63 steps of 0.016 end at 1.008.
        EXPECT_LT(c.a, 1.02f);
        EXPECT_FLOAT_EQ(c.r, 0.1f) << "only the alpha changes";
    }
}

TEST_F(FaderTest, FadeToBlackRestartsFromTransparent) {
    fader->bgImage->gameObject()->SetActive(true);
    fader->bgImage->SetColor(engine::Color(0, 0, 0, 0.5f));
    fader->StartFadeToBlack();
    // The half-opaque cover is set back to 0 and gets its first step within the call, which leaves
    // 0.016 instead of 0.516. Thirty frames later 31 steps have been added, about 0.496.
    EXPECT_NEAR(fader->bgImage->color().a, 0.8f * 0.02f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(fader->bgImage->color().a, 0.8f * 0.02f * 31, 1e-3f);
}

TEST_F(FaderTest, OpaqueCoverFinishesAtOnce) {
    fader->EnableBlack();
    EXPECT_EQ(fader->bgImage->color(), engine::Color(0.1f, 0.1f, 0.12f, 1));
    bool called = false;
    // A cover that is already opaque is not set back to transparent. The fade has nothing to do,
    // so the callback and both events come before the call returns.
    fader->StartFadeToBlack([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(events, (std::vector<std::string>{"start black", "finish black"}));
}

TEST_F(FaderTest, FadeToGameHidesTheLoadingScreenAndTheCover) {
    fader->EnableBlack();
    fader->SetText("Cargando mapa");
    fader->SetSecondaryText("Construyendo rutas");
    fader->ShowSecondaryText();
    fader->ShowIcon();
    fader->ShowProgressbar();
    fader->SetProgressbar(0.6f);
    EXPECT_FLOAT_EQ(fader->progressBarFill->fillAmount(), 0.6f);

    fader->StartFadeToGame();
    // The main text is erased, while the secondary text is merely hidden and keeps its content for
    // the next time it is shown.
    EXPECT_EQ(fader->mainText->text(), "");
    EXPECT_EQ(fader->secondaryText->text(), "Construyendo rutas");
    for (auto* go : {fader->secondaryTextGo.get(), fader->mainTextGo.get(), fader->iconGo.get(),
                     fader->progressBarGo.get()})
        EXPECT_FALSE(go->activeSelf()) << go->name();
    // The cover must stay active while its alpha falls. It is switched off when the fade ends.
    EXPECT_TRUE(fader->bgImage->gameObject()->activeSelf());
    EXPECT_NEAR(TimeUntil("finish game"), 1.25, 0.03);
    EXPECT_FALSE(fader->bgImage->gameObject()->activeSelf());
}

TEST_F(FaderTest, FadeToGameOverAHiddenCoverEndsAtOnce) {
    bool called = false;
    // The fixture's cover is inactive and transparent, so there is nothing to fade and the call
    // completes by itself.
    fader->StartFadeToGame([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(fader->bgImage->gameObject()->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"start game", "finish game"}));
}

TEST_F(FaderTest, ANewFadeReplacesTheRunningOne) {
    bool blackDone = false;
    fader->StartFadeToBlack([&] { blackDone = true; });
    Frames(20);
    fader->StartFadeToGame();
    TimeUntil("finish game");
    // Two more seconds exceed the 1.25 s a fade needs, so the replaced one would have finished by
    // now had it survived. A replaced fade calls neither its callback nor its finish event.
    Frames(100);
    EXPECT_FALSE(blackDone);
    EXPECT_EQ(events, (std::vector<std::string>{"start black", "start game", "finish game"}));
}

TEST_F(FaderTest, WaitPanelAndWorksWithoutALayout) {
    fader->waitPanel = Make("Wait", fader->transform());
    fader->HidedWait();
    EXPECT_FALSE(fader->waitPanel->activeSelf());
    fader->ShowWait();
    EXPECT_TRUE(fader->waitPanel->activeSelf());

    // The hidden fader a scene without one gets: no images, no texts.
    auto* bare = GameObject::Create("Bare")->AddComponent<FadeInOutManager>();
    bare->SetText("x");
    bare->SetProgressbar(1);
    bare->StartFadeToBlack();
    // The events are static, so the fixture hears this second fader too. Without an image the
    // cover's state is read from the fader itself.
    EXPECT_NEAR(TimeUntil("finish black"), 1.25, 0.03);
    EXPECT_TRUE(bare->coverShown());
    EXPECT_GE(bare->coverColor().a, 1.0f);
}

class CoinAnimationTest : public FaderTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first because it resets the runtime, which would take the
        // player manager with it.
        FaderTest::SetUp();
        player = GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        player->profile = std::make_shared<game::PlayerProfile>();
    }

    // The coin's fill at the end of each frame, for `seconds` of game time.
    std::vector<float> Record(float seconds) {
        std::vector<float> fills;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Frames(1);
            fills.push_back(fader->coinFill());
        }
        return fills;
    }

    game::PlayerManager* player = nullptr;
};

TEST_F(CoinAnimationTest, PartOfACoinFillsOneTenthAtSixTimesTheFrameTime) {
    player->profile->moneyPremium = 3.4f;
    // The coin's fill runs from 0 to 10 and shows the tenths of the balance, so 3.40 starts at 4
    // and 3.50 ends at 5. The flag is false because no whole coin was won, and the message stays
    // hidden.
    fader->StartPremiumCoinWinAnimation(false);
    EXPECT_TRUE(fader->premiumMoneyGo->activeSelf());
    EXPECT_FALSE(fader->labelPremiumMoneyWinMessage->gameObject()->activeSelf());
    EXPECT_EQ(fader->labelPremiumMoneyWin->text(), "3.40");
    EXPECT_FLOAT_EQ(fader->coinFill(), 4);
    player->profile->moneyPremium = 3.5f;  // the reward arrives after the call

    const std::vector<float> fills = Record(5);
    // Nothing moves during the first 0.8 s (0.2 s, then the coin's entrance).
    for (int i = 0; i < 39; ++i) EXPECT_FLOAT_EQ(fills[i], 4) << i;
    // Then 6 x 0.02 every 0.1 s, the last step cut at 5.
    std::vector<float> steps;
    for (size_t i = 1; i < fills.size(); ++i) {
        if (fills[i] != fills[i - 1]) steps.push_back(fills[i] - fills[i - 1]);
    }
    // Going from 4 to 5 takes eight steps of 0.12, which make 0.96, and a last one of 0.04.
    ASSERT_EQ(steps.size(), 9u);
    for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], 0.12f, 1e-4f) << i;
    EXPECT_NEAR(steps.back(), 0.04f, 1e-4f);
    EXPECT_FLOAT_EQ(fills.back(), 5);
    EXPECT_EQ(fader->labelPremiumMoneyWin->text(), "3.50");
    EXPECT_FALSE(fader->premiumMoneyGo->activeSelf());
}

TEST_F(CoinAnimationTest, WholeCoinFillsToTenThenShowsTheNewFraction) {
    player->profile->moneyPremium = 1234.95f;
    fader->StartPremiumCoinWinAnimation(true);
    EXPECT_EQ(fader->labelPremiumMoneyWin->text(), "1,234.95");
    // The fraction .95 times ten is 9.5. Floats near 1235 are about 0.0001 apart and the factor
    // ten magnifies the rounding, hence the tolerance here and at the end.
    EXPECT_NEAR(fader->coinFill(), 9.5f, 1e-3f);
    player->profile->moneyPremium = 1235.05f;

    bool sawFull = false, sawEmpty = false, sawMessage = false;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        // The exact comparisons with 10 and 0 work because the fill is cut at the full mark and
        // then restarted. Empty counts only after full, which proves the order 9.5, 10, 0, 0.5.
        sawFull = sawFull || fader->coinFill() == 10;
        sawEmpty = sawEmpty || (sawFull && fader->coinFill() == 0);
        sawMessage = sawMessage || fader->labelPremiumMoneyWinMessage->gameObject()->activeSelf();
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(sawEmpty);
    EXPECT_TRUE(sawMessage);
    EXPECT_NEAR(fader->coinFill(), 0.5f, 1e-3f);
    EXPECT_EQ(fader->labelPremiumMoneyWin->text(), "1,235.05");
    EXPECT_FALSE(fader->labelPremiumMoneyWinMessage->gameObject()->activeSelf());
    EXPECT_FALSE(fader->premiumMoneyGo->activeSelf());
}

TEST_F(CoinAnimationTest, AFadeEndsTheAnimationAndLeavesItsPanel) {
    player->profile->moneyPremium = 2.2f;
    fader->StartPremiumCoinWinAnimation(false);
    // One second is past the 0.8 s before the coin starts to fill. The 300 frames after the fade
    // begins are 6 s, and an animation left running would have hidden its panel by then.
    Frames(50);
    fader->StartFadeToBlack();
    const float fill = fader->coinFill();
    Frames(300);
    EXPECT_EQ(fader->coinFill(), fill);
    EXPECT_TRUE(fader->premiumMoneyGo->activeSelf());
    EXPECT_TRUE(std::find(events.begin(), events.end(), "finish black") != events.end());
}

TEST(FadeInOutLayoutTest, SceneStartsCoveredWithEveryPartInPlace) {
    // There is no fixture here, so the test resets the runtime itself at both ends.
    engine::Runtime::Reset();
    FadeInOutManager* fader = game::FadeInOutLayout::Create();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(FadeInOutManager::Instance(), fader);
    for (bool set : {bool(fader->bgImage), bool(fader->iconImage), bool(fader->mainText),
                     bool(fader->secondaryText), bool(fader->progressBarFill), bool(fader->mainTextGo),
                     bool(fader->secondaryTextGo), bool(fader->progressBarGo), bool(fader->iconGo),
                     bool(fader->waitPanel), bool(fader->premiumMoneyGo), bool(fader->labelPremiumMoneyWin),
                     bool(fader->labelPremiumMoneyWinMessage), bool(fader->sliderPremiumMoneyWin),
                     bool(fader->winPremiumCoinAnimation)})
        EXPECT_TRUE(set);
    EXPECT_TRUE(fader->coverShown());
    EXPECT_EQ(fader->coverColor(), engine::Color::black());
    EXPECT_FALSE(fader->waitPanel->activeSelf());
    EXPECT_FALSE(fader->premiumMoneyGo->activeSelf());
    // Matches the coin fill's range of 0 to 10.
    EXPECT_FLOAT_EQ(fader->sliderPremiumMoneyWin->maxValue(), 10);

    fader->ShowText();
    fader->SetText("Cargando");
    engine::PlayerLoop::RunFrame(0.02f);
    bool inGame = false;
    fader->StartFadeToGame([&] { inGame = true; });
    // 70 frames are 1.4 s, a little more than the 1.25 s of the fade.
    for (int i = 0; i < 70; ++i) engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(inGame);
    EXPECT_FALSE(fader->coverShown());
    EXPECT_FALSE(fader->mainTextGo->activeSelf());
    engine::Runtime::Reset();
}
