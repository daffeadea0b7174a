// What the player sees of the road assistance on USA-WEST: the tow panel over the drive, with a
// flat battery so its charge is offered, and the black fader with its text while the tow runs.

#include "LevelShots.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FadeInOutManager.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITow.h"

TEST_F(LevelPictureScenario, TheTowPanelOffersItsServicesAndTheFaderTellsTheTow) {
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_TRUE(StartLevel());
    game::CanvasManager* hud = game::CanvasManager::Existing();
    ASSERT_TRUE(Until([&] { return hud->truckModeUI->activeSelf(); }, 15.0f));
    game::LevelManager::Existing()->currentVehicle->battery.tension = 18.0f;
    hud->ShowPanelTow(true);
    game::UITow* tow = game::UITow::Existing();
    ASSERT_NE(tow, nullptr);
    EXPECT_FALSE(tow->battBlocker->activeSelf()) << "a flat battery can be charged here";
    EXPECT_EQ(tow->chargeBattCost->text().front(), '$');
    ASSERT_TRUE(Shoot("tow_panel.png"));

    tow->buttonTaller->onClick.Invoke();
    // Into the texts: the screen is black and says what happens.
    Seconds(2.6f);
    game::FadeInOutManager* fader = game::FadeInOutManager::Existing();
    ASSERT_TRUE(fader->coverShown());
    EXPECT_TRUE(fader->mainTextGo->activeSelf());
    EXPECT_FALSE(fader->mainText->text().empty());
    ASSERT_TRUE(Shoot("tow_fader.png"));
}
