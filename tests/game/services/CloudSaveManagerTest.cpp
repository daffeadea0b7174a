/*
 * Checks how the cover picture is fitted, how a profile travels to a folder store and back, and
 * how cloud bytes that can't become a profile are turned away. The cover functions are static and
 * run without a scene; the other tests use a cloud component that stores under the test's own
 * directory. A save or load starts at the call and ends over later frames, so the player loop has
 * to run until the component is idle before its message or the profile is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/PlayerLoop.h"
#include "game/services/CloudSaveManager.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

TEST(CloudSaveCoverTest, TheScreenFitsTheSixteenByNineCover) {
    struct Case {
        int w, h;
        CloudSaveManager::CoverLayout expected;
    };
    // The smaller scale wins and the rest is split into margins. 2340x1080 takes the full width:
    // 640 * 1080 / 2340 = 295.4, cut to 295, and (360 - 295) / 2 = 32.5, cut to 32. 1080x2400
    // takes the full height: 360 * 1080 / 2400 = 162, leaving (640 - 162) / 2 = 239 on the left.
    const Case cases[] = {
        {1920, 1080, {640, 360, 0, 0}},  // exactly 16:9 takes the height rule
        {2400, 1080, {640, 288, 0, 36}}, {2340, 1080, {640, 295, 0, 32}},  // the half pixel is dropped
        {1024, 768, {480, 360, 80, 0}},  {1080, 2400, {162, 360, 239, 0}},
    };
    for (const Case& c : cases) {
        const auto layout = CloudSaveManager::CoverLayoutFor(c.w, c.h);
        EXPECT_EQ(layout.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(layout.height, c.expected.height) << c.w << "x" << c.h;
        EXPECT_EQ(layout.left, c.expected.left) << c.w << "x" << c.h;
        EXPECT_EQ(layout.top, c.expected.top) << c.w << "x" << c.h;
    }
    const std::vector<engine::Color32> white(1024 * 768, engine::Color32{255, 255, 255, 255});
    const auto cover = CloudSaveManager::BuildCover(white, 1024, 768);
    ASSERT_EQ(cover.size(), 640u * 360u);
    EXPECT_EQ(cover[0].r, 0) << "black beside the picture";
    // Pixels are indexed as row * 640 + column, here in the middle row. The 4:3 picture is 480
    // wide and starts at column 80, so 79 is the last black column and 80 the first white one.
    EXPECT_EQ(cover[180 * 640 + 320].r, 255);
    EXPECT_EQ(cover[180 * 640 + 79].r, 0);
    EXPECT_EQ(cover[180 * 640 + 80].r, 255);
}

class CloudSaveManagerTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        player->Init();
        cloud = engine::GameObject::Create("CloudSave")->AddComponent<CloudSaveManager>();
        cloud->storeFolder = (dir / "cloud").string();
        cloud->Init();
    }
    void RunUntilIdle() {
        // The limit of ten frames makes an operation that doesn't end fail the test instead of
        // hanging it. The ASSERT leaves just this helper; the calling test goes on.
        for (int i = 0; i < 10 && cloud->busy(); ++i) engine::PlayerLoop::RunFrame(1.0f / 60);
        ASSERT_FALSE(cloud->busy());
    }
    CloudSaveManager* cloud = nullptr;
};

TEST_F(CloudSaveManagerTest, ARoundTripThroughTheFolderStore) {
    profile().money = 4321;
    profile().displayName = "Ana";
    ASSERT_TRUE(cloud->SaveToCloud());
    EXPECT_FALSE(cloud->SaveToCloud()) << "a second save while one runs is refused";
    EXPECT_FALSE(cloud->LoadFromCloud()) << "and so is a load";
    RunUntilIdle();
    EXPECT_EQ(cloud->lastMessage(), "Game saved!");
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "savegame" / "data.bin"));

    // A value unlike the saved one: 4321 can then come back from the cloud alone, and 5 is what
    // the backup has to hold.
    profile().money = 5;
    ASSERT_TRUE(cloud->LoadFromCloud());
    RunUntilIdle();
    EXPECT_EQ(cloud->lastMessage(), "Game loaded!");
    EXPECT_EQ(profile().money, 4321);
    EXPECT_EQ(profile().displayName, "Ana");
    // The profile it replaced is kept aside.
    const auto backup = PlayerProfile::FromBytes([&] {
        // A backup that can't be opened reads as no bytes, so a missing file shows up at the check
        // on the parsed profile below.
        std::ifstream in(dir / "data" / CloudSaveManager::kBackupFileName, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->money, 5);
}

TEST_F(CloudSaveManagerTest, CloudBytesThatAreNoProfileLeaveTheLocalOneAndSaySo) {
    profile().money = 77;
    player->SaveProfile();
    struct Case {
        std::string bytes;
        std::string message;
    };
    // An empty buffer has a message of its own with the byte count. The others share one, whether
    // the fields are absent, a number is text, the xp is negative or the bytes aren't JSON.
    const Case cases[] = {
        {"", "Received 0 bytes of data. Can't recreate your profile from cloud."},
        {"{}", "Error: The cloud data is not a valid profile."},
        {R"({"money": "lots"})", "Error: The cloud data is not a valid profile."},
        {R"({"money": 1, "xp": -5, "moneyPremium": 0, "currentJob": {}})",
         "Error: The cloud data is not a valid profile."},
        {"not json", "Error: The cloud data is not a valid profile."},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(cloud->ProcessCloudData(&bytes)) << c.bytes;
        EXPECT_EQ(cloud->lastMessage(), c.message) << c.bytes;
        EXPECT_EQ(profile().money, 77) << c.bytes;
    }
    // A null pointer is told apart from an empty buffer by its message.
    EXPECT_FALSE(cloud->ProcessCloudData(nullptr));
    EXPECT_EQ(cloud->lastMessage(), "Received null data. Can't recreate your profile from cloud.");
    // Nothing saved yet: a load reports that there is nothing.
    ASSERT_TRUE(cloud->LoadFromCloud());
    RunUntilIdle();
    // The load was accepted although the store was empty: its return value tells that it started,
    // and the outcome is in the message.
    EXPECT_EQ(cloud->lastMessage(), "Received null data. Can't recreate your profile from cloud.");
    EXPECT_EQ(profile().money, 77);
}

}  // namespace
}  // namespace game
