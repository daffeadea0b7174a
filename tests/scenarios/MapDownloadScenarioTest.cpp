// A map from the object store, as a player gets it: the game starts with the store of its settings,
// the jobs screen lists the store's maps over several pages, the download lands in the maps folder,
// the map's offers come from it and a job of it starts the level. A failed listing can be retried.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "LevelShots.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ObjectStoreClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/VelkorSecurity.h"
#include "game/services/CloudStorageManager.h"
#include "game/ui/jobs/JobMapDownloadScroll.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/UIJobs.h"
#include "tests/engine/services/S3rver.h"

namespace {

// Runs the jobs screen's map download against a local S3 server that the suite starts once and its
// cases share. The suite hands the server's address and bucket to the game through two environment
// variables, and the first set-up uploads one map with a cut-down offer list. Each case presses
// the panel's refresh button and steps frames until the panel is idle before it reads entries,
// status text or files. The second case swaps the panel's store functions for ones that cannot
// connect, then puts the game's own back.
constexpr const char* kBucket = "hv-store-maps";
constexpr int kShippedOffersKept = 3;

class MapDownload : public OffscreenSuite<LevelScenario> {
  protected:
    static void SetUpTestSuite() {
        OffscreenSuite<LevelScenario>::SetUpTestSuite();
        // release() hands the server to the static raw pointer, so TearDownTestSuite has to delete
        // it. With a null server the suite set-up ends early, and SetUp uses the two strings to
        // skip or fail.
        server = hvtest::S3rver::Start(HV_SOURCE_DIR, kBucket, skipReason, setupError).release();
        if (!server) return;
        // More maps than one page holds: the store pages a thousand keys at a time.
        for (int i = 0; i < 1004; ++i) server->Put(std::string(kBucket) + "/maps/aa-filler-" + std::to_string(i) + ".txt", "x");
        setenv("HV_OBJECT_STORE_URL", server->url().c_str(), 1);
        setenv("HV_OBJECT_STORE_BUCKET", kBucket, 1);
    }
    static void TearDownTestSuite() {
        // Later suites in this process must not find the address of a server that is gone.
        unsetenv("HV_OBJECT_STORE_URL");
        unsetenv("HV_OBJECT_STORE_BUCKET");
        delete server;
        server = nullptr;
        OffscreenSuite<LevelScenario>::TearDownTestSuite();
    }
    void SetUp() override {
        // The skip and the assertion below both return from SetUp, so the level fixture is not set
        // up and the test body does not run.
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(setupError.empty()) << setupError;
        LevelScenario::SetUp();
        // The flag is static, so a later case finds the map already in the bucket. A failed
        // assertion returns before the flag is set, and the next case then tries the upload again.
        if (!mapPut) {
            // Fewer offers than the shipped map, so the screen shows whose offers it reads.
            game::SaveEscenario jobs;
            ASSERT_TRUE(engine::FromJsonString(Shipped("USA-WEST_Jobs"), jobs, "USA-WEST"));
            // Keeps the first three offers. A shorter list would be padded with empty ones
            // instead; the first case checks that the shipped list holds more than three.
            jobs.availableJobs.resize(kShippedOffersKept);
            ASSERT_TRUE(server->Put(std::string(kBucket) + "/maps/USA-WEST.json",
                                    game::VelkorSecurity::Wrap(engine::ToJsonString(jobs, 1))));
            mapPut = true;
        }
    }
    void Save(const std::string& file) {
        if (reason_.empty()) ASSERT_NE(CaptureShot(file), nullptr);
    }

    game::UIJobs* OpenJobs() {
        game::UIJobs* screen = game::UIJobs::Find();
        if (!screen) screen = engine::GameObject::Create("UIJobs")->AddComponent<game::UIJobs>();
        screen->Open();
        Frames(3);
        return screen;
    }
    // Gives up after 3000 turns and returns false. The 2 ms sleep makes that at least 6 s of real
    // time, which the HTTP work needs because frames alone may pass faster. A panel already idle
    // returns true without a frame.
    static bool UntilIdle(game::JobMapDownloadScroll& panel) {
        for (int i = 0; i < 3000 && panel.busy(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !panel.busy();
    }

    static inline hvtest::S3rver* server = nullptr;
    static inline std::string skipReason, setupError;
    static inline bool mapPut = false;
};

TEST_F(MapDownload, AMapOfTheStoreIsListedDownloadedAndPlayed) {
    const game::CloudStorageManager* storage = game::CloudStorageManager::Existing();
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(storage->StorageClient(), nullptr) << "the store's client starts with the game";
    EXPECT_EQ(storage->StorageClient()->config().bucket, kBucket);

    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    game::UIJobs* screen = OpenJobs();
    ASSERT_TRUE(screen->downloadableMaps);
    game::JobMapDownloadScroll& panel = *screen->downloadableMaps;
    panel.refreshButton->onClick.Invoke();
    ASSERT_TRUE(UntilIdle(panel));
    // The bucket holds 1005 keys under maps/, 1004 of them .txt fillers, so just one may become an
    // entry.
    ASSERT_EQ(panel.entries.size(), 1u) << panel.statusText->text();
    EXPECT_EQ(panel.entries[0]->nameLabel->text(), "USA-WEST");
    EXPECT_EQ(panel.statusText->text(), game::PlayerMessages::Translate("maps_download_done"));
    Seconds(3.0f);
    Save("downloadable_maps_list.png");

    EXPECT_GT(screen->GetMapFromFile("USA-WEST")->availableJobs.size(), std::size_t(kShippedOffersKept))
        << "the shipped offers before the download";
    panel.entries[0]->OnButtonClicked();
    ASSERT_TRUE(UntilIdle(panel));
    // The listing ended with this same text, so it does not prove the download by itself; the file
    // checked next does.
    EXPECT_EQ(panel.statusText->text(), game::PlayerMessages::Translate("maps_download_done"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "maps" / "USA-WEST.json"));
    Frames(3);
    // The map's offers are now the downloaded ones.
    ASSERT_TRUE(screen->jobsByMap["USA-WEST"].has_value());
    // The screen may list fewer offers than the map holds, so this is an upper bound, while the
    // map read from the file below must have exactly three.
    EXPECT_LE(screen->jobsByMap["USA-WEST"]->size(), std::size_t(kShippedOffersKept));
    const std::optional<game::SaveEscenario> read = screen->GetMapFromFile("USA-WEST");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->availableJobs.size(), std::size_t(kShippedOffersKept));

    // One of its jobs starts the level.
    AcceptOffer(read->availableJobs.front());
    screen->Close();
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    EXPECT_EQ(SceneName(), "Level");
}

TEST_F(MapDownload, AFailedListingSaysSoAndTheRefreshListsAgain) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    game::UIJobs* screen = OpenJobs();
    game::JobMapDownloadScroll& panel = *screen->downloadableMaps;
    // The store is down for a moment.
    const engine::ObjectStoreClient::Config config{"http://127.0.0.1:" + std::to_string(hvtest::LocalServer::FreePort()), kBucket};
    game::JobMapDownloadScroll::Store down;
    // The config is captured by value and a client is built for each call, so the store keeps no
    // reference to this function's locals.
    down.listPage = [config](const std::string& prefix, const std::string& token) {
        return engine::ObjectStoreClient(config).ListObjects(prefix, token);
    };
    down.getObject = [config](const std::string& key) { return engine::ObjectStoreClient(config).GetObject(key); };
    panel.store = down;
    panel.refreshButton->onClick.Invoke();
    ASSERT_TRUE(UntilIdle(panel));
    EXPECT_EQ(panel.statusText->text(), game::PlayerMessages::Translate("maps_download_list_failed"));
    // The retry below invokes the click event directly, so this check is what shows that a player
    // could press the button.
    EXPECT_TRUE(panel.refreshButton->interactable());
    panel.store = game::CloudStorageManager::MapStore();
    panel.refreshButton->onClick.Invoke();
    ASSERT_TRUE(UntilIdle(panel));
    EXPECT_EQ(panel.entries.size(), 1u);
}

}  // namespace
