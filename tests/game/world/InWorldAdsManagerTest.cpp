/*
 * Checks how the manager of in-world ads drives its ad service: one start with the consent, the
 * handing over of the level's camera, and the choice between serving banners and shutting down. A
 * scripted service stands in for the real one, records the calls it gets and lets the tests send
 * its reports. The manager's own log lines are collected as well, since some steps show only
 * there. A service has to be started and reported ready before its content reports are sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/world/InWorldAdsManager.h"
#include "tests/game/world/ScriptedInWorldAdService.h"

namespace game {
namespace {

// The manager's own lines.
class ManagerLines : public engine::LogSink {
  public:
    void Write(engine::LogLevel, std::string_view line) override {
        // The prefix is 18 characters long with its closing space, so the kept text begins right
        // after it. Lines from other sources are dropped.
        if (line.starts_with("[LocalInWorldAds] ")) lines.emplace_back(line.substr(18));
    }
    std::vector<std::string> lines;
};

class InWorldAdsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::AddSink(log);
        manager = engine::GameObject::Create("InWorldAdsManager")->AddComponent<InWorldAdsManager>();
        auto scripted = std::make_unique<ScriptedInWorldAdService>();
        // The plain pointer is taken before ownership moves to the manager. It stays usable only
        // as long as the manager keeps the service, which the tests rely on even after a shutdown.
        service = scripted.get();
        manager->service = std::move(scripted);
        // The level's camera, found by its name once the level has loaded.
        engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
            engine::GameObject::Create("CameraGame")->AddComponent<engine::Camera>();
        });
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {
            engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        engine::Runtime::Reset();
    }
    bool Logged(const std::string& line) const {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }

    std::shared_ptr<ManagerLines> log = std::make_shared<ManagerLines>();
    InWorldAdsManager* manager = nullptr;
    ScriptedInWorldAdService* service = nullptr;
};

TEST_F(InWorldAdsManagerTest, StartsTheServiceOnceWithTheConsentAndIsInitialisedWhenReady) {
    EXPECT_FALSE(InWorldAdsManager::ServesBanners()) << "no banners before any consent";
    manager->Init(true);
    // The order matters as much as the content: every setting and the camera reach the service
    // before it is initialised.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"preload on", "debug off", "gdpr applies", "consent yes",
                                                        "camera", "initialize"}));
    EXPECT_TRUE(Logged("Init with consentForPersonalizedAds: True"));
    EXPECT_FALSE(manager->initialized()) << "initialised only when the service says it is ready";
    EXPECT_TRUE(InWorldAdsManager::ServesBanners());

    // A second consent notice while the service is still starting, and one after it is ready.
    manager->Init(false);
    service->Ready();
    EXPECT_TRUE(manager->initialized());
    EXPECT_TRUE(Logged("SDK Ready."));
    manager->Init(false);
    // Init has been called three times by now: at first, while starting and once ready. Only the
    // first may reach the service.
    EXPECT_EQ(service->initializations, 1);

    manager->UpdateConsent(false);
    EXPECT_FALSE(manager->consent());
    EXPECT_TRUE(Logged("UpdateConsent: False"));
    EXPECT_EQ(service->initializations, 1) << "a consent change only records the flag";
}

// The backfill decision, from the reports the service sends after it is ready.
struct Decision {
    // Used as the last part of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    std::vector<std::string> reports;  // line item types; "!" is a failed content
    bool enableCascade;
    bool shutDown;
};

class InWorldAdsDecisionTest : public InWorldAdsManagerTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(InWorldAdsDecisionTest, OnlyTheFirstContentReportDecides) {
    const Decision& d = GetParam();
    // Registered so that the key exists beforehand; its absence at the end then shows that the
    // shutdown removed it.
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::kBanner300x250,
                                           [] { return engine::GameObject::Create("banner"); });
    manager->enableCascade = d.enableCascade;
    manager->Init(false);
    service->Ready();
    for (const std::string& report : d.reports) {
        if (report == "!") {
            service->Fail();
        } else {
            service->Content(report);
        }
    }
    EXPECT_TRUE(manager->availabilityChecked());
    EXPECT_EQ(manager->isBackFill, d.shutDown);
    // A shutdown needs both a first report of backfill and the cascade switched on. With house and
    // then backfill the first report has already settled the matter, so the second changes
    // nothing.
    EXPECT_EQ(service->terminations, d.shutDown ? 1 : 0);
    EXPECT_EQ(manager->enabled(), !d.shutDown);
    EXPECT_EQ(InWorldAdsManager::ServesBanners(), !d.shutDown);
    EXPECT_EQ(manager->ad_banner_300_250.empty(), d.shutDown);
    EXPECT_EQ(engine::AssetCatalog::KeyExists(InWorldAdsManager::kBanner300x250), !d.shutDown)
        << "the banner templates go with the service";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, InWorldAdsDecisionTest,
    ::testing::Values(Decision{"BackfillWithCascade", {"backfill"}, true, true},
                      Decision{"BackfillWithoutCascade", {"backfill"}, false, false},
                      Decision{"BackfillAfterANormalOne", {"house", "backfill"}, true, false},
                      Decision{"BackfillAfterAFailedOne", {"!", "backfill"}, true, false},
                      Decision{"NormalContent", {"house"}, true, false}),
    [](const ::testing::TestParamInfo<Decision>& info) { return std::string(info.param.name); });

TEST_F(InWorldAdsManagerTest, TheLevelsGameCameraIsHandedOverOnEachLoadUntilShutDown) {
    manager->Init(true);
    service->Ready();
    engine::SceneManager::LoadScene("Level");
    EXPECT_TRUE(Logged("OnSceneLoaded Level"));
    ASSERT_NE(manager->mainCamera.get(), nullptr);
    EXPECT_EQ(manager->mainCamera->gameObject()->name(), "CameraGame");
    EXPECT_EQ(service->camera, manager->mainCamera.get());
    EXPECT_TRUE(Logged("Camera changed to: CameraGame"));

    // Emptied so that the checks below see only what loading the menu writes.
    log->lines.clear();
    engine::SceneManager::LoadScene("Menu");
    EXPECT_TRUE(Logged("OnSceneLoaded Menu"));
    // The menu has a camera too, but under another name, and the manager hands over only the one
    // called CameraGame.
    EXPECT_FALSE(Logged("Camera changed to: Main Camera")) << "the menu shows no in-world banners";

    // No content has been reported yet, so the decision is still open although two scenes have
    // been loaded since the start.
    manager->enableCascade = true;
    service->Content("backfill");
    ASSERT_TRUE(manager->isBackFill);
    EXPECT_EQ(manager->mainCamera.get(), nullptr);
    log->lines.clear();
    service->calls.clear();
    engine::SceneManager::LoadScene("Level");
    EXPECT_TRUE(log->lines.empty()) << "a shut-down manager no longer follows the scenes";
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(manager->mainCamera.get(), nullptr);
    EXPECT_TRUE(manager->isBackFill) << "backfilling for the rest of the run";
}

TEST_F(InWorldAdsManagerTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    engine::GameObject::Create("InWorldAdsManager (2)")->AddComponent<InWorldAdsManager>();
    EXPECT_EQ(InWorldAdsManager::Instance(), manager);
    // Cleared after the second manager was made, so only the scene load is counted: two followers
    // would write the line twice.
    log->lines.clear();
    engine::SceneManager::LoadScene("Level");
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "OnSceneLoaded Level"), 1)
        << "only the run's manager follows the scenes";
}

}  // namespace
}  // namespace game
