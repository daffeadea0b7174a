/*
 * Runs the folder-backed object store against real files in a temporary directory. The fixture
 * makes an empty root for each test, Write puts objects there as files, and AllKeys follows
 * continuation tokens until the listing ends. The tests cover paging and order, a root that does
 * not exist, and keys or links that point outside the root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/FolderObjectStore.h"

namespace {

namespace fs = std::filesystem;

class FolderObjectStoreTest : public ::testing::Test {
  protected:
    // The test's name is part of the folder name, so tests of this suite do not share files.
    // Removing the folder first clears what an aborted run left behind.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hv_folder_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // A key's slashes become directories, so the parents are made before the file is opened.
    void Write(const std::string& key, const std::string& content) {
        const fs::path path = root / key;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Every key under the prefix, page after page.
    static std::vector<std::string> AllKeys(const engine::ObjectStore& store, const std::string& prefix,
                                            int* pages = nullptr) {
        std::vector<std::string> keys;
        std::string token;
        int count = 0;
        // An empty token asks for the first page, and an empty token in the reply ends the loop.
        // Each page must also agree with itself: truncated exactly when it carries a token.
        do {
            const engine::ObjectStore::Page page = store.ListObjects(prefix, token);
            EXPECT_EQ(page.error, "");
            for (const auto& object : page.objects) keys.push_back(object.key);
            token = page.nextContinuationToken;
            EXPECT_EQ(page.isTruncated, !token.empty());
            // Stops after the 101st page, so a token that keeps coming back cannot hang the test.
            if (++count > 100) break;
        } while (!token.empty());
        if (pages) *pages = count;
        return keys;
    }
    fs::path root;
};

// Files are written out of order to show that the listing sorts them. Three keys match the prefix,
// so a page size of 2 gives pages of 2 and 1; the first object is a_coast.zip, whose body "aaaa"
// makes the size 4.
TEST_F(FolderObjectStoreTest, ListsThePrefixInKeyOrderPageByPageAndDownloadsEachObject) {
    Write("maps/b_ridge/_Data.dat", "bbb");
    Write("maps/a_coast.zip", "aaaa");
    Write("maps/c_dunes.zip", "c");
    Write("other/readme.txt", "not a map");
    engine::FolderObjectStore store(root.string(), 2);
    int pages = 0;
    EXPECT_EQ(AllKeys(store, "maps/", &pages),
              (std::vector<std::string>{"maps/a_coast.zip", "maps/b_ridge/_Data.dat", "maps/c_dunes.zip"}));
    EXPECT_EQ(pages, 2);
    const engine::ObjectStore::Page first = store.ListObjects("maps/");
    ASSERT_EQ(first.objects.size(), 2u);
    EXPECT_EQ(first.objects[0].sizeBytes, 4);
    EXPECT_EQ(store.GetObject("maps/b_ridge/_Data.dat").content, "bbb");
    EXPECT_EQ(store.GetObject("maps/b_ridge/_Data.dat").error, "");
    EXPECT_NE(store.GetObject("maps/missing.zip").error, "");
}

// The root's missing subfolder must read as zero objects with no error, not as a failed listing.
TEST_F(FolderObjectStoreTest, AFolderNotMadeYetIsAnEmptyStore) {
    engine::FolderObjectStore store((root / "not_yet").string());
    const engine::ObjectStore::Page page = store.ListObjects("maps/");
    EXPECT_TRUE(page.objects.empty());
    EXPECT_EQ(page.error, "");
    EXPECT_FALSE(page.isTruncated);
}

TEST_F(FolderObjectStoreTest, KeysAndLinksThatLeaveTheFolderAreRefused) {
    const fs::path outside = root.parent_path() / (root.filename().string() + "_outside");
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "private";
    fs::create_directories(root / "maps");
    // The link sits inside the root but its target does not, so checking the key's text alone
    // would let it through.
    fs::create_symlink(outside / "secret.txt", root / "maps" / "link.zip");
    Write("maps/ok.zip", "fine");
    engine::FolderObjectStore store(root.string());
    // Joining an absolute path to a root replaces the root, hence the key with a leading slash.
    // The doubled slash and the dot segment would both resolve to the existing ok.zip, so their
    // errors show that the spelling itself is refused.
    for (const char* key : {"../" "secret.txt", "maps/../../secret.txt", "/etc/passwd", "maps//ok.zip",
                            "maps/./ok.zip", "", "maps\\ok.zip", "maps/link.zip"}) {
        SCOPED_TRACE(key);
        const engine::ObjectStore::Download download = store.GetObject(key);
        EXPECT_NE(download.error, "");
        EXPECT_EQ(download.content, "");
    }
    EXPECT_EQ(AllKeys(store, ""), std::vector<std::string>{"maps/ok.zip"}) << "the link is not listed";
    fs::remove_all(outside);
}

}  // namespace
