// A player imports a custom map (the shipped USA-WEST sealed as the map tools seal custom maps),
// finds it in the maps list, drives on it, and deletes it again from the menu.

#include <filesystem>
#include <fstream>

#include "LevelScenarioFixture.h"
#include "engine/assets/TextAsset.h"
#include "game/core/VelkorSecurity.h"
#include "game/world/AndroidImportManager.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/LoadMapsMetadata.h"

class CustomMapScenario : public LevelScenario {};

TEST_F(CustomMapScenario, AnImportedMapIsListedPlayedAndDeleted) {
    namespace fs = std::filesystem;
    const fs::path picked = dir / "usb" / "West Custom";
    fs::create_directories(picked);
    for (const char* part : {"Meta", "Data", "Jobs"}) {
        const std::string plain = Shipped(std::string("USA-WEST_") + part);
        ASSERT_FALSE(plain.empty()) << part;
        std::ofstream(picked / (std::string("WestCustom_") + part + ".dat"), std::ios::binary)
            << game::VelkorSecurity::Wrap(plain);
    }
    std::ofstream(picked / "readme.txt") << "made with the map tools";

    auto* list = engine::GameObject::Create("Maps")->AddComponent<game::LoadMapsMetadata>();
    auto* importer = list->gameObject()->AddComponent<game::AndroidImportManager>();
    importer->loadMapsMetadata = list;
    Frames(2);  // the list loads on its first frame
    ASSERT_FALSE(list->buttonsOfficial.empty());
    ASSERT_TRUE(importer->CopyFolder(picked.string()));
    ASSERT_EQ(list->buttonsUnOfficial.size(), 1u);
    const game::MapListEntry& entry = list->buttonsUnOfficial.front();
    EXPECT_TRUE(entry.isCompatible);
    EXPECT_EQ(fs::path(entry.folderPath), game::CustomMapsFolder::Root() / "West Custom");
    EXPECT_FALSE(fs::exists(game::CustomMapsFolder::Root() / "West Custom" / "readme.txt"));

    // Chosen on the maps screen and driven on.
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    job.isOfficialMap = false;
    job.mapName = entry.metadata.name;
    job.mapUniqueId = entry.metadata.mapUniqueId;
    job.mapFolderPath = entry.folderPath;
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "" : returnedWith.front());
    EXPECT_GT(game::GameMapManager::Instance()->roadGraph.nodes().size(), 100u);

    // Back in the menu, the selected custom map is deleted: the selection returns to the first
    // official map.
    engine::SceneManager::LoadScene("Menu");
    Frames(3);
    player = game::PlayerManager::Existing();
    auto* menuList = engine::GameObject::Create("Maps")->AddComponent<game::LoadMapsMetadata>();
    player->loadMapsMetadata = menuList;
    Frames(2);
    ASSERT_EQ(menuList->buttonsUnOfficial.size(), 1u);
    menuList->OnConfirmDeleteCustomMap();
    EXPECT_FALSE(fs::exists(game::CustomMapsFolder::Root() / "West Custom"));
    EXPECT_TRUE(menuList->buttonsUnOfficial.empty());
    EXPECT_TRUE(player->profile->currentJob->isOfficialMap);
    EXPECT_TRUE(player->profile->currentJob->mapFolderPath.empty());
}

// A custom map folder whose data file is too large to read, or whose parts lie out of the world,
// sends the player back to the menu with the reason, before anything is read or built.
TEST_F(CustomMapScenario, AMapTooLargeOrOutOfTheWorldReturnsToTheMenuWithItsReason) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* expected;  // in the message the player is shown
    };
    for (const Case& c : {Case{"Huge", "larger than a map file may be"}, Case{"Far", "out of the world"}}) {
        SCOPED_TRACE(c.name);
        returnedWith.clear();
        const fs::path folder = game::CustomMapsFolder::Root() / c.name;
        fs::create_directories(folder);
        std::string data = Shipped("USA-WEST_Data");
        ASSERT_FALSE(data.empty());
        if (std::string(c.name) == "Far") {
            // One coordinate of one road piece far beyond any world.
            const auto at = data.find("\"x\":", data.find("\"rutas\""));
            ASSERT_NE(at, std::string::npos);
            data.replace(at, 4, "\"x\":3e38,\"_was\":");
        }
        for (const char* part : {"Meta", "Data", "Jobs"}) {
            const std::string plain =
                std::string(part) == "Data" ? data : Shipped(std::string("USA-WEST_") + part);
            std::ofstream(folder / (std::string(c.name) + "_" + part + ".dat"), std::ios::binary)
                << game::VelkorSecurity::Wrap(plain);
        }
        // A sparse file over the cap: the level must not try to read it.
        if (std::string(c.name) == "Huge") fs::resize_file(folder / "Huge_Data.dat", std::uintmax_t{3} << 30);

        game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
        job.isOfficialMap = false;
        job.mapName = c.name;
        job.mapFolderPath = folder.string();
        EXPECT_FALSE(StartLevel());
        ASSERT_FALSE(returnedWith.empty());
        EXPECT_NE(returnedWith.front().find(c.expected), std::string::npos) << returnedWith.front();
        Until([] { return SceneName() == "Menu"; }, 5.0f);
        player = game::PlayerManager::Existing();
    }
}
