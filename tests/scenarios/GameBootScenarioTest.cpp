#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the game as a player would start it and returns its exit code (-1: killed by a signal,
// such as the SIGSEGV a wrong teardown order gives at exit).
int RunGameWith(const fs::path& data, const fs::path& documents, const std::string& arguments) {
    std::string command = "'";
    command += HV_GAME_EXE;
    command += "' " + arguments + " --data-dir '";
    command += data.string();
    command += "' --documents-dir '";
    command += documents.string();
    command += "' > '";
    command += (data / "stdout.txt").string();
    command += "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Headless, for a second of game time.
int RunGame(const fs::path& data, const fs::path& documents) {
    return RunGameWith(data, documents, "--headless --frames 60");
}

// Each case has folders of its own: CTest runs the cases side by side.
class GameBootScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(std::getenv("HV_TEST_TMP")) /
               (std::string("game-boot-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        documents = root / "documents";
        fs::create_directories(data);
    }
    fs::path root;
    fs::path data;
    fs::path documents;
};

TEST_F(GameBootScenario, FirstStartCreatesThePlayerAndTheNextStartKeepsIt) {
    ASSERT_EQ(RunGame(data, documents), 0) << ReadFile(data / "stdout.txt");
    EXPECT_TRUE(fs::is_directory(data / "maps"));
    EXPECT_TRUE(fs::is_regular_file(documents / "Haulvane2" / "music" / "README.txt"));
    EXPECT_TRUE(fs::is_directory(documents / "Haulvane2" / "skins"));
    const std::string firstLog = ReadFile(data / "haulvane2.log");
    EXPECT_NE(firstLog.find("[PlayerManager] Creating new player"), std::string::npos);
    ASSERT_TRUE(fs::is_regular_file(data / "prefs.sqlite"));

    fs::remove(data / "haulvane2.log");
    ASSERT_EQ(RunGame(data, documents), 0) << ReadFile(data / "stdout.txt");
    const std::string secondLog = ReadFile(data / "haulvane2.log");
    EXPECT_EQ(secondLog.find("Creating new player"), std::string::npos) << "the saved player is loaded";
    EXPECT_EQ(secondLog.find("There was a problem"), std::string::npos);
    EXPECT_NE(secondLog.find("[PlayerManager] Initialized."), std::string::npos);
}

TEST_F(GameBootScenario, AStoredSettingsFileThatIsNotADatabaseIsMovedAsideAndTheGameStarts) {
    std::ofstream(data / "prefs.sqlite") << "this is not a database";
    ASSERT_EQ(RunGame(data, documents), 0) << ReadFile(data / "stdout.txt");
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(data)) {
        movedAside |= entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    }
    EXPECT_TRUE(movedAside) << "the unreadable file is kept for support";
    EXPECT_NE(ReadFile(data / "haulvane2.log").find("[PlayerManager] Initialized."), std::string::npos);
}

// Every scene the game can start in ends with a clean exit, headless and in the window (the
// window's default is the menu): the engine is torn down before main returns.
TEST_F(GameBootScenario, EverySceneExitsCleanly) {
    struct Case {
        const char* name;
        const char* arguments;
        bool loadsProfile;  // the menu and the level start the player manager
    };
    const Case cases[] = {
        {"menu", "--headless --frames 90", true},
        {"level", "--headless --frames 90 --scene Level", true},
        {"drive-test", "--headless --frames 90 --scene DriveTest", false},
        {"render-demo", "--headless --frames 30 --scene RenderDemo", false},
        {"window-default", "--frames 4 --width 160 --height 90", true},
        {"window-level", "--frames 10 --width 160 --height 90 --scene Level", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path caseData = data / c.name;
        fs::create_directories(caseData);
        const int code = RunGameWith(caseData, documents, c.arguments);
        EXPECT_EQ(code, 0) << ReadFile(caseData / "stdout.txt");
        if (c.loadsProfile) {
            EXPECT_NE(ReadFile(caseData / "haulvane2.log").find("[PlayerManager] Initialized."),
                      std::string::npos);
        }
    }
}

// The language follows the device at the first start and the stored choice after it, whatever
// the device says then.
TEST_F(GameBootScenario, TheFirstStartTakesTheDeviceLanguageAndLaterStartsKeepIt) {
    const char* locale = std::getenv("LC_ALL");
    const std::string saved = locale ? locale : "";
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    const int first = RunGame(data, documents);
    const std::string firstLog = ReadFile(data / "haulvane2.log");
    fs::remove(data / "haulvane2.log");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    const int second = RunGame(data, documents);
    const std::string secondLog = ReadFile(data / "haulvane2.log");
    if (locale) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    ASSERT_EQ(first, 0) << firstLog;
    ASSERT_EQ(second, 0) << secondLog;
    EXPECT_NE(firstLog.find("[Traductor] System detected language: pol"), std::string::npos);
    EXPECT_NE(firstLog.find("[Traductor] SetLanguage(pol)"), std::string::npos);
    EXPECT_EQ(secondLog.find("System detected language"), std::string::npos);
    EXPECT_NE(secondLog.find("[Traductor] SetLanguage(pol)"), std::string::npos);
}

}  // namespace
