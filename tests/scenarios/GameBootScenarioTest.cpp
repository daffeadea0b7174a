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

// Starts the game headless as a player would start it, for a second of game time.
int RunGame(const fs::path& data, const fs::path& documents) {
    std::string command = "'";
    command += HV_GAME_EXE;
    command += "' --headless --frames 60 --data-dir '";
    command += data.string();
    command += "' --documents-dir '";
    command += documents.string();
    command += "' > '";
    command += (data / "stdout.txt").string();
    command += "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace
