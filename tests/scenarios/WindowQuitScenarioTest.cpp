#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/data/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game as a player starts it: windowed (SDL's offscreen window here), on its default scene.
pid_t StartWindowedGame(const fs::path& data, const fs::path& documents) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const std::string out = (data / "stdout.txt").string();
    if (FILE* f = std::freopen(out.c_str(), "w", stdout)) (void)f;
    dup2(fileno(stdout), fileno(stderr));
    execl(HV_GAME_EXE, HV_GAME_EXE, "--data-dir", data.c_str(), "--documents-dir", documents.c_str(),
          static_cast<char*>(nullptr));
    std::_Exit(127);
}

// Waits for the process to end; -1 when it is still running after `timeout`.
int WaitForExit(pid_t pid, std::chrono::seconds timeout, int& status) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return 0;
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

class WindowQuitScenario : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        root = fs::path(std::getenv("HV_TEST_TMP")) / ("window-quit-" + std::to_string(GetParam()));
        fs::remove_all(root);
        data = root / "data";
        documents = root / "documents";
        fs::create_directories(data);
    }
    fs::path root;
    fs::path data;
    fs::path documents;
};

// The signal quits at the next frame, like the window's close button: the settings the run stored
// are committed and closed (no write-ahead log left behind), and the exit code is 0.
TEST_P(WindowQuitScenario, TheSignalQuitsCleanlyWithTheSettingsCommitted) {
    const int signal = GetParam();
    const pid_t pid = StartWindowedGame(data, documents);
    ASSERT_GT(pid, 0);
    const fs::path log = data / "haulvane2.log";
    // Frames are running once the settings are applied (the scene's first frame loads them).
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    bool running = false;
    while (!running && std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadFile(log);
        if (text.find("No window could be opened") != std::string::npos) break;
        running = text.find("[GraphicSettings] Applied.") != std::string::npos;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(50ms);
    }
    if (!running) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string text = ReadFile(log);
        if (text.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no window here";
        FAIL() << "the game did not start its frames:\n" << text << ReadFile(data / "stdout.txt");
    }
    std::this_thread::sleep_for(300ms);  // a few frames into the drive
    ASSERT_EQ(kill(pid, signal), 0);
    int status = 0;
    // A guard against a game that ignores the signal, not a measure of speed: on a loaded machine
    // the next frame on the software renderer and the store's final sync can take many seconds.
    if (WaitForExit(pid, 120s, status) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "still running 120 s after the signal";
    }
    const std::string text = ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << "\n"
                                   << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    const std::string expected =
        std::string("[Engine] ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") + " received: quitting";
    EXPECT_NE(text.find(expected), std::string::npos) << text;

    EXPECT_TRUE(fs::is_regular_file(data / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite-wal")) << "the store was closed, its log checkpointed";
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((data / "prefs.sqlite").string()));
    const std::string graphics = store.GetString("GraphicSettings");
    EXPECT_NE(graphics.find("\"resolutionDPI\""), std::string::npos) << "the detected preset is kept";
    // On a software renderer the auto-detection picks the very-low preset at the low preset's
    // render scale (0.55).
    if (text.find("renders on the processor") != std::string::npos) {
        EXPECT_NE(graphics.find("\"resolutionDPI\":4"), std::string::npos) << graphics;
        EXPECT_NE(text.find("Autodetect settings: Very Low"), std::string::npos);
    }
    store.Close();
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowQuitScenario, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
