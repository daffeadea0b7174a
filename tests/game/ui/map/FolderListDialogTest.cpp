/*
 * Builds a small folder tree on disk, opens the dialog on it and drives it through its public
 * calls, as a player's taps would. The dialog answers through a callback that appends to the
 * fixture's results vector, so the tests can check both the list shown at each step and what is
 * handed back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/ui/map/FolderListDialog.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class FolderListDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        const char* base = std::getenv("HV_TEST_TMP");
        // Each case its own folder: ctest runs the cases side by side.
        dir = fs::path(base ? base : "/tmp") / "folder-list" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        // Desert is made before Coast while the test expects Coast first, so the list has to come
        // out sorted, not in creation order.
        for (const char* sub : {"Maps/Desert", "Maps/Coast", "Photos", ".hidden"})
            fs::create_directories(dir / sub);
        std::ofstream(dir / "notes.txt") << "a file, not a folder";
        fs::create_directory_symlink(dir / "Photos", dir / "LinkToPhotos");
    }
    void TearDown() override { engine::Runtime::Reset(); }

    fs::path dir;
    std::vector<std::string> results;
};

TEST_F(FolderListDialogTest, ListsFoldersWalksInAndUpAndHandsBackTheChoice) {
    FolderListDialog* dialog =
        FolderListDialog::Open(dir.string(), [this](const std::string& f) { results.push_back(f); });
    ASSERT_NE(dialog, nullptr);
    // Folders only, no hidden ones, and a link is not a folder to walk into.
    EXPECT_EQ(dialog->shownFolders(), (std::vector<std::string>{"Maps", "Photos"}));
    dialog->GoInto("Maps");
    EXPECT_EQ(dialog->shownFolders(), (std::vector<std::string>{"Coast", "Desert"}));
    dialog->GoInto("Desert");
    EXPECT_TRUE(dialog->shownFolders().empty());
    dialog->GoUp();
    // Compared as paths, not as strings, so a doubled separator makes no difference.
    EXPECT_EQ(fs::path(dialog->folder()), dir / "Maps");
    dialog->GoInto("Desert");
    dialog->Choose();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(fs::path(results[0]), dir / "Maps" / "Desert");
}

TEST_F(FolderListDialogTest, CancelHandsBackNothing) {
    FolderListDialog::Open(dir.string(), [this](const std::string& f) { results.push_back(f); })->Cancel();
    // Cancelling still calls back once, with an empty string: a caller tells it from a choice by
    // the text, not by a missing call.
    EXPECT_EQ(results, std::vector<std::string>{""});
}

}  // namespace
