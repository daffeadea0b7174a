/*
 * Runs the map wrapping tool as a child process and holds its results against the game's own
 * loading code. The fixture gives each test an empty folder with one map JSON in it. Tests pass
 * paths to the tool through the shell, then judge it by its exit status, its printed text and the
 * files it leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "game/core/Base64.h"
#include "game/core/SecureMapFile.h"
#include "game/core/VelkorSecurity.h"

namespace fs = std::filesystem;

namespace {

// A status of -1 means that no exit code was obtained, so it cannot be taken for the 0, 1 or 2 the
// tests expect.
struct ToolRun {
    int status = -1;
    std::string output;
};

// The shell splits the string, so one call can carry several arguments. Error output is folded
// into the same pipe, which lets a failed assertion show what the tool said.
ToolRun Mapwrap(const std::string& arguments) {
    ToolRun run;
    FILE* pipe = popen((std::string(HV_MAPWRAP_PATH) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Closing comes after reading to the end. Closing earlier could break the pipe under a tool
    // that is still writing and change its status.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MapWrapToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* base = std::getenv("HV_TEST_TMP");
        dir = fs::path(base ? base : "/tmp") / "mapwrap" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tool opens it.
        std::ofstream(dir / "Valle_Meta.json", std::ios::binary) << kMeta;
    }

    static constexpr const char* kMeta =
        R"({"mapUniqueId":"6f1c2b7e9a4d3c5b8e0004a7d2f1e9c3","name":"Valle Alto","description":"Ruta de montaña – 40 km","format":4})";
    fs::path dir;
};

}  // namespace

TEST_F(MapWrapToolTest, WrappedFilePassesTheGamesCheck) {
    const ToolRun wrap = Mapwrap((dir / "Valle_Meta.json").string() + " " + (dir / "Valle_Meta.dat").string());
    ASSERT_EQ(wrap.status, 0) << wrap.output;

    std::string plain;
    engine::LogCapture capture;
    EXPECT_TRUE(game::VelkorSecurity::TryDecryptAndVerifyFile((dir / "Valle_Meta.dat").string(), plain));
    EXPECT_EQ(plain, kMeta);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);

    const ToolRun check = Mapwrap("--check " + (dir / "Valle_Meta.dat").string());
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(MapWrapToolTest, OneChangedCharacterFailsWithTheIntegrityLine) {
    ASSERT_EQ(Mapwrap((dir / "Valle_Meta.json").string() + " " + (dir / "Valle_Meta.dat").string()).status,
              0);
    game::SecureMapFile file;
    ASSERT_TRUE(engine::FromJsonString(ReadFile(dir / "Valle_Meta.dat"), file));
    std::string scrambled, error;
    ASSERT_TRUE(game::Base64::Decode(file.payload, scrambled, error)) << error;
    // XOR works byte by byte: flipping one bit of the scrambled text changes one character of the
    // map ("Valle" becomes "Walle") and nothing else.
    const size_t at = std::string(kMeta).find("Valle");
    // The offset found in the plain text, 58 here, indexes the scrambled bytes directly. That
    // holds only while the payload has exactly one byte for each plain byte and nothing in front.
    scrambled[at] = static_cast<char>(scrambled[at] ^ ('V' ^ 'W'));
    file.payload = game::Base64::Encode(scrambled);
    std::ofstream(dir / "Altered_Meta.dat", std::ios::binary) << engine::ToJsonString(file);

    std::string plain;
    engine::LogCapture capture;
    EXPECT_FALSE(game::VelkorSecurity::TryDecryptAndVerifyFile((dir / "Altered_Meta.dat").string(), plain));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                            "[VelkorSecurity] FALLO EN LA VERIFICACIÓN DE INTEGRIDAD. El mapa fue alterado."),
              1);
    // The altered text is handed back even though the check failed, so callers must go by the
    // return value and not by whether text arrived.
    EXPECT_NE(plain.find("Walle Alto"), std::string::npos);

    const ToolRun check = Mapwrap("--check " + (dir / "Altered_Meta.dat").string());
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("FALLO EN LA VERIFICACIÓN DE INTEGRIDAD"), std::string::npos) << check.output;
}

TEST_F(MapWrapToolTest, RefusesWhatTheGameCouldNeverLoad) {
    std::ofstream(dir / "broken.json") << R"({"name":"Valle")";
    const ToolRun notJson = Mapwrap((dir / "broken.json").string() + " " + (dir / "broken.dat").string());
    EXPECT_EQ(notJson.status, 1);
    EXPECT_FALSE(fs::exists(dir / "broken.dat"));

    // The byte F1 is ñ in Latin-1 but breaks UTF-8 when a plain letter follows. The literal is
    // split because the escape would otherwise take the next "a" as another hex digit.
    std::ofstream(dir / "latin1.json", std::ios::binary) << "{\"name\":\"monta\xF1"
                                                            "a\"}";
    EXPECT_EQ(Mapwrap((dir / "latin1.json").string() + " " + (dir / "latin1.dat").string()).status, 1);
    EXPECT_FALSE(fs::exists(dir / "latin1.dat"));

    // Status 2 stands for a command line without the needed arguments, status 1 for a file that
    // was named but refused.
    EXPECT_EQ(Mapwrap("").status, 2);
    EXPECT_EQ(Mapwrap("--check").status, 2);
    EXPECT_EQ(Mapwrap("--check " + (dir / "missing.dat").string()).status, 1);
}
