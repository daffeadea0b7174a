/*
 * Exercises the file helpers against the real file system: round trips, replacement of a file
 * while the writer is killed, pattern listing, folder handling, failure reports and path
 * arithmetic. The fixture gives each of its tests an empty folder named after the test, so
 * listings and counts depend only on what that test wrote. Failures are expected as empty results
 * or false plus a logged warning, not as exceptions.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* base = std::getenv("HV_TEST_TMP");
        dir = (std::filesystem::path(base ? base : "/tmp") / "files" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name())
                  .string();
        // Removed before the test rather than after it, so files of a failed run stay for
        // inspection until the next one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(FilesTest, TextAndBytesRoundTrip) {
    // The NUL is added as a char, so the string goes on past it. A helper that relied on C string
    // length would lose the last part.
    const std::string text = std::string("line one\nlínea dos\n") + '\0' + "after nul";
    ASSERT_TRUE(Files::WriteAllText(Path("a.txt"), text));
    EXPECT_EQ(Files::ReadAllText(Path("a.txt")), text);

    std::vector<uint8_t> bytes(200000);
    // As 7 is odd, i * 7 passes through all 256 byte values before it repeats; i = 37 gives 259,
    // stored as 3. This covers zero bytes, line ends and values above 127.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(Files::WriteAllBytes(Path("b.bin"), bytes));
    EXPECT_EQ(Files::ReadAllBytes(Path("b.bin")), bytes);

    // Shorter than the former content, so a write that did not drop the old tail would show.
    ASSERT_TRUE(Files::WriteAllText(Path("a.txt"), "short"));
    EXPECT_EQ(Files::ReadAllText(Path("a.txt")), "short");

    // The first append has no file to extend and must create it.
    ASSERT_TRUE(Files::AppendAllText(Path("log.txt"), "one\n"));
    ASSERT_TRUE(Files::AppendAllText(Path("log.txt"), "two\n"));
    EXPECT_EQ(Files::ReadAllText(Path("log.txt")), "one\ntwo\n");

    ASSERT_TRUE(Files::WriteAllText(Path("empty"), ""));
    // An empty file reads as an empty string, which is different from the missing value of a
    // failed read.
    EXPECT_EQ(Files::ReadAllText(Path("empty")), "");
    // No temporary files left behind.
    EXPECT_EQ(Files::GetFiles(dir, "*.tmp-*").size(), 0u);
}

TEST_F(FilesTest, AtomicWriteLeavesOldOrNewFileWhenKilled) {
    const std::string path = Path("save.dat");
    // Both texts have the same length but no character in common, so a mixture of the two fails
    // the comparison even when its size is right.
    const std::string oldText(300000, 'o');
    const std::string newText(300000, 'n');
    ASSERT_TRUE(Files::WriteAllText(path, oldText));
    // The delay before the kill changes with i to hit different moments of a write: 200 µs at i =
    // 0, 597 at i = 1, and 376 at i = 8, where 3176 wraps to 176.
    for (int i = 0; i < 30; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test.
            // SIGKILL cannot be caught, so no cleanup of its own runs either.
            for (;;) {
                Files::WriteAllText(path, newText);
                Files::WriteAllText(path, oldText);
            }
        }
        ::usleep(static_cast<useconds_t>(200 + (i * 397) % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read only after waitpid has returned, when no writer is left to change the file.
        auto text = Files::ReadAllText(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(*text == oldText || *text == newText) << "torn file of " << text->size() << " bytes";
    }
}

TEST_F(FilesTest, GetFilesMatchesPatternsSorted) {
    for (const char* name : {"b_Meta.dat", "a_Meta.dat", "a_Data.dat", "notes.txt", ".hidden_Meta.dat"}) {
        ASSERT_TRUE(Files::WriteAllText(Path(name), "x"));
    }
    ASSERT_TRUE(Files::CreateDirectory(Path("sub/deeper")));
    ASSERT_TRUE(Files::WriteAllText(Path("sub/deeper/c_Meta.dat"), "x"));
    // A folder whose name matches the pattern, to show that GetFiles leaves folders out.
    ASSERT_TRUE(Files::CreateDirectory(Path("folder_Meta.dat")));

    // Unlike in a shell, the star also matches a leading dot. The dot sorts before letters, so the
    // hidden file comes first.
    EXPECT_EQ(Files::GetFiles(dir, "*_Meta.dat"),
              (std::vector<std::string>{Path(".hidden_Meta.dat"), Path("a_Meta.dat"), Path("b_Meta.dat")}));
    EXPECT_EQ(Files::GetFiles(dir, "?_Data.dat"), (std::vector<std::string>{Path("a_Data.dat")}));
    // The five files written at the top level; without the recursive flag the one in sub/deeper is
    // not counted.
    EXPECT_EQ(Files::GetFiles(dir).size(), 5u);
    EXPECT_EQ(Files::GetFiles(dir, "*_Meta.dat", true),
              (std::vector<std::string>{Path(".hidden_Meta.dat"), Path("a_Meta.dat"), Path("b_Meta.dat"),
                                        Path("sub/deeper/c_Meta.dat")}));
    // Only direct children are listed, so sub appears but sub/deeper does not.
    EXPECT_EQ(Files::GetDirectories(dir), (std::vector<std::string>{Path("folder_Meta.dat"), Path("sub")}));
}

TEST_F(FilesTest, CreateAndDeleteFolders) {
    ASSERT_TRUE(Files::CreateDirectory(Path("x/y/z")));
    EXPECT_TRUE(Files::DirectoryExists(Path("x/y/z")));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(Files::CreateDirectory(Path("x/y/z")));
    ASSERT_TRUE(Files::WriteAllText(Path("x/y/z/f.txt"), "x"));
    EXPECT_TRUE(Files::FileExists(Path("x/y/z/f.txt")));
    // FileExists is true for files only, while Exists accepts folders as well.
    EXPECT_FALSE(Files::FileExists(Path("x/y")));
    EXPECT_TRUE(Files::Exists(Path("x/y")));

    EXPECT_TRUE(Files::DeleteFile(Path("x/y/z/f.txt")));
    EXPECT_FALSE(Files::Exists(Path("x/y/z/f.txt")));
    // Puts a file back, so that DeleteDirectory has to remove a tree that is not empty.
    ASSERT_TRUE(Files::WriteAllText(Path("x/y/z/g.txt"), "x"));
    EXPECT_TRUE(Files::DeleteDirectory(Path("x")));
    EXPECT_FALSE(Files::Exists(Path("x")));
}

TEST_F(FilesTest, FailuresWarnAndReturnEmpty) {
    ASSERT_TRUE(Files::WriteAllText(Path("file"), "x"));
    // Starts after the setup write and before the table, whose initialisers already make the
    // failing calls.
    LogCapture log;
    struct Case {
        const char* what;
        bool ok;
    };
    const std::string missing = Path("missing/none.txt");
    // The calls run in order while the array is built, and the loop below only checks the stored
    // results. The file named "file" is needed by two of them, as a path component and as a wrong
    // kind of target.
    const Case cases[] = {
        {"read missing", Files::ReadAllText(missing).has_value()},
        {"read bytes missing", Files::ReadAllBytes(missing).has_value()},
        {"read a folder", Files::ReadAllText(dir).has_value()},
        {"write into missing folder", Files::WriteAllText(missing, "x")},
        {"write over a folder", Files::WriteAllBytes(dir, {1, 2})},
        {"append into missing folder", Files::AppendAllText(missing, "x")},
        {"folder through a file", Files::CreateDirectory(Path("file/sub"))},
        {"delete folder as file", Files::DeleteFile(dir)},
        {"delete file as folder", Files::DeleteDirectory(Path("file"))},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.ok) << c.what;
    EXPECT_TRUE(Files::GetFiles(Path("missing")).empty());
    EXPECT_TRUE(Files::GetDirectories(Path("missing")).empty());
    // Nine table entries and the two listings give one warning each.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Files]"), 11);
    EXPECT_TRUE(log.Contains(missing));

    // Deleting what is not there is not a failure.
    EXPECT_TRUE(Files::DeleteFile(missing));
    EXPECT_TRUE(Files::DeleteDirectory(Path("missing")));
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Files]"), 11);
}

TEST(FilesPaths, NamesAndJoins) {
    EXPECT_EQ(Files::Combine("a", "b"), "a/b");
    EXPECT_EQ(Files::Combine("a/", "b", "c.txt"), "a/b/c.txt");
    // Empty parts are skipped and add no slash, and a part that already ends in a slash gets no
    // second one.
    EXPECT_EQ(Files::Combine("a", "", "c"), "a/c");
    EXPECT_EQ(Files::Combine("", "c"), "c");
    // An absolute part discards everything before it.
    EXPECT_EQ(Files::Combine("a", "/abs"), "/abs");

    EXPECT_EQ(Files::GetFileName("/x/y/map_Meta.dat"), "map_Meta.dat");
    EXPECT_EQ(Files::GetFileNameWithoutExtension("/x/y/map_Meta.dat"), "map_Meta");
    // Only the last extension is cut off, matching GetExtension, which returns .gz for the same
    // name.
    EXPECT_EQ(Files::GetFileNameWithoutExtension("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(Files::GetExtension("archive.tar.gz"), ".gz");
    // The dot belongs to a folder, so it does not count as the start of an extension.
    EXPECT_EQ(Files::GetExtension("/x.d/noext"), "");
    EXPECT_EQ(Files::GetDirectoryName("/x/y/file.txt"), "/x/y");
    EXPECT_EQ(Files::GetDirectoryName("file.txt"), "");

    // The step back cancels b, the single dot vanishes and the trailing slash is dropped. The root
    // is the exception and keeps its slash.
    EXPECT_EQ(Files::GetFullPath("/a/b/../c/./d/"), "/a/c/d");
    EXPECT_EQ(Files::GetFullPath("/"), "/");
    // A relative path is completed with the current working directory.
    EXPECT_EQ(Files::GetFullPath("rel/x"), (std::filesystem::current_path() / "rel/x").string());
}

}  // namespace
}  // namespace engine
