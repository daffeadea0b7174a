/*
 * Runs a saved-game store against a real folder on disk: a round trip of data, description and
 * cover, names that point outside the root, and a write that fails over an existing saved game.
 * The fixture names its root after the process id and empties it before and after each test. Write
 * reports success as an empty string, and the result of Read tests false when there is nothing to
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/SavedGameStore.h"

namespace {

namespace fs = std::filesystem;

class SavedGameStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(std::getenv("HV_TEST_TMP")) / ("saved-games-" + std::to_string(getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        // The error_code overloads report through ec instead of throwing, so a missing root cannot
        // break the teardown.
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(SavedGameStoreTest, WritesAndReadsDataDescriptionAndCover) {
    engine::SavedGameStore store(root.string());
    EXPECT_FALSE(store.Read("savegame"));
    const std::vector<uint8_t> data{1, 2, 3, 0, 255};
    engine::SavedGameStore::Metadata metadata{"Saved game at 12/30/2026 3:00 AM", 0, {0x89, 'P', 'N', 'G'}};
    ASSERT_EQ(store.Write("savegame", data, metadata), "");
    const auto read = store.Read("savegame");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data, data);
    EXPECT_EQ(read->metadata.description, metadata.description);
    EXPECT_EQ(read->metadata.coverPng, metadata.coverPng);
    EXPECT_TRUE(fs::exists(root / "savegame" / "cover.png"));
}

TEST_F(SavedGameStoreTest, RefusesNamesThatLeaveTheRoot) {
    // The store's root sits one level down, so "../escape" would land in the test's own folder,
    // where the last check looks.
    engine::SavedGameStore store((root / "inner").string());
    for (const std::string name : {"../escape", "", "a/b", "..", "/tmp/x"}) {
        EXPECT_NE(store.Write(name, {1}, {}), "") << name;
        EXPECT_FALSE(store.Read(name)) << name;
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
}

TEST_F(SavedGameStoreTest, AFailedWriteKeepsThePreviousSavedGame) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    engine::SavedGameStore store(root.string());
    ASSERT_EQ(store.Write("savegame", {7, 7}, {}), "");
    // Without the owner's write bit no entry can be created, renamed or removed in this folder,
    // while its files stay readable.
    fs::permissions(root / "savegame", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(store.Write("savegame", {9}, {}), "");
    // TearDown needs write access here to delete the files inside.
    fs::permissions(root / "savegame", fs::perms::owner_all);
    EXPECT_EQ(store.Read("savegame")->data, (std::vector<uint8_t>{7, 7}));
}

}  // namespace
