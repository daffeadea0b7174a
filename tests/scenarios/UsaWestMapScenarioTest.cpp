/*
 * Runs the player's start-up against the shipped map assets and checks what becomes of an accepted
 * job. A job is built from the first shipped offer and saved, the game is restarted, and Init()
 * decides whether to keep it. The two start tests differ in whether the assets are still loadable
 * at Init(), so together they show that the job's survival depends on them. A further test checks
 * the metadata, keys and label.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/data/MapMetadata.h"
#include "game/data/SaveEscenario.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Written into the saved job and compared with the shipped metadata, so a map shipped under
// another id fails the metadata test.
constexpr const char* kUsaWestId = "e22aa6621d574284aea00450c480f16a";

// The player's next start with the shipped assets: the official maps the build generated.
class UsaWestMapScenario : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine::AssetCatalog::AddDefaultFolders();
    }

    // A missing key or failed parse is recorded as a test failure, and the record still comes
    // back, default-made if nothing was loaded. EXPECT is used because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    template <class Record>
    static Record ReadShipped(const std::string& key) {
        Record record;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
        const engine::TextAsset* text = handle.WaitForCompletion();
        EXPECT_NE(text, nullptr) << key;
        if (text) EXPECT_TRUE(engine::FromJsonString(text->text(), record, key));
        engine::AssetLoader::Release(handle);
        return record;
    }

    // Accepts the map's first job offer the way the jobs screen copies it, and saves.
    void AcceptFirstJob() {
        const SaveEscenario jobs = ReadShipped<SaveEscenario>("USA-WEST_Jobs");
        ASSERT_FALSE(jobs.availableJobs.empty());
        const MapJob& offer = jobs.availableJobs.front();
        // A fresh profile must already own a currentJob, as it is dereferenced below without being
        // created here.
        player->profile = std::make_shared<PlayerProfile>();
        // A player of this version: the one-time migrations (one of which drops jobs) are behind.
        player->profile->isPremiumMoneyMigrated = true;
        player->profile->isGearboxesMigratedV1 = true;
        player->profile->isCorrectedMapNamesMigrated = true;
        player->profile->languageSchemaVersion = 1;
        CurrentJobSaveData& job = *player->profile->currentJob;
        job.acceptedJob = true;
        job.mapName = "USA-WEST";
        job.mapUniqueId = kUsaWestId;
        job.isOfficialMap = true;
        job.fromCompany = offer.fromCompany;
        job.toCompany = offer.toCompany;
        job.fromCPid = offer.fromCPId;
        job.toCPid = offer.toCPId;
        job.toCheckpointPos = offer.toCheckpointPos;
        job.distance = offer.distance;
        // The tests restart before calling Init(), so the job has to be in the saved profile by
        // then.
        player->SaveProfile();
    }
};

TEST_F(UsaWestMapScenario, TheShippedMetadataNamesTheFirstOfficialMap) {
    ASSERT_TRUE(engine::AssetLoader::KeyExists("USA-WEST_Meta"));
    const MapMetadata meta = ReadShipped<MapMetadata>("USA-WEST_Meta");
    EXPECT_EQ(meta.mapUniqueId, kUsaWestId);
    EXPECT_EQ(meta.name, "USA-WEST");
    EXPECT_EQ(PlayerManager::MapFormatOf(meta.mapUniqueId), 4);
    EXPECT_GT(meta.objectsQty, 100);
    for (const char* key :
         {"USA-WEST_Data", "USA-WEST_Jobs", "TutorialA_Meta", "TutorialA_Data", "TutorialA_Jobs"})
        EXPECT_TRUE(engine::AssetLoader::KeyExists(key)) << key;
    // Both official maps carry the label the map list loads.
    auto handle = engine::AssetLoader::LoadAssetsAsync<engine::TextAsset>("map_metadata");
    // An exact count: a third asset carrying the label fails this just as a missing one does.
    EXPECT_EQ(handle.WaitForCompletion().size(), 2u);
    engine::AssetLoader::Release(handle);
}

TEST_F(UsaWestMapScenario, AStartWithAnAcceptedJobOnUsaWestKeepsTheJob) {
    AcceptFirstJob();
    // Copied as a plain number before the restart, so the later comparison does not lean on the
    // profile being replaced.
    const int toCheckpoint = player->profile->currentJob->toCPid;
    Restart();
    // Capturing starts after the restart and before Init(), so the fallback message is looked for
    // in the start itself.
    engine::LogCapture log;
    player->Init();
    const CurrentJobSaveData& job = *player->profile->currentJob;
    EXPECT_TRUE(job.acceptedJob);
    EXPECT_EQ(job.mapName, "USA-WEST");
    EXPECT_EQ(job.toCPid, toCheckpoint);
    EXPECT_FALSE(log.Contains("FallbackToFirstOfficialMapAndCancelJobIfAny()"));
}

TEST_F(UsaWestMapScenario, WithoutTheMapsTheSameStartCancelsTheJob) {
    AcceptFirstJob();
    Restart();
    // Has to follow AcceptFirstJob(), which reads the offer through the same loader, and precede
    // Init(), which then finds no map for the saved job.
    engine::AssetLoader::Reset();  // as before the maps shipped: no "USA-WEST_Meta"
    engine::LogCapture log;
    player->Init();
    EXPECT_FALSE(player->profile->currentJob->acceptedJob);
    EXPECT_TRUE(log.Contains("FallbackToFirstOfficialMapAndCancelJobIfAny()"));
}

}  // namespace
}  // namespace game::test
