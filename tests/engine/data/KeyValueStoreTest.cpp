/*
 * Runs KeyValueStore and the PlayerPrefs front end against real SQLite files in a folder made for
 * the running test. The usual path is to set values, call Save, close or destroy the store and
 * open the same path again, so that the checks read the file and not the first store's memory.
 * Damage is made by rewriting the bytes of a good file, while read-only and full disks come from a
 * SQLite VFS whose shared state the tests switch between calls. Notices and captured log lines are
 * checked beside the values, because they are how the store tells what it did to a file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/FaultyDiskVfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    // The folder is emptied first, so files left by an earlier run cannot satisfy or break a
    // check. It is named after the test alone, without its fixture, so two tests of the same name
    // in different fixtures would share it.
    void SetUp() override {
        const char* base = std::getenv("HV_TEST_TMP");
        dir = fs::path(base ? base : "/tmp") / "kvstore" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
    }

    // Leaves out the -wal and -journal companions, so that a database moved aside together with
    // its log counts as one file.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-journal")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The stream closes when the function returns, so the bytes have been handed to the file
    // before a store opens it. Binary mode and truncation make the file hold exactly these bytes.
    void WriteFile(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Stream buffer iterators copy each byte, including whitespace and zeros, which formatted
    // reading would skip or stop at. A file that cannot be opened gives an empty string.
    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::string path;
};

// The first store lives in its own scope, so it is gone before the second one reads the file.
TEST_F(KeyValueStoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetString("language", "Spanish");
        store.SetInt("alreadyForcedFrameRateVSync_v2", 1);
        // The smallest int has to be written as a subtraction, because the literal 2147483648 does
        // not fit in an int before it is negated.
        store.SetInt("negative", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("language"), "Spanish");
    EXPECT_EQ(store.GetInt("alreadyForcedFrameRateVSync_v2"), 1);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    // Compared exactly and not approximately: a float must come back as the same float.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    // An empty string is a stored value, not an absent key, so the fallback must not replace it.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");

    // Missing keys and keys of another type give the default.
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_EQ(store.GetInt("language", 7), 7);
    EXPECT_EQ(store.GetString("volume", "d"), "d");
    // Numbers are not converted between types: the key holds the int 1, yet GetFloat gives the
    // default 2.5 and not 1.0.
    EXPECT_EQ(store.GetFloat("alreadyForcedFrameRateVSync_v2", 2.5f), 2.5f);

    // A key may change type.
    store.SetInt("language", 3);
    EXPECT_EQ(store.GetInt("language"), 3);
    EXPECT_EQ(store.GetString("language", "gone"), "gone");
}

// Quotes, placeholder marks, control characters and an empty key would all change meaning if they
// were pasted into the text of a statement.
TEST_F(KeyValueStoreTest, KeysAndValuesAreStoredVerbatim) {
    // The s suffix keeps the bytes after an embedded zero: "nul\0inside"s has 10 characters, while
    // a plain literal turned into a std::string would end after "nul".
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"'; DROP TABLE kv; --", "value'); DELETE FROM kv; --"},
        {"\"double\" 'single' `back`", "?1 ?2 :name @x $y"},
        {"nul\0inside"s, "bytes\0\xff\xfe\x80 not utf-8"s},
        {"content.seen.Trucks", std::string(100000, 'x')},
        {"  spaced key  ", "\n\t\r"},
        {"", "empty key"},
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetStrings(entries);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetString(key), value) << key;
    }
}

TEST_F(KeyValueStoreTest, ReadsSeePendingWritesButTheFileOnlyCommittedOnes) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("HASH", "old-hash");
    store.SetString("PlayerProfile", "old-profile");
    ASSERT_TRUE(store.Save());

    // A separate process is used so that a run can end without saving while this one lives on to
    // inspect the file.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run that changes values and dies before saving.
        KeyValueStore crashing;
        crashing.Open(path);
        crashing.SetString("HASH", "new-hash");
        crashing.SetString("PlayerProfile", "new-profile");
        crashing.SetString("added", "x");
        crashing.DeleteKey("HASH");
        // The result travels to the parent as the exit code. Leaving through _exit skips
        // destructors, which matters because destroying a store with pending changes saves them,
        // and then nothing would have been lost.
        bool seen = crashing.GetString("PlayerProfile") == "new-profile" && !crashing.HasKey("HASH");
        ::_exit(seen ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False when a signal ended the child, in which case its exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "pending writes were not visible to reads";

    // Closing and opening again makes the store read the file anew instead of answering from what
    // it already held.
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("HASH"), "old-hash");
    EXPECT_EQ(store.GetString("PlayerProfile"), "old-profile");
    EXPECT_FALSE(store.HasKey("added"));
}

// The first store is never told to save: leaving the scope destroys it, and that has to commit the
// pending value.
TEST_F(KeyValueStoreTest, CloseSavesPendingChanges) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("menuMusicMuted", 1);
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("menuMusicMuted"), 1);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllAreCommittedBySave) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    // Deleting a key that was never stored is allowed and must not make the following Save fail.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));

    // The order of the two calls has to be kept in the commit: "after" is set later than the
    // DeleteAll and must survive it, while "b" and "c" must go.
    store.DeleteAll();
    store.SetString("after", "kept");
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetString("after"), "kept");

    // Set then delete before a save leaves nothing behind.
    store.SetInt("transient", 5);
    store.DeleteKey("transient");
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("transient"));
}

// What a key holds, as text: "<none>", the string itself, or "int N".
std::string Stored(const KeyValueStore& store, const std::string& key) {
    // A type mismatch shows itself through the default: GetString returns "<not text>" for a key
    // holding a number, and the value is then read as an int, so 5 becomes "int 5". A stored
    // string equal to that marker would be misread, so the cases must not use it.
    if (!store.HasKey(key)) return "<none>";
    const std::string text = store.GetString(key, "<not text>");
    return text != "<not text>" ? text : "int " + std::to_string(store.GetInt(key, -1));
}

// What counts is the net effect of several changes to a key before one Save, including deletes and
// a change of type.
TEST_F(KeyValueStoreTest, SaveCommitsTheLastStateOfEveryChangedKey) {
    // Each case starts from a file holding a = "file" and b = "file" and ends with one Save.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only through the store they are given.
        void (*change)(KeyValueStore& store);
        const char* a;  // what the reopened file holds
        const char* b;
    };
    const Case cases[] = {
        {"set twice", [](KeyValueStore& s) { s.SetString("a", "first"), s.SetString("a", "second"); },
         "second", "file"},
        {"set then delete", [](KeyValueStore& s) { s.SetString("a", "x"), s.DeleteKey("a"); }, "<none>",
         "file"},
        {"delete then set", [](KeyValueStore& s) { s.DeleteKey("a"), s.SetString("a", "back"); }, "back",
         "file"},
        {"delete all then set", [](KeyValueStore& s) { s.DeleteAll(), s.SetString("b", "only"); }, "<none>",
         "only"},
        {"set then delete all", [](KeyValueStore& s) { s.SetString("a", "x"), s.DeleteAll(); }, "<none>",
         "<none>"},
        {"another type", [](KeyValueStore& s) { s.SetString("a", "x"), s.SetInt("a", 5); }, "int 5", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store of the previous round was destroyed at the end of the loop body, so the folder
        // can be removed without pulling a file from under an open store.
        fs::remove_all(dir);
        fs::create_directories(dir);
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetStrings({{"a", "file"}, {"b", "file"}});
        ASSERT_TRUE(store.Save());
        c.change(store);
        ASSERT_TRUE(store.Save());
        // A successful Save leaves nothing pending, so the Close that follows has no changes of
        // its own to write and cannot hide an incomplete commit.
        EXPECT_FALSE(store.hasPendingChanges());
        store.Close();

        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(Stored(store, "a"), c.a);
        EXPECT_EQ(Stored(store, "b"), c.b);
    }
}

// Each value must be owned by the store from the moment of the Set call, since the commit happens
// much later.
TEST_F(KeyValueStoreTest, CallersBuffersAreNotWhatGetsSaved) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    // The caller goes on changing and freeing its buffers between the Set calls and the Save.
    std::string value(5000, 'v');
    std::vector<std::pair<std::string, std::string>> values = {{"HASH", "hash-1"}, {"PlayerProfile", value}};
    store.SetString("single", value);
    store.SetStrings(values);
    // Same length as before, so the string can be overwritten in place: a store that had kept only
    // a pointer would now save 5000 times 'X'.
    value.assign(5000, 'X');
    values[0].second = "changed";
    values[1].second.clear();
    values.clear();
    values.shrink_to_fit();
    {
        std::string temporary(8000, 't');
        store.SetString("temporary", std::move(temporary));
        temporary = "reused";  // a moved-from string may be reused by its owner
    }
    ASSERT_TRUE(store.Save());
    store.Close();

    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("single"), std::string(5000, 'v'));
    EXPECT_EQ(store.GetString("HASH"), "hash-1");
    EXPECT_EQ(store.GetString("PlayerProfile"), std::string(5000, 'v'));
    EXPECT_EQ(store.GetString("temporary"), std::string(8000, 't'));
}

TEST_F(KeyValueStoreTest, FailedCommitReportsFalseAndKeepsChangesPending) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("key", "first");
    ASSERT_TRUE(store.Save());

    // Another connection holding the write lock makes the commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and
    // leave the lock free for the store.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetString("key", "second");
    {
        // The capture lives only around the failing call, so the count of one belongs to this Save
        // alone.
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "[KeyValueStore] Saving"), 1);
    }
    // A failed commit must not roll the memory back to "first": reads go on giving the newest
    // value.
    EXPECT_EQ(store.GetString("key"), "second");
    // Releases the lock. The retry below could not succeed while this transaction was open.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Changed again before the retry: the retry commits the newest value, and the delete too.
    store.SetString("key", "third");
    store.SetString("other", "gone");
    store.DeleteKey("other");
    EXPECT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("key"), "third");
    EXPECT_FALSE(store.HasKey("other"));
}

TEST_F(KeyValueStoreTest, UnopenablePathKeepsValuesInMemoryAndSaveFails) {
    // A folder at this path makes the open fail for a reason that has nothing to do with damaged
    // contents.
    fs::create_directories(path);  // a folder where the file should be
    KeyValueStore store;
    LogCapture log;
    EXPECT_FALSE(store.Open(path));
    EXPECT_GE(log.Count(LogLevel::Error, path), 1);
    store.SetInt("x", 4);
    EXPECT_EQ(store.GetInt("x"), 4);
    // Save has to admit that nothing reached a file, although the value set above can be read.
    EXPECT_FALSE(store.Save());
    // Whatever stands at the path is left alone: only a damaged file is moved aside, and a folder
    // is not one.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(MovedAside().empty());
}

// Builds a store of several pages, then damages the file.
class DamagedStoreTest : public KeyValueStoreTest {
  protected:
    // Stores 200 values of 400 bytes, 80000 bytes in all, which fill about 20 pages of 4096 bytes.
    // The damage done later needs more than three. The store is destroyed on return, and closing
    // the last connection makes SQLite fold its write-ahead log into the main file, so the file
    // holds all the data.
    void MakeStore() {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(400, 'a' + i % 26));
        ASSERT_TRUE(store.Save());
    }

    // The damaged file is moved aside untouched, and the store starts empty and works.
    void ExpectMovedAsideAndUsable(const std::string& damaged) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
        LogCapture log;
        KeyValueStore store;
        EXPECT_TRUE(store.Open(path));
        EXPECT_GE(log.Count(LogLevel::Error, "not a usable settings database"), 1);
        EXPECT_GE(log.Count(LogLevel::Error, "Moved the damaged settings file"), 1);
        // The first key written by MakeStore: finding it would mean that part of the damaged file
        // had been taken over.
        EXPECT_FALSE(store.HasKey("key0"));
        const auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        // Taking the notices hands over how the store dealt with the file: one entry, with the
        // path of the moved file as its detail.
        const auto notices = store.TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, KeyValueStore::Notice::Kind::MovedAside);
        EXPECT_EQ(notices[0].detail, aside[0].string());
        // Compared byte for byte, so a repair attempt or a partial copy would show.
        EXPECT_EQ(ReadFile(aside[0]), damaged);

        store.SetString("fresh", "works");
        ASSERT_TRUE(store.Save());
        // Opening once more proves that the replacement is a sound database on disk and not just
        // values in memory.
        store.Close();
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetString("fresh"), "works");
    }
};

TEST_F(DamagedStoreTest, FileThatIsNotADatabaseIsMovedAside) {
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(10000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    // Random bytes, readable text and zeros. An empty file does not belong here, because SQLite
    // takes a file of length zero for a new database.
    const std::string cases[] = {noise, "{\"PlayerProfile\": \"a json file\"}", std::string(100, '\0')};
    for (const std::string& bytes : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(path, bytes);
        ExpectMovedAsideAndUsable(bytes);
    }
}

TEST_F(DamagedStoreTest, CorruptDatabaseIsMovedAside) {
    struct Damage {
        const char* name;
        void (*apply)(std::string& bytes);
    };
    // The first keeps a third of the file. The second rewrites bytes 4096 to 12287, which are
    // pages two and three when pages have 4096 bytes, so the header on page one still looks right
    // and the fault lies deeper. The third puts 15 characters in place of the first 16 bytes,
    // which also shifts the rest of the file by one.
    const Damage damages[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() / 3); }},
        {"page overwritten",
         [](std::string& b) {
             for (size_t i = 4096; i < 3 * 4096 && i < b.size(); ++i) b[i] = static_cast<char>(i * 31);
         }},
        {"header smashed", [](std::string& b) { b.replace(0, 16, "not sqlite here"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeStore();
        std::string bytes = ReadFile(path);
        // Makes sure that the overwritten range lies wholly inside the file and that pages remain
        // behind it.
        ASSERT_GT(bytes.size(), 3u * 4096);
        damage.apply(bytes);
        WriteFile(path, bytes);
        ExpectMovedAsideAndUsable(bytes);
    }
}

// Read-only and full disks, simulated under SQLite (chmod stops nothing for root).
class FaultyDiskStoreTest : public KeyValueStoreTest {
  protected:
    // The simulated disk's state is shared by the whole process. It is reset both here and in
    // TearDown, so a fault left switched on by one test cannot reach the next.
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        test_support::FaultyDiskVfs::Register();
        disk() = {};
    }
    void TearDown() override { disk() = {}; }
    // Returns a reference to the live state, so a change takes effect for a store that is already
    // open.
    static test_support::FaultyDiskVfs::State& disk() { return test_support::FaultyDiskVfs::state(); }
    static constexpr const char* kVfs = test_support::FaultyDiskVfs::kName;

    // Reads through a second store, which sees only what was committed. Pending changes exist in
    // the memory of the store under test and cannot show up here.
    std::string OnDisk(const std::string& key) const {
        KeyValueStore other;
        other.Open(path);
        return other.GetString(key, "<missing>");
    }
};

TEST_F(FaultyDiskStoreTest, AReadOnlyFileIsLoadedAndChangesWaitUntilItCanBeWritten) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetString("profile", "stored");
        store.SetInt("money", 4321);
        ASSERT_TRUE(store.Save());
    }
    // Switched on only after the first store has saved and closed, so there is a whole file to
    // load.
    disk().readOnly = true;
    KeyValueStore store;
    LogCapture log;
    // False here means that changes cannot be saved, not that nothing was loaded: the values are
    // readable just below.
    EXPECT_FALSE(store.Open(path, kVfs)) << "cannot be saved";
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_EQ(store.writeProblem(), "the file is read-only");
    EXPECT_EQ(store.GetString("profile"), "stored") << "loaded, not started empty";
    EXPECT_EQ(store.GetInt("money"), 4321);
    EXPECT_TRUE(log.Contains("loaded read-only"));

    store.SetInt("money", 5000);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save()) << "tried again at each save";
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.GetInt("money"), 5000);

    // The same store recovers without being opened again: the next Save commits the waiting change
    // and clears the read-only state.
    disk().readOnly = false;
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_TRUE(store.writeProblem().empty());
    store.Close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("money"), 5000);
    EXPECT_EQ(reopened.GetString("profile"), "stored");
}

TEST_F(FaultyDiskStoreTest, AReadOnlyFolderWithALogButNoIndexIsReadFromAPrivateCopy) {
    // Has to stay open while the files are copied. Closing the last connection would fold the log
    // into the database and delete it, and the copy would no longer depend on its log.
    KeyValueStore writer;
    ASSERT_TRUE(writer.Open(path));
    writer.SetString("profile", "stored");
    writer.SetInt("money", 4321);
    ASSERT_TRUE(writer.Save());
    // The pair as a crash leaves it: the values only in the log, and no index beside it.
    const fs::path left = dir / "left";
    fs::create_directories(left);
    const std::string copy = (left / "settings.db").string();
    fs::copy_file(path, copy);
    fs::copy_file(path + "-wal", copy + "-wal");
    // Guards the setup: with an empty log the test would pass without reading one.
    ASSERT_GT(fs::file_size(copy + "-wal"), 0u);

    disk().readOnly = true;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(copy, kVfs));
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_EQ(store.GetInt("money"), 4321) << "what the log holds";
    EXPECT_EQ(store.GetString("profile"), "stored");
    // The index file that SQLite normally keeps beside a log must not appear in a folder that
    // counts as read-only.
    EXPECT_FALSE(fs::exists(copy + "-shm"));
    const auto notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, KeyValueStore::Notice::Kind::CannotWrite);

    // Changes wait as they do for any read-only file, and are told once.
    store.SetInt("money", 5000);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // The notice was already taken after Open, and the two failed saves must not raise it again.
    EXPECT_TRUE(store.TakeNotices().empty());
    disk().readOnly = false;
    EXPECT_TRUE(store.Save());
    store.Close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(copy));
    EXPECT_EQ(reopened.GetInt("money"), 5000);
    EXPECT_EQ(reopened.GetString("profile"), "stored");
}

TEST_F(FaultyDiskStoreTest, AMissingFileOnAReadOnlyDiskIsNeverCreated) {
    disk().readOnly = true;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(path, kVfs));
    store.SetString("profile", "new");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.writeProblem().empty());
    // Neither the Open nor the failed Save may leave even an empty file behind.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FaultyDiskStoreTest, AFullDiskLosesNoCommittedStateAndTheNextSaveWithSpaceSucceeds) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path, kVfs));
    store.SetString("profile", "first");
    store.SetString("hash", "h1");
    ASSERT_TRUE(store.Save());

    // The budget limits how much may still be written: 0 refuses writing altogether, and -1, set
    // further down, lifts the limit.
    disk().writeBudget = 0;
    store.SetString("profile", std::string(200000, 'p'));
    store.SetString("hash", "h2");
    EXPECT_FALSE(store.Save());
    // Shows that the Save failed because of the simulated disk and not for some other reason.
    EXPECT_GT(disk().refusedWrites, 0);
    EXPECT_NE(store.writeProblem().find("full"), std::string::npos) << store.writeProblem();
    EXPECT_EQ(OnDisk("profile"), "first") << "the last commit stands whole";
    EXPECT_EQ(OnDisk("hash"), "h1");
    EXPECT_EQ(store.GetString("hash"), "h2") << "and the changes are kept";

    // Some space, not enough: still the old pair, never half of the new one.
    disk().writeBudget = 8192;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(OnDisk("hash"), "h1");

    disk().writeBudget = -1;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(OnDisk("profile"), std::string(200000, 'p'));
    EXPECT_EQ(OnDisk("hash"), "h2");
}

TEST_F(KeyValueStoreTest, AFileMovedOrDeletedWhileOpenIsWrittenAnewAtTheNextSave) {
    struct Case {
        const char* what;
        void (*apply)(const fs::path& folder, const fs::path& file);
    };
    const Case cases[] = {
        {"folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
        {"file renamed", [](const fs::path& folder, const fs::path& file) {
             fs::rename(file, folder / "elsewhere.db");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder below the test's own, so that deleting it leaves the rest of the test folder
        // standing.
        const fs::path folder = dir / "data";
        fs::remove_all(folder);
        const std::string file = (folder / "settings.db").string();
        KeyValueStore store;
        // The folder was just removed, so Open has to create it along with the file.
        ASSERT_TRUE(store.Open(file));
        store.SetString("profile", "Ana");
        store.SetInt("money", 4321);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(store.TakeNotices().empty());

        // On POSIX systems an open file can still be written after it was renamed or deleted. A
        // store that did not check its path would save into a file nobody finds again.
        c.apply(folder, file);
        store.SetInt("money", 5000);
        LogCapture log;
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(log.Contains("was moved or deleted while open"));
        const auto notices = store.TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, KeyValueStore::Notice::Kind::Recreated);
        // A second change shows that the recreation happens once: this Save is an ordinary one and
        // raises no notice.
        store.SetInt("money", 5001);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.TakeNotices().empty()) << "the new file is the store's now";

        // "profile" was not touched after the file went away, so it can be here only if the whole
        // content was written and not just the pending change.
        KeyValueStore other;
        ASSERT_TRUE(other.Open(file));
        EXPECT_EQ(other.GetString("profile"), "Ana") << "every value, not only the changed ones";
        EXPECT_EQ(other.GetInt("money"), 5001);
    }
}

TEST_F(KeyValueStoreTest, AFileThatLostItsTableStartsEmptyWithANotice) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.TakeNotices().empty()) << "a new file is not a lost one";
        store.SetString("profile", "Ana");
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Dropping the table leaves a valid database, so this is not the damaged-file case: the file
    // stays in place, Open succeeds, and a notice tells that the values are gone.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("profile"));
    const auto notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, KeyValueStore::Notice::Kind::TableRecreated);
}

// PlayerPrefs is static and shared by the process, so the order of tests matters: this one needs
// its store not to be open.
TEST(PlayerPrefsTest, WorksInMemoryWithoutOpenAndLogsNothing) {
    LogCapture log;
    PlayerPrefs::SetString("language", "French");
    PlayerPrefs::SetInt("LevelDebug", 2);
    PlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "French");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelDebug"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    // True without a file, unlike a store whose Open failed: memory-only use is a normal mode and
    // not an error.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("language");
    EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelDebug"));
    EXPECT_FALSE(PlayerPrefs::Store().isOpen());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeyValueStoreTest, PlayerPrefsOpensAFileStore) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetStrings({{"HASH", "h"}, {"PlayerProfile", "p"}});
    ASSERT_TRUE(PlayerPrefs::Save());
    // Closing also forgets the values in memory, which keeps them from leaking into other tests
    // that use the shared store.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("HASH"));
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetString("HASH"), "h");
    EXPECT_EQ(store.GetString("PlayerProfile"), "p");
}

}  // namespace
}  // namespace engine
