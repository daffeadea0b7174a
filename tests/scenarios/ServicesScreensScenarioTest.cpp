// The privacy panel of a first start and the local ad service's full-screen panel, as the player
// meets them over the menu: the choices stored, an ad watched to its end or skipped, each looked at
// in a picture.
#include <gtest/gtest.h>

#include "engine/core/PlayerLoop.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/RewardedAds.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/AdsManager.h"
#include "game/data/DataCatalogue.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/PrivacyPanel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

class ServicesScreensScenario : public OffscreenSuite<ProfileTest> {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        DataCatalogue::Unload();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
        bootstrap->globalSettings = DataCatalogue::gameOptions();
        Traductor::Instance()->Init();
        engine::RewardedAds::Reset();
        engine::Image* stage =
            UICanvas::Rectangle(UICanvas::Create("MenuStage", 0)->transform(), engine::Color(0.12f, 0.16f, 0.26f, 1));
        static_cast<engine::RectTransform*>(stage->transform())->Stretch();
    }
    void TearDown() override {
        engine::RewardedAds::Reset();
        ProfileTest::TearDown();
        DataCatalogue::Unload();
    }
    void Frames(int n, float step = 0.02f) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(step);
    }
    void Tap(engine::Component* control) {
        auto* rt = static_cast<engine::RectTransform*>(control->transform());
        const auto corners = rt->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f};
        engine::EventSystem* events = engine::EventSystem::current();
        ASSERT_NE(events, nullptr);
        events->InjectPointer(-1, centre, engine::TouchPhase::Began);
        Frames(1);
        events->InjectPointer(-1, centre, engine::TouchPhase::Ended);
        Frames(2);
    }
    void Save(const std::string& file) {
        if (engine::Graphics::hasGpu()) ASSERT_NE(CaptureShot(file), nullptr);
    }
};

TEST_F(ServicesScreensScenario, TheFirstStartAsksThePrivacyTermsAndTheAnswerIsKept) {
    PrivacyPanel* privacy = PrivacyPanel::Create();
    privacy->Begin();
    Frames(3);
    ASSERT_TRUE(privacy->panel->activeSelf());
    EXPECT_FALSE(privacy->adsToggle->isOn()) << "both choices start off";
    EXPECT_FALSE(privacy->analyticsToggle->isOn());
    Save("privacy_panel.png");
    Tap(privacy->analyticsToggle.get());
    EXPECT_TRUE(privacy->analyticsToggle->isOn());
    Tap(privacy->acceptButton.get());
    EXPECT_FALSE(privacy->panel->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_version_accepted"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_analytics"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized"), 0);

    PrivacyPanel* again = PrivacyPanel::Create();
    again->Begin();
    EXPECT_FALSE(again->panel->activeSelf()) << "accepted terms are not asked again";
    EXPECT_TRUE(again->analyticsToggle->isOn());
}

TEST_F(ServicesScreensScenario, ARewardedAdPlaysOnItsPanelToTheEndOrIsSkipped) {
    engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    AdPanel* ads = AdPanel::Create();
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(true, false);
    std::vector<AdResult> results;
    auto watch = [&] {
        game::AdsManager::ShowRewardedAd(AdPlacementType::Jobs_Refresh,
                                         [&](AdResult r, AdPlacementType) { results.push_back(r); });
        Frames(2);
    };
    ASSERT_TRUE(game::AdsManager::IsRewardedReady());
    watch();
    ASSERT_TRUE(ads->showing());
    EXPECT_TRUE(ads->panel->activeSelf());
    EXPECT_TRUE(ads->skipButton->gameObject()->activeSelf());
    EXPECT_FALSE(ads->closeButton->gameObject()->activeSelf()) << "no close before the countdown ends";
    EXPECT_EQ(ads->countdown->text(), "Reward in 5 s");
    Frames(20, 0.05f);
    Save("ad_panel.png");
    EXPECT_TRUE(results.empty()) << "the ad is still on screen";
    Frames(80, 0.05f);
    ASSERT_TRUE(ads->closeButton->gameObject()->activeSelf());
    Tap(ads->closeButton.get());
    Frames(2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Completed});
    EXPECT_FALSE(ads->panel->activeSelf());

    watch();
    Frames(10, 0.05f);
    Tap(ads->skipButton.get());
    Frames(2);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Completed, AdResult::Skipped}));
}

}  // namespace
}  // namespace game::test
