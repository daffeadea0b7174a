#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"

namespace engine {
namespace {

constexpr const char* kKeys[] = {"a", "b", "c", "d", "e", "f", "g", "h"};

std::string Profile(int n) {
    return std::to_string(n) + std::string(3000, 'p');
}

// Writes bursts of keys that all carry the same number, one Save per burst, until killed.
// Tells the parent through `ready` once its first burst is committed, so that a busy machine
// cannot make every kill land before the writer has started.
[[noreturn]] void WriteBurstsForever(const std::string& path, int ready) {
    Log::EnableStderr(false);
    KeyValueStore store;
    store.Open(path);
    for (int n = store.GetInt("a") + 1;; ++n) {
        for (const char* key : kKeys) store.SetInt(key, n);
        store.SetString("PlayerProfile", Profile(n));
        store.Save();
        if (ready >= 0) {
            char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
}

TEST(KeyValueStoreCrash, KilledWriterAlwaysLeavesOneWholeCommit) {
    const char* base = std::getenv("HV_TEST_TMP");
    const auto dir = std::filesystem::path(base ? base : "/tmp") / "kvstore-crash";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.db").string();

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int last = 0;
    int advanced = 0;
    for (int iteration = 0; iteration < 300; ++iteration) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteBurstsForever(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        (void)!::read(pipeFds[0], &byte, 1);
        ::close(pipeFds[0]);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_EQ(log.Count(LogLevel::Warning), 0) << "iteration " << iteration;
        const int n = store.GetInt("a");
        for (const char* key : kKeys) {
            ASSERT_EQ(store.GetInt(key), n) << "key " << key << ", iteration " << iteration;
        }
        if (n > 0) {
            ASSERT_EQ(store.GetString("PlayerProfile"), Profile(n)) << "iteration " << iteration;
        }
        ASSERT_GE(n, last) << "a committed state was lost, iteration " << iteration;
        if (n > last) ++advanced;
        last = n;
    }
    // The kills must have landed both between and during commits for the test to mean anything.
    EXPECT_GT(advanced, 30);
    EXPECT_GT(last, 300);
}

}  // namespace
}  // namespace engine
