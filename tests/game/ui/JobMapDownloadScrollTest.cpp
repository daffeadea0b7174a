// The downloadable-maps list against a real S3-compatible store on this machine: names taken from the
// keys, every page listed in order, downloads checked as imports are and saved into the maps folder,
// and a failed listing that leaves the refresh usable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ObjectStoreClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/SaveEscenario.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobMapDownloadScroll.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "tests/engine/services/S3rver.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Works the downloadable-maps panel against a store server that is started once for the suite and
// filled with good, damaged and foreign objects. SetUpTestSuite leaves a skip reason or an error
// for SetUp to judge; SetUp then gives each test a fresh runtime, an empty maps folder and a new
// panel. Requests make progress while frames run, so a test starts one, waits in UntilIdle and
// then reads the status line, the entries and the folder. The tests share the server's objects and
// only read them.
TEST(JobMapDownloadNames, OnlyThePrefixAndSuffixComeOffAndOnlyPlainNamesCount) {
    // Taking off one "maps/" and one ".json" turns "maps/...json" into ".." and "maps/.json" into
    // an empty name. Both are refused, because the name becomes a file name in the maps folder.
    // "maps/maps/a.json" leaves "maps/a", which still holds a separator, while the dot in "a.b"
    // does no harm.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"maps/Desert.json", "Desert"},
        {"maps/USA-WEST.json", "USA-WEST"},
        {"maps/a.b.json", "a.b"},
        {"maps/a.json.bak", std::nullopt},
        {"maps/maps/a.json", std::nullopt},
        {"maps/sub/a.json", std::nullopt},
        {"maps/../a.json", std::nullopt},
        {"maps/...json", std::nullopt},
        {"maps/.json", std::nullopt},
        {"maps/a\\b.json", std::nullopt},
        {"skins/a.json", std::nullopt},
        {"maps/a.jsonx", std::nullopt},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(JobMapDownloadScroll::MapNameOfKey(key), name) << key;
}

// A jobs document of one offer.
std::string JobsDocument(const std::string& company) {
    SaveEscenario jobs;
    MapJob job;
    // The company is the only field that differs between documents, so it tells which object a
    // saved file came from.
    job.fromCompany = company;
    job.toCompany = "Somewhere";
    job.fromCPId = 1;
    job.toCPId = 2;
    job.distance = 1200;
    jobs.availableJobs.push_back(job);
    return engine::ToJsonString(jobs, 1);
}

class JobMapDownloadScrollTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // release() hands the server to the static raw pointer, which TearDownTestSuite deletes.
        server = hvtest::S3rver::Start(HV_SOURCE_DIR, "hv-maps", skipReason, setupError).release();
        // Without a server the suite setup ends here, and SetUp skips or fails each test by the
        // two strings Start was given.
        if (!server) return;
        // Seven maps and two other objects, listed three a page.
        for (int i = 0; i < 7; ++i)
            server->Put("hv-maps/maps/Map" + std::to_string(i) + ".json",
                        VelkorSecurity::Wrap(JobsDocument("Company " + std::to_string(i))));
        // Neither this key nor the next ends in ".json", so the listing has to pass over both.
        server->Put("hv-maps/maps/Map1.json.bak", "an old copy");
        server->Put("hv-maps/maps/readme.txt", "not a map");
        // The jobs document itself is valid; only the wrapping is missing.
        server->Put("hv-maps/maps/Plain.json", JobsDocument("Unsealed"));
        std::string tampered = VelkorSecurity::Wrap(JobsDocument("Tampered"));
        // One flipped bit in the middle byte keeps the length and damages a single character.
        tampered[tampered.size() / 2] ^= 1;
        server->Put("hv-maps/maps/Tampered.json", tampered);
        // This object and the next are wrapped properly, so the fault lies in their content: one
        // holds no jobs, the other is not JSON.
        server->Put("hv-maps/maps/Empty.json", VelkorSecurity::Wrap("{}"));
        server->Put("hv-maps/maps/Garbage.json", VelkorSecurity::Wrap("not json at all"));
    }
    static void TearDownTestSuite() {
        // Deleting null does nothing, so this also holds when the server never started.
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(setupError.empty()) << setupError;
        engine::Runtime::Reset();
        const char* tmp = std::getenv("HV_TEST_TMP");
        // The folder carries the test's name, so tests do not meet each other's files.
        dir = fs::path(tmp ? tmp : "/tmp") / "map-downloads" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files from an earlier run would upset the checks that count what is in the folder.
        fs::remove_all(dir);
        fs::create_directories(dir / "maps");
        engine::Application::SetPersistentDataPath(dir.string());
        engine::Canvas* canvas = UICanvas::Create("Test", 0);
        panel = JobMapDownloadScroll::Create(canvas->transform());
        panel->store = Store("hv-maps");
        Frames(2);
    }
    void TearDown() override {
        // The runtime is reset while the data path still points at the test's folder; only then
        // does the path change.
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath("");
    }

    static JobMapDownloadScroll::Store Store(const std::string& bucket) {
        // Thirteen keys lie under the prefix, so at three a page a full listing takes five
        // requests, four of them with a token from the page before.
        const engine::ObjectStoreClient::Config config{server->url(), bucket, "us-west-2", 3};
        JobMapDownloadScroll::Store store;
        // The callbacks capture the config by value and build a client for each call, so they stay
        // valid after this function returns.
        store.listPage = [config](const std::string& prefix, const std::string& token) {
            return engine::ObjectStoreClient(config).ListObjects(prefix, token);
        };
        store.getObject = [config](const std::string& key) { return engine::ObjectStoreClient(config).GetObject(key); };
        return store;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // Each turn runs a frame and then sleeps 2 ms, which gives the request real time to finish.
    // After 1500 turns, at least 3 s, it gives up and returns false if the panel is still busy.
    bool UntilIdle() {
        for (int i = 0; i < 1500 && panel->busy(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !panel->busy();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : panel->entries) names.push_back(entry->nameLabel->text());
        return names;
    }
    // The panel's entry keeps ownership, so the pointer holds only as long as that entry stays in
    // the list. An unknown name gives null.
    JobMapItemUI* Entry(const std::string& name) const {
        for (const auto& entry : panel->entries)
            if (entry->nameLabel->text() == name) return entry.get();
        return nullptr;
    }
    std::string Status() const { return panel->statusText->text(); }
    static std::string Read(const fs::path& path) {
        // A file that cannot be opened reads as empty text, so a missing file fails the comparison
        // instead of stopping the test.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static inline hvtest::S3rver* server = nullptr;
    static inline std::string skipReason, setupError;
    fs::path dir;
    JobMapDownloadScroll* panel = nullptr;
};

TEST_F(JobMapDownloadScrollTest, ListsTheMapsOfEveryPageAndSavesADownloadInTheMapsFolder) {
    panel->OnClickListMapsFromCloud();
    // No frame has run since the click, so the status and the locked button must be set by the
    // click itself.
    EXPECT_EQ(Status(), "Downloading map list...");
    EXPECT_FALSE(panel->refreshButton->interactable()) << "no second listing while one runs";
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Status(), "Done.");
    const std::vector<std::string> expected{"Empty", "Garbage", "Map0", "Map1", "Map2", "Map3",
                                            "Map4",  "Map5",    "Map6", "Plain", "Tampered"};
    EXPECT_EQ(Names(), expected) << "every page, in the store's order, without the other objects";
    // After a successful listing the refresh stays locked; the tests below show that a refusal or
    // a failed listing unlocks it.
    EXPECT_FALSE(panel->refreshButton->interactable());

    // A map of that name already there is replaced.
    { std::ofstream(dir / "maps" / "Map4.json") << "old"; }
    JobMapItemUI* map4 = Entry("Map4");
    ASSERT_NE(map4, nullptr);
    map4->OnButtonClicked();
    EXPECT_FALSE(map4->button->interactable()) << "no second download while one runs";
    int downloaded = 0;
    // The event is static and the listener refers to a local counter, so the handle is kept to
    // remove it again before the test ends.
    engine::EventHandle handle = JobMapDownloadScroll::OnMapDownloaded += [&] { ++downloaded; };
    ASSERT_TRUE(UntilIdle());
    JobMapDownloadScroll::OnMapDownloaded -= handle;
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(Status(), "Done.");
    SaveEscenario saved;
    // The saved file is read straight as a jobs document, with no unwrapping step.
    ASSERT_TRUE(engine::FromJsonString(Read(dir / "maps" / "Map4.json"), saved, "Map4"));
    ASSERT_EQ(saved.availableJobs.size(), 1u);
    EXPECT_EQ(saved.availableJobs[0].fromCompany, "Company 4");
    EXPECT_TRUE(map4->button->interactable());
    EXPECT_FALSE(panel->refreshButton->interactable());
}

TEST_F(JobMapDownloadScrollTest, AMapThatFailsTheChecksIsRefusedAndTheFolderStaysAsItWas) {
    panel->OnClickListMapsFromCloud();
    ASSERT_TRUE(UntilIdle());
    for (const char* name : {"Plain", "Tampered", "Empty", "Garbage"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / "maps" / (std::string(name) + ".json");
        { std::ofstream(file) << "the player's own copy"; }
        JobMapItemUI* entry = Entry(name);
        ASSERT_NE(entry, nullptr);
        // A refusal leaves the entries locked, as checked below, so each turn unlocks them before
        // its click.
        panel->SetContentInteractables(true);
        entry->OnButtonClicked();
        ASSERT_TRUE(UntilIdle());
        EXPECT_NE(Status().find("was not saved"), std::string::npos) << Status();
        EXPECT_EQ(Read(file), "the player's own copy");
        EXPECT_TRUE(panel->refreshButton->interactable()) << "the list can be fetched anew";
        EXPECT_FALSE(entry->button->interactable());
        std::vector<std::string> files;
        // Only the player's copy may be here; a leftover temporary file would make the count 2.
        for (const auto& f : fs::directory_iterator(dir / "maps")) files.push_back(f.path().filename().string());
        EXPECT_EQ(files.size(), 1u) << "nothing half written is left";
        // The next name expects a folder that holds nothing but its own file.
        fs::remove(file);
    }
}

TEST_F(JobMapDownloadScrollTest, AFailedListingSaysSoAndTheRefreshWorksAgain) {
    panel->store = Store("no-such-bucket");
    panel->OnClickListMapsFromCloud();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Status(), "The map list could not be fetched. Try again later.");
    EXPECT_TRUE(panel->statusText->gameObject()->activeSelf());
    EXPECT_TRUE(panel->refreshButton->interactable());
    EXPECT_TRUE(panel->entries.empty());

    panel->store = Store("hv-maps");
    // Goes through the button's event instead of the method, so its wiring is tested too.
    panel->refreshButton->onClick.Invoke();
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(Status(), "Done.");
    EXPECT_EQ(panel->entries.size(), 11u);
}

TEST_F(JobMapDownloadScrollTest, WithoutAStoreTheListSaysSo) {
    // Both sources are cleared, the panel's own store and the static client, so there is nothing
    // left to list from.
    panel->store.reset();
    JobMapDownloadScroll::storageClient = nullptr;
    panel->OnClickListMapsFromCloud();
    // The answer comes within the click, so no wait is needed.
    EXPECT_EQ(Status(), "Downloadable maps are not available on this installation.");
    EXPECT_TRUE(panel->refreshButton->interactable());
}

}  // namespace
}  // namespace game::test
