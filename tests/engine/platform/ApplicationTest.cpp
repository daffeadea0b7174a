/*
 * Checks how the application finds its folders and language, which addresses it opens, and its
 * run-time switches. Path and language lookups depend on environment variables and on static
 * overrides, so the tests change these under a guard that restores the variables, while the
 * fixture clears the overrides. Precedence is tested by adding sources from weakest to strongest
 * and leaving the earlier ones set, so each new result shows what it outranks. The parsers take
 * plain text and are tested from tables without touching the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        // The old value must be recorded before the variable is overwritten.
        Remember(name);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Restored backwards, so a variable set more than once ends with its oldest record. If
        // LANG went from A to B to C, the records are A and B, and undoing B first leaves A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) {
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                ::unsetenv(it->name.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string name;
        // Tells a variable that was unset from one that was set to an empty string, as both store
        // an empty value.
        bool had;
        std::string value;
    };
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        // The value is copied into a string, because the pointer from getenv may not survive a
        // later setenv.
        saved_.push_back({name, old != nullptr, old ? old : ""});
    }
    std::vector<Saved> saved_;
};

// Returns an empty folder for one test. Whatever an earlier run left under that name is deleted,
// so names must not be shared between tests that need each other's files.
std::string TestFolder(const std::string& name) {
    const char* base = std::getenv("HV_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "platform" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Points HOME at a fresh folder and clears the variables that would outrank it, so the machine's
// own settings cannot affect the results.
class ApplicationPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        home = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        env.Set("HOME", home.c_str());
        for (const char* name :
             {"HV_DATA_DIR", "HV_DOCUMENTS_DIR", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) {
            env.Set(name, nullptr);
        }
    }
    void TearDown() override {
        // Overrides are static and would outlast the test. An empty string removes one, and the
        // variables come back later, when env is destroyed with the fixture.
        Application::SetPersistentDataPath("");
        Application::SetDocumentsPath("");
    }
    ScopedEnv env;
    std::string home;
};

TEST_F(ApplicationPaths, PersistentDataPathFollowsSetterThenEnvThenXdgThenHome) {
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/haulvane2");
    // Asking for the path also creates the folder, including its missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/haulvane2"));

    env.Set("XDG_DATA_HOME", (home + "/xdg").c_str());
    EXPECT_EQ(Application::persistentDataPath(), home + "/xdg/haulvane2");

    // HV_DATA_DIR is taken as the complete path, while XDG_DATA_HOME is a base to which the
    // application's folder is added.
    env.Set("HV_DATA_DIR", (home + "/env-data").c_str());
    EXPECT_EQ(Application::persistentDataPath(), home + "/env-data");

    Application::SetPersistentDataPath(home + "/flag-data");
    EXPECT_EQ(Application::persistentDataPath(), home + "/flag-data");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/flag-data"));

    Application::SetPersistentDataPath("");
    // Falls back to the variable that is still set, so the override had hidden it and not replaced
    // it.
    EXPECT_EQ(Application::persistentDataPath(), home + "/env-data");
}

TEST_F(ApplicationPaths, RelativeXdgDataHomeIsIgnored) {
    env.Set("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/haulvane2");
}

TEST_F(ApplicationPaths, DocumentsPathFollowsSetterThenEnvThenUserDirsThenHome) {
    EXPECT_EQ(Application::documentsPath(), home + "/Documents");

    std::filesystem::create_directories(home + "/.config");
    {
        // With XDG_CONFIG_HOME cleared, the file is looked for under HOME. It must be closed
        // before the next query, or its text might still sit in the buffer.
        FILE* f = std::fopen((home + "/.config/user-dirs.dirs").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", f);
        std::fclose(f);
    }
    // The earlier call had already returned the fallback, so this also shows that the answer is
    // worked out anew each time.
    EXPECT_EQ(Application::documentsPath(), home + "/Dokumente");

    env.Set("XDG_DOCUMENTS_DIR", (home + "/xdg-docs").c_str());
    EXPECT_EQ(Application::documentsPath(), home + "/xdg-docs");

    env.Set("HV_DOCUMENTS_DIR", (home + "/env-docs").c_str());
    EXPECT_EQ(Application::documentsPath(), home + "/env-docs");

    Application::SetDocumentsPath(home + "/flag-docs");
    EXPECT_EQ(Application::documentsPath(), home + "/flag-docs");
}

TEST(ApplicationUserDirs, ParsesTheDocumentsEntry) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // Leading and trailing blanks are accepted and $HOME is replaced by the second argument.
    // Comments, unquoted values, relative paths and a missing closing quote give no value, not a
    // guess.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
        {"  XDG_DOCUMENTS_DIR=\"/srv/docs\"  ", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/u"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Unquoted\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::ParseUserDirsDocuments(c.text, "/home/u"), c.expected) << c.text;
    }
}

TEST(ApplicationLanguage, ParsesLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Only the language part before the territory, encoding or modifier counts, in either letter
    // case. Chinese is not split by territory, and nb maps to Norwegian. C and POSIX name no
    // language, so they give Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"es_AR.UTF-8", SystemLanguage::Spanish},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"fr_FR@euro", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"zh_TW.UTF-8", SystemLanguage::Chinese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"TR_tr", SystemLanguage::Turkish},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::ParseLanguage(c.locale), c.expected) << c.locale;
}

TEST(ApplicationLanguage, LcAllWinsOverLcMessagesOverLang) {
    ScopedEnv env;
    // Both stronger variables are cleared first, since a value from the machine would hide LANG.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Portuguese);
    env.Set("LC_MESSAGES", "ru_RU.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    env.Set("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Spanish);
}

TEST(ApplicationOpenURL, OnlyWebAddressesReachTheLauncher) {
    std::vector<std::string> opened;
    // The handler stands in for the real launcher and records what reaches it. It holds a
    // reference to a local vector, so it has to be removed before the test ends.
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;

    EXPECT_TRUE(Application::OpenURL("https://example.org/help?a=1&b=2"));
    // The scheme is matched without regard to case, but the address is passed on as written.
    EXPECT_TRUE(Application::OpenURL("HTTP://example.org"));
    // The last entry has a valid scheme and is refused for its line break. The one starting with a
    // dash could be read by a launcher as an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-h", "", "ftp://x", "example.org",
                            "https://x\n--help"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    Application::SetOpenURLHandler({});

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help?a=1&b=2", "HTTP://example.org"}));
    EXPECT_TRUE(log.Contains("[Application] OpenURL: https://example.org/help?a=1&b=2"));
    // One warning for each of the seven refused addresses.
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 7);
}

TEST(ApplicationState, QuitAndRunTimeSwitches) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::version(), "0.1.0");

    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The rate is static state too, so it does not stay at 30 for later tests.
    Application::SetTargetFrameRate(-1);

    EXPECT_FALSE(Application::isQuitting());
    // Quit raises a flag and returns. If it ended the process, the next line would not run.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace engine
