/*
 * Runs the import, listing and deletion of custom maps against real folders on disk. Each test
 * starts with one installed map and one sound picked folder, then spoils a single thing: the
 * folder's name, an entry's name, a size, a byte or the contents. CopyFolder reads the picked
 * folder through the current FolderProvider and answers true or false, while its wording reaches
 * the player through the PlayerMessages port, which a log stands in for. Refusals are checked by
 * comparing a snapshot of the maps folder with the one taken at the end of SetUp. The data path
 * has to be set before the maps folder is asked for, since that folder lies below it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderProvider.h"
#include "game/core/PlayerMessages.h"
#include "game/core/VelkorSecurity.h"
#include "game/world/AndroidImportManager.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/LoadMapsMetadata.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// A provider whose folder reports whatever name and entries a test gives it, over a real folder.
class NamedFolderProvider : public engine::LocalFolderProvider {
  public:
    std::string name;
    // These are added after the folder's real entries, so a test can offer a bad name while the
    // sound files are still listed.
    std::vector<Entry> extra;
    // The folder asked about is ignored: whatever is picked goes by the test's name, while its
    // files are still read from the real place.
    std::string Name(const std::string&) override { return name; }
    std::vector<Entry> List(const std::string& tree) override {
        std::vector<Entry> entries = LocalFolderProvider::List(tree);
        entries.insert(entries.end(), extra.begin(), extra.end());
        return entries;
    }
};

class MessageLog : public PlayerMessages::Port {
  public:
    std::vector<std::string> boxes;
    // No translation is ever supplied, and the tests still expect the English texts.
    std::string Translate(std::string_view) override { return {}; }
    void ShowLiveMessage(std::string_view, int, LiveMessageIcon, float) override {}
    void ShowMessageBox(const std::string&, const std::string& text) override { boxes.push_back(text); }
};

// The least world a map may have: one road piece.
constexpr const char* kOneRoad = R"({"rutas":[{"gamePrefab":"road","pos":{"x":10,"y":0,"z":-20}}]})";

std::string Metadata(const std::string& name) {
    // The name is spliced in without escaping, so one with a quote or a backslash would no longer
    // be valid JSON.
    return R"({"mapUniqueId":"e22aa6621d574284aea00450c480f16a","name":")" + name + R"(","author":"Tester"})";
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the next step reads them. Binary mode keeps them exactly as given, and an existing
    // file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// Every file under a folder with its size, to tell whether anything changed.
std::map<std::string, uintmax_t> Snapshot(const fs::path& folder) {
    std::map<std::string, uintmax_t> files;
    std::error_code error;
    // With an error code the walk does not throw: a missing folder gives an empty map, and an
    // error midway ends the walk. Folders are recorded too, with size 0, so an empty folder left
    // behind shows as a change. A rewrite that keeps a file's size does not.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        files[fs::relative(it->path(), folder).string()] = it->is_regular_file() ? it->file_size() : 0;
    return files;
}

class CustomMapImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        const char* base = std::getenv("HV_TEST_TMP");
        // The test's own name is part of the path, so that tests running side by side do not share
        // files.
        dir = fs::path(base ? base : "/tmp") / "custom-maps" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown leaves the files on disk, so whatever an earlier run left is cleared here.
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "maps" / "Existing");
        engine::Application::SetPersistentDataPath((dir / "data").string());
        // The suffix is compared as a std::string because comparing two char pointers would
        // compare addresses, not text.
        for (const char* end : {"_Meta.dat", "_Data.dat", "_Jobs.dat"})
            Write(dir / "data" / "maps" / "Existing" / (std::string("Old") + end),
                  VelkorSecurity::Wrap(end == std::string("_Meta.dat") ? Metadata("Old") : "{}"));
        // The picked folder lies beside the data folder, not in it, so it is not itself listed as
        // an installed map.
        source = dir / "picked" / "Desert";
        SetUpSource();
        PlayerMessages::SetPort(&messages);
        list = engine::GameObject::Create("Maps")->AddComponent<LoadMapsMetadata>();
        importer = list->gameObject()->AddComponent<AndroidImportManager>();
        importer->loadMapsMetadata = list;
        // Taken last, when the maps folder holds just the Existing map; a refused import has to
        // leave exactly this.
        before = Snapshot(CustomMapsFolder::Root());
    }
    void TearDown() override {
        // The port points at a member of this fixture, so it is detached before the fixture is
        // destroyed.
        PlayerMessages::ClearPort(&messages);
        engine::FolderProvider::Set(nullptr);
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath("");
    }

    // The picked folder: a whole, sound map and a file that is not part of it.
    void SetUpSource() {
        // The world and the jobs file both get the one-road text, so a jobs file that has no
        // availableJobs must pass. Write replaces files, which lets a test call this again to
        // repair a folder it has spoilt.
        for (const char* end : {"_Meta.dat", "_Data.dat", "_Jobs.dat"})
            Write(source / (std::string("Desert") + end),
                  VelkorSecurity::Wrap(end == std::string("_Meta.dat") ? Metadata("Desert") : kOneRoad));
        Write(source / "preview.png", "not a map file");
    }

    NamedFolderProvider& Named(const std::string& name) {
        auto provider = std::make_unique<NamedFolderProvider>();
        provider->name = name;
        // The reference is taken before the pointer is moved away. It stays good until the next
        // FolderProvider::Set, because the move hands over ownership and leaves the object where
        // it is.
        NamedFolderProvider& ref = *provider;
        engine::FolderProvider::Set(std::move(provider));
        return ref;
    }

    fs::path dir, source;
    MessageLog messages;
    LoadMapsMetadata* list = nullptr;
    AndroidImportManager* importer = nullptr;
    std::map<std::string, uintmax_t> before;
};

TEST_F(CustomMapImportTest, AMapFolderIsCopiedWithItsThreeFilesOnlyAndListed) {
    std::vector<bool> panel;
    // The callback is static and captures a local by reference, so it is cleared below before the
    // local goes out of scope.
    AndroidImportManager::importingPanel = [&](bool shown) { panel.push_back(shown); };
    importer->panelDelay = 0;
    importer->OnActivityResult(source.string());
    // The import goes on over the following frames. With no panel delay, three are enough for the
    // panel to show and hide again.
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(0.02f);
    AndroidImportManager::importingPanel = nullptr;
    EXPECT_EQ(panel, (std::vector<bool>{true, false}));
    const fs::path copied = CustomMapsFolder::Root() / "Desert";
    EXPECT_TRUE(fs::exists(copied / "Desert_Data.dat"));
    EXPECT_FALSE(fs::exists(copied / "preview.png")) << "only the map files are taken";
    EXPECT_EQ(std::distance(fs::directory_iterator(copied), fs::directory_iterator()), 3);
    // Two entries: the map installed by SetUp and the new one, so the import also refreshes the
    // list.
    ASSERT_EQ(list->buttonsUnOfficial.size(), 2u);
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back(), "The map was successfully imported (Folder: Desert)");
    // Twice: already installed, nothing changes.
    const auto installed = Snapshot(CustomMapsFolder::Root());
    // CopyFolder is called directly this time, without the panel or any frames.
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_EQ(messages.boxes.back(),
              "A map with this folder name Desert is already installed. Import cancelled.");
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), installed);
}

TEST_F(CustomMapImportTest, FolderNamesThatLeaveTheMapsFolderAreRefused) {
    // The names cover climbing out, absolute paths, the folder itself, nothing at all and
    // separators. Joining an absolute path to another with std::filesystem discards the left side,
    // so "/tmp/absolute" would replace the maps folder altogether. The backslash and drive forms
    // are refused as well, though they are ordinary file names on some platforms.
    for (const char* name :
         {"..", "../../escaped", "/tmp/absolute", ".", "", "a/b", "..\\up", "C:maps"}) {
        Named(name);
        messages.boxes.clear();
        EXPECT_FALSE(importer->CopyFolder(source.string())) << name;
        EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before) << name;
        // The maps folder is data/maps below the test's folder, so "../../escaped" would have
        // landed here.
        EXPECT_FALSE(fs::exists(dir / "escaped")) << name;
        ASSERT_EQ(messages.boxes.size(), 1u) << name;
    }
}

TEST_F(CustomMapImportTest, EntryNamesWithPathsAreNotCopied) {
    // The provider lists a "map file" whose name climbs out; it is passed over, and with the real
    // files the map still comes in whole.
    NamedFolderProvider& provider = Named("Desert");
    // Both extra names end like map files, so the ending alone would let them through; it is the
    // path in them that rules them out. They are skipped and do not make the whole import fail.
    provider.extra.push_back({"../../Evil_Data.dat", false, 10});
    provider.extra.push_back({"/etc/A_Meta.dat", false, 10});
    EXPECT_TRUE(importer->CopyFolder(source.string()));
    EXPECT_FALSE(fs::exists(dir / "Evil_Data.dat"));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(CustomMapsFolder::Root() / "Desert"), fs::directory_iterator()),
        3);
}

TEST_F(CustomMapImportTest, AFileOverTheCapIsRefusedBeforeAnythingIsWritten) {
    // A sparse file: its size is over the cap without taking the disk.
    fs::resize_file(source / "Desert_Data.dat", VelkorSecurity::kMaxFileBytes + 1);
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(CustomMapImportTest, ATamperedMapIsRefusedAndNotReportedAsImported) {
    std::string jobs;
    {
        std::ifstream in(source / "Desert_Jobs.dat", std::ios::binary);
        jobs.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The text searched for is 11 characters long, so adding 12 lands on the second character of
    // the payload. Flipping its lowest bit keeps the file's length, so the size cannot give the
    // change away.
    jobs[jobs.find("\"payload\":\"") + 12] ^= 1;  // one scrambled byte changed
    Write(source / "Desert_Jobs.dat", jobs);
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(messages.boxes[0].find("altered"), std::string::npos);
}

TEST_F(CustomMapImportTest, AFolderWithoutTheThreeFilesIsNotAMap) {
    fs::remove(source / "Desert_Meta.dat");
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before);
}

TEST_F(CustomMapImportTest, OnlyAFolderInsideTheMapsFolderIsDeleted) {
    const fs::path outside = dir / "outside";
    Write(outside / "keep.txt", "the player's own file");
    fs::create_directory_symlink(outside, CustomMapsFolder::Root() / "Link");
    // In order: a folder elsewhere, the same one reached by climbing out
    // (data/maps/../../outside), a link inside the maps folder that leads to it, the maps folder
    // itself, and a path that starts in a real map but resolves back to the maps folder.
    for (const std::string& path :
         {outside.string(), (CustomMapsFolder::Root() / ".." / ".." / "outside").string(),
          (CustomMapsFolder::Root() / "Link").string(), CustomMapsFolder::Root().string(),
          (CustomMapsFolder::Root() / "Existing" / "..").string()}) {
        EXPECT_FALSE(list->DeleteCustomMap(path, "Map", false)) << path;
        EXPECT_TRUE(fs::exists(outside / "keep.txt")) << path;
        EXPECT_TRUE(fs::exists(CustomMapsFolder::Root() / "Existing" / "Old_Data.dat")) << path;
    }
    // Joining an empty name adds a trailing separator, and a real map's folder must still be
    // recognised with it.
    EXPECT_TRUE(list->DeleteCustomMap((CustomMapsFolder::Root() / "Existing" / "").string(), "Old", true));
    EXPECT_FALSE(fs::exists(CustomMapsFolder::Root() / "Existing"));
    EXPECT_EQ(messages.boxes.back(), "Custom map successfully deleted: (Old)");
}

TEST_F(CustomMapImportTest, TheListMarksFoldersThatAreNotMapsAndDeletesNothing) {
    // The wrapper can be parsed but its signature does not match, so this entry is reported as
    // altered.
    Write(CustomMapsFolder::Root() / "Broken" / "B_Meta.dat", "{\"signature\":\"00\",\"payload\":\"\"}");
    Write(CustomMapsFolder::Root() / "Broken" / "B_Data.dat", "x");
    Write(CustomMapsFolder::Root() / "Broken" / "B_Jobs.dat", "x");
    // The description is sound here, so the two missing files are the one thing wrong.
    Write(CustomMapsFolder::Root() / "Half" / "H_Meta.dat", VelkorSecurity::Wrap(Metadata("Half")));
    Write(CustomMapsFolder::Root() / "Half" / "holiday.jpg", "the player's own file");
    Write(CustomMapsFolder::Root() / "Second" / "S_Meta.dat",
          VelkorSecurity::Wrap(R"({"mapUniqueId":"short","name":"Second"})"));
    Write(CustomMapsFolder::Root() / "Second" / "S_Data.dat", "{}");
    Write(CustomMapsFolder::Root() / "Second" / "S_Jobs.dat", "{}");
    const auto kept = Snapshot(CustomMapsFolder::Root());
    list->LoadCustomFromDisk();
    // Every folder is listed, in name order, numbered without gaps.
    ASSERT_EQ(list->buttonsUnOfficial.size(), 4u);
    const auto& entries = list->buttonsUnOfficial;
    EXPECT_EQ(entries[0].metadata.name, "Broken");
    EXPECT_NE(entries[0].problem.find("altered"), std::string::npos) << entries[0].problem;
    // The order goes by folder, not by map name: Old lives in the folder Existing, which sorts
    // between Broken and Half. Broken's description cannot be read, so its folder gives the entry
    // its name.
    EXPECT_EQ(entries[1].metadata.name, "Old");
    EXPECT_TRUE(entries[1].isCompatible);
    EXPECT_TRUE(entries[1].problem.empty());
    EXPECT_EQ(entries[2].metadata.name, "Half");
    EXPECT_NE(entries[2].problem.find("_Data.dat, _Jobs.dat"), std::string::npos) << entries[2].problem;
    EXPECT_EQ(entries[3].metadata.name, "Second");
    EXPECT_FALSE(entries[3].isCompatible) << "an id too short has no format";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[i].index, i);
    EXPECT_FALSE(entries[0].isCompatible);
    EXPECT_FALSE(entries[2].isCompatible);
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), kept) << "listing deletes nothing";
    EXPECT_TRUE(messages.boxes.empty()) << "the list itself says what is wrong";
    // A broken folder can still be removed by the player.
    EXPECT_TRUE(list->DeleteCustomMap(entries[2].folderPath, "Half", true));
    // The whole folder goes, holiday.jpg included, once the player asks for it; listing alone left
    // it untouched.
    EXPECT_FALSE(fs::exists(CustomMapsFolder::Root() / "Half"));
}

// Contents that the level or the list could not read are refused at import with the reason, and
// nothing is written.
TEST_F(CustomMapImportTest, ContentsThatAreNotAMapAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        std::string plain;
        const char* reason;
    };
    // Places in the reasons count from 1, so "availableJobs 2" is the second job, and the first
    // passes without any position. 3e38 still fits in a float, so it is refused for its range and
    // not because it overflows. The arboles row has no road either, yet the reason names the
    // rotation: bad numbers are reported ahead of a missing road.
    const std::vector<Case> cases = {
        {"Desert_Meta.dat", "[1,2,3]", "description file (_Meta.dat) cannot be read"},
        {"Desert_Meta.dat", R"({"mapUniqueId":"e22aa6621d574284aea00450c480f16a"})", "gives the map no name"},
        {"Desert_Data.dat", "\"just text\"", "world file (_Data.dat) cannot be read"},
        {"Desert_Data.dat", "{\"rutas\":[]}", "places no road"},
        {"Desert_Data.dat", R"({"rutas":[{"gamePrefab":"road","pos":{"x":3e38,"y":0,"z":0}}]})",
         "rutas 1, pos"},
        {"Desert_Data.dat", R"({"arboles":[{"gamePrefab":"t","eulerRot":{"x":0,"y":1e20,"z":0}}]})",
         "arboles 1, eulerRot"},
        {"Desert_Jobs.dat", "nope", "jobs file (_Jobs.dat) cannot be read"},
        {"Desert_Jobs.dat", R"({"availableJobs":[{"distance":100},{"toGPSPos":{"x":0,"y":-4e5,"z":0}}]})",
         "availableJobs 2, toGPSPos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        // Wrapping the bad text gives it a matching signature, so the import gets past the altered
        // check and on to the contents.
        Write(source / c.file, VelkorSecurity::Wrap(c.plain));
        messages.boxes.clear();
        EXPECT_FALSE(importer->CopyFolder(source.string()));
        EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_NE(messages.boxes[0].find(c.reason), std::string::npos) << messages.boxes[0];
        // The next row may spoil a different file, so all three are made sound again.
        SetUpSource();
    }
}

TEST_F(CustomMapImportTest, EachRefusalSaysItsOwnReason) {
    Named("..");
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(messages.boxes.back().find("cannot name a map folder"), std::string::npos)
        << messages.boxes.back();

    // Back to the real provider, under which the picked folder is called Desert again.
    engine::FolderProvider::Set(nullptr);
    // The link's target is never created. A plain exists() follows links and would report nothing
    // there, so the link itself has to be noticed.
    fs::create_directory_symlink(dir / "elsewhere", CustomMapsFolder::Root() / "Desert");
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_NE(messages.boxes.back().find("link named Desert"), std::string::npos) << messages.boxes.back();
    // This removes the link and not what it leads to. Left in place, it would be the reason for
    // the next refusal too, and the final snapshot would differ.
    fs::remove(CustomMapsFolder::Root() / "Desert");

    fs::resize_file(source / "Desert_Data.dat", VelkorSecurity::kMaxFileBytes + 1);
    EXPECT_FALSE(importer->CopyFolder(source.string()));
    EXPECT_NE(messages.boxes.back().find("Desert_Data.dat is larger than"), std::string::npos)
        << messages.boxes.back();
    EXPECT_EQ(Snapshot(CustomMapsFolder::Root()), before);
}

}  // namespace
