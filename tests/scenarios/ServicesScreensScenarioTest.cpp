// The privacy panel of a first start and the local ad service's full-screen panel, as the player
// meets them over the menu: the choices stored, an ad watched to its end or skipped, each looked at
// in a picture.
#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/PlayerLoop.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/RewardedAds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/AdsManager.h"
#include "game/data/DataCatalogue.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/CloudSaveManager.h"
#include "game/services/CloudSavePanel.h"
#include "game/services/GiftCouponPanel.h"
#include "game/services/InWorldAdBanners.h"
#include "game/services/PremiumCoinsPanel.h"
#include "game/services/PrivacyPanel.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/translator/Traductor.h"
#include "game/world/InWorldAdsManager.h"
#include "tests/OffscreenShots.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Drives the privacy, ad, bonus, cloud save, coupon and premium coin screens the way a player
// does, and places a poster in the world, checking widgets, stored choices and the profile
// afterwards. SetUp lays a plain full-screen backdrop under the panels. Each test then builds the
// panel it needs, taps controls through injected pointer events and moves time on with fixed frame
// steps. Nothing happens between those steps, so a check made right after a call sees only what
// that call did at once. Pictures are taken only where there is a GPU; the other checks run
// without one.
class ServicesScreensScenario : public OffscreenSuite<ProfileTest> {
  protected:
    // The base set-up comes first because the bootstrap it provides is given the catalogue's
    // options here. The catalogue is dropped and loaded afresh, so a test does not depend on what
    // an earlier one left in it.
    void SetUp() override {
        ProfileTest::SetUp();
        DataCatalogue::Unload();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
        bootstrap->globalSettings = DataCatalogue::gameOptions();
        Traductor::Instance()->Init();
        // The list of ads shown is static and outlives a test; the bonus test compares it whole,
        // so it has to start empty.
        engine::RewardedAds::Reset();
        engine::Image* stage = UICanvas::Rectangle(UICanvas::Create("MenuStage", 0)->transform(),
                                                   engine::Color(0.12f, 0.16f, 0.26f, 1));
        // The cast is unchecked: it relies on a UI image's transform being a RectTransform.
        static_cast<engine::RectTransform*>(stage->transform())->Stretch();
    }
    void TearDown() override {
        engine::RewardedAds::Reset();
        ProfileTest::TearDown();
        DataCatalogue::Unload();
    }
    // Simulated time is n times step: 20 frames at the default 0.02 are 0.4 s, 20 at 0.05 are 1 s.
    // The ad tests count on this to land before or after the end of the countdown.
    void Frames(int n, float step = 0.02f) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(step);
    }
    // Presses the middle of the control, taken as the mean of two opposite corners. Press and
    // release fall in separate frames, and two more frames let the click take effect, so callers
    // can check right away. A failed assertion leaves only this helper; the calling test runs on.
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
    // Only one of the two toggles is tapped, so the stored 1 and 0 below also show that each
    // choice lands under its own key.
    Tap(privacy->analyticsToggle.get());
    EXPECT_TRUE(privacy->analyticsToggle->isOn());
    Tap(privacy->acceptButton.get());
    EXPECT_FALSE(privacy->panel->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_version_accepted"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_analytics"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized"), 0);

    // No frame is run after this Begin, so it must decide by itself, from the stored version, to
    // stay closed, and must bring the stored choice back to the toggle.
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
    // The callback may come many frames after the request and writes to results by reference, so
    // results must live as long as an ad can still report.
    auto watch = [&] {
        // Qualified because two classes bear this name: the component added above is the one in
        // services, this static call goes to the one in game.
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
    // Another 4 s on top of the 1 s above and the two short frames in watch: about 5.04 s, just
    // past the 5 s countdown.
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
    // Comparing the whole list also proves that each ad reports exactly once.
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Completed, AdResult::Skipped}));
}

TEST_F(ServicesScreensScenario, ABonusIsGrantedOnlyForAnAdWatchedToTheEndOnThePanel) {
    player->Init();
    engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    AdPanel* ads = AdPanel::Create();
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(false, false);
    UIBonus* bonus = UIBonus::Create(UICanvas::Create("BonusCanvas", 200)->transform());
    bonus->Open(false);
    Frames(3);
    Modal* modal = Modal::Instance();
    // Taps a bonus, answers the question with its last button and expects the ad on the panel. The
    // assertions return from the lambda only, not from the test.
    const auto watch = [&](UIButtonBonus* button) {
        Tap(button->button.get());
        Frames(10);
        ASSERT_EQ(modal->Buttons().size(), 2u) << modal->lastText;
        Tap(modal->Buttons().back());  // yes
        Frames(2);
        ASSERT_TRUE(ads->showing()) << "the ad plays on the panel";
    };
    // Skipped before the countdown ends: no bonus.
    watch(bonus->bonusPeaje.get());
    // 1 s into the 5 s countdown, so the skip comes well before the reward is due.
    Frames(20, 0.05f);
    Tap(ads->skipButton.get());
    Frames(3);
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(profile().bonus->discountPeaje) << "a skipped ad grants nothing";
    EXPECT_FALSE(bonus->bonusPeaje->activeMark->activeSelf());
    // Watched to the end and closed: the bonus, kept in the profile.
    watch(bonus->bonusPeaje.get());
    // 110 frames of 0.05 s are 5.5 s, enough to outlast the countdown and bring up the close
    // button.
    Frames(110, 0.05f);
    ASSERT_TRUE(ads->closeButton->gameObject()->activeSelf());
    Tap(ads->closeButton.get());
    Frames(3);
    EXPECT_TRUE(profile().bonus->discountPeaje);
    EXPECT_TRUE(bonus->bonusPeaje->activeMark->activeSelf());
    // The skipped ad is listed too: the list records ads shown, not rewards granted.
    EXPECT_EQ(engine::RewardedAds::shown(), (std::vector<std::string>{"Bonus_DiscountToll", "Bonus_DiscountToll"}));
    Restart();
    player->Init();
    EXPECT_TRUE(profile().bonus->discountPeaje) << "the granted bonus was saved";
}

TEST_F(ServicesScreensScenario, TheCloudSaveScreenSavesWithACoverAndLoadsItBack) {
    player->Init();
    profile().money = 9100;
    player->SaveProfile();
    CloudSaveManager* manager = CloudSaveManager::Instance();
    // Set before Init, so that the manager works in the test's own folder from the start.
    manager->storeFolder = (dir / "cloud").string();
    manager->Init();
    CloudSavePanel* screen = CloudSavePanel::Create(UICanvas::Create("Settings", 10)->transform());
    screen->Open();
    Frames(3);
    EXPECT_EQ(screen->description->text(), "") << "nothing saved yet";
    Tap(screen->saveButton.get());
    Frames(20);
    Tap(Modal::Instance()->Buttons().back());  // yes
    Frames(20);
    EXPECT_EQ(manager->lastMessage(), "Game saved!");
    // rfind with position 0 matches only at the very beginning, so this is a "starts with" check;
    // the time that follows differs from run to run.
    EXPECT_EQ(screen->description->text().rfind("Saved game at ", 0), 0u) << screen->description->text();
    if (engine::Graphics::hasGpu()) {
        const auto saved = manager->Saved();
        ASSERT_TRUE(saved && !saved->metadata.coverPng.empty()) << "the cover of the screen";
        // The 2 by 2 size is only a placeholder; the size checked below comes from the decoded
        // PNG.
        auto cover = engine::Texture2D::Create(2, 2);
        ASSERT_TRUE(cover->LoadImage(saved->metadata.coverPng));
        EXPECT_EQ(cover->width(), 640);
        EXPECT_EQ(cover->height(), 360);
    }
    // The message has to be closed first, or it would be in the picture and in front of the load
    // button.
    Tap(Modal::Instance()->Buttons().back());  // the message's ok
    Frames(20);
    Save("cloud_save.png");

    // Changed in memory only and different from the saved 9100, so a load that did nothing would
    // leave 5 and fail the last check.
    profile().money = 5;
    Tap(screen->loadButton.get());
    Frames(20);
    Tap(Modal::Instance()->Buttons().back());  // yes
    Frames(20);
    EXPECT_EQ(manager->lastMessage(), "Game loaded!");
    EXPECT_EQ(player->profile->money, 9100);
}

TEST_F(ServicesScreensScenario, TheCouponScreenShowsTheDeviceIdOnlyOnRequest) {
    GiftCouponPanel* coupons = GiftCouponPanel::Create(UICanvas::Create("Settings", 10)->transform());
    // Given before Open, so the text revealed later can be compared with a known value.
    coupons->coupon.deviceId = "7f3e9a20c41b";
    coupons->Open();
    Frames(3);
    EXPECT_EQ(coupons->uniqueId->text(), "");
    EXPECT_FALSE(coupons->btnCopy->gameObject()->activeSelf());
    Tap(coupons->btnShowHide.get());
    EXPECT_EQ(coupons->uniqueId->text(), "7f3e9a20c41b");
    EXPECT_TRUE(coupons->btnCopy->gameObject()->activeSelf());
    Save("gift_coupon.png");
    // Closed while the id is still showing and reopened without a frame between, so hiding it must
    // be part of closing or opening itself.
    coupons->Close();
    coupons->Open();
    EXPECT_EQ(coupons->uniqueId->text(), "") << "hidden again when the screen comes back";
}

TEST_F(ServicesScreensScenario, ThePremiumOfferShowsItsAdButtonOnlyWhileCoinsAreGivenForAds) {
    PremiumCoinsPanel* coins = PremiumCoinsPanel::Create(UICanvas::Create("Menu", 10)->transform());
    // The same panel is opened twice with the option changed in between, so Open has to read the
    // option each time rather than once at creation.
    for (const bool byAds : {false, true}) {
        bootstrap->getPremiumCoinsWithAds = byAds;
        coins->Open();
        Frames(3);
        EXPECT_EQ(coins->watchAdButton->gameObject()->activeSelf(), byAds);
        if (byAds) Save("premium_coins.png");
        coins->Close();
    }
}

TEST_F(ServicesScreensScenario, AnInWorldPlacementShowsTheSponsorsPoster) {
    // The world itself, without the menu's stage in front of it.
    if (engine::GameObject* stage = engine::GameObject::Find("MenuStage"))
        engine::Object::DestroyImmediate(stage);
    InWorldAdBanners::Register();
    engine::GameObject* stand = engine::GameObject::Create("Placement");
    auto handle = engine::AssetLoader::InstantiateAsync(InWorldAdsManager::kBanner300x600,
                                                        stand->transform(), false);
    // Finishes the asynchronous load on the spot, so no frames are needed before the banner is
    // posed.
    engine::GameObject* banner = handle.WaitForCompletion();
    ASSERT_NE(banner, nullptr);
    // The world builder's pose of a banner.
    banner->transform()->SetLocalScale(engine::Vector3(10, 10, 10));
    banner->transform()->SetLocalEulerAngles(engine::Vector3(90, 180, 0));
    banner->transform()->SetLocalPosition(engine::Vector3(0, 3.5f, 0));
    auto* sun =
        engine::GameObject::Create("Sun")->AddComponent<engine::Light>(engine::LightType::Directional);
    sun->transform()->SetEulerAngles({35, 200, 0});
    engine::RenderSettings::SetSun(sun);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetBackgroundColor({0.45f, 0.62f, 0.85f});
    eye->transform()->SetPosition({2.0f, 3.0f, -9.0f});
    // Aimed at the banner's own height, 3.5, from about 9.2 units away and a little to one side.
    eye->transform()->LookAt({0, 3.5f, 0});
    Frames(3);
    Save("in_world_banner.png");
    auto* face = banner->transform()->Find("Poster");
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace game::test
