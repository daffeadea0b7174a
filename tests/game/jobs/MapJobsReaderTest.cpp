// Reading the selected map's jobs: the shipped official map, a custom map's sealed file, and paths
// from the profile that must not leave the maps folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/platform/Files.h"
#include "game/core/TextArgs.h"
#include "game/core/VelkorSecurity.h"
#include "game/jobs/MapJobsReader.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

class MapJobsReaderTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        player->profile = std::make_shared<PlayerProfile>();
    }
    // A custom map folder under the maps folder with the three files, its jobs sealed.
    std::string CustomMap(const std::string& name, const std::string& jobsJson, bool seal = true) {
        const std::string folder = engine::Files::Combine(MapJobsReader::MapsFolder(), name);
        std::filesystem::create_directories(folder);
        engine::Files::WriteAllText(engine::Files::Combine(folder, name + "_Meta.dat"), "{}");
        engine::Files::WriteAllText(engine::Files::Combine(folder, name + "_Data.dat"), "{}");
        engine::Files::WriteAllText(engine::Files::Combine(folder, name + "_Jobs.dat"),
                                    seal ? VelkorSecurity::Wrap(jobsJson) : jobsJson);
        return folder;
    }
    static constexpr const char* kJobs =
        R"({"availableJobs":[{"fromCompany":"Quarry","toCompany":"Mill","loadType":"Cargo_BulkSand","distance":900}],)"
        R"("specialPoints":[{"id":"truck_spawn","pos":{"x":1,"y":0,"z":2}}]})";
};

TEST_F(MapJobsReaderTest, TheShippedOfficialMapIsRead) {
    engine::AssetCatalog::AddDefaultFolders();
    CurrentJobSaveData selection;
    selection.mapName = "USA-WEST";
    const auto map = MapJobsReader::Read(selection);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->availableJobs.size(), 110u);
}

TEST_F(MapJobsReaderTest, AnOfficialMapWithoutItsJobsFallsBackToTheFirstOfficialMap) {
    profile().currentJob->mapName = "Atlantis";
    profile().currentJob->acceptedJob = true;
    CurrentJobSaveData selection = *profile().currentJob;
    EXPECT_FALSE(MapJobsReader::Read(selection).has_value());
    EXPECT_EQ(profile().currentJob->mapName, PlayerManager::FALLBACK_MAP_NAME);
    EXPECT_FALSE(profile().currentJob->acceptedJob);
}

TEST_F(MapJobsReaderTest, ACustomMapIsReadOnlyWhenSealedAndInsideTheMapsFolder) {
    CurrentJobSaveData selection;
    selection.isOfficialMap = false;
    selection.mapName = "Valle";
    selection.mapFolderPath = CustomMap("Valle", kJobs);
    auto map = MapJobsReader::Read(selection);
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->availableJobs.size(), 1u);
    EXPECT_EQ(map->availableJobs[0].toCompany, "Mill");
    // The same folder written with back-slashes or a trailing slash is the same folder.
    selection.mapFolderPath += "/";
    EXPECT_TRUE(MapJobsReader::Read(selection).has_value());

    // Edited outside the map tools: refused with the message.
    selection.mapFolderPath = CustomMap("Edited", kJobs, false);
    engine::LogCapture log;
    EXPECT_FALSE(MapJobsReader::Read(selection).has_value());
    EXPECT_TRUE(log.Contains("MAP_ERROR_INTEGRITY_MODIFIED"));

    // A sealed map elsewhere on the disk, or reached by climbing out, is not read.
    const std::string outside = (dir / "elsewhere" / "Valle").string();
    std::filesystem::create_directories(outside);
    std::filesystem::copy(
        engine::Files::Combine(MapJobsReader::MapsFolder(), "Valle"), outside,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    selection.mapFolderPath = outside;
    EXPECT_FALSE(MapJobsReader::Read(selection).has_value());
    selection.mapFolderPath = engine::Files::Combine(MapJobsReader::MapsFolder(), "../elsewhere/Valle");
    EXPECT_FALSE(MapJobsReader::Read(selection).has_value());
    selection.mapFolderPath = MapJobsReader::MapsFolder();
    EXPECT_TRUE(MapJobsReader::CustomMapFolder(selection.mapFolderPath).empty());
}

TEST_F(MapJobsReaderTest, AnOlderDownloadIsReadByPlainNameOnly) {
    std::filesystem::create_directories(MapJobsReader::MapsFolder());
    engine::Files::WriteAllText(engine::Files::Combine(MapJobsReader::MapsFolder(), "Desierto.json"), kJobs);
    engine::AssetCatalog::AddDefaultFolders();
    CurrentJobSaveData selection;
    selection.mapName = "Desierto";
    auto map = MapJobsReader::Read(selection);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->availableJobs.size(), 1u);
    EXPECT_FALSE(MapJobsReader::IsPlainFileName("../Desierto"));
    EXPECT_FALSE(MapJobsReader::IsPlainFileName(".."));
    EXPECT_FALSE(MapJobsReader::IsPlainFileName("a\\b"));
    EXPECT_TRUE(MapJobsReader::IsPlainFileName("USA-WEST"));
}

TEST(TextArgs, FillsNumberedPlacesWithValuesAsTheyStand) {
    EXPECT_EQ(TextArgs::Fill("Load requires License {0}. Trailer requires License {1}", {"Heavy", "Rookie"}),
              "Load requires License Heavy. Trailer requires License Rookie");
    // A value is never read as a place; a place without a value stays.
    EXPECT_EQ(TextArgs::Fill("{0} and {1}", {"{1}"}), "{1} and {1}");
    EXPECT_EQ(TextArgs::Fill("{x} {} {0", {"a"}), "{x} {} {0");
}

}  // namespace
}  // namespace game::test
