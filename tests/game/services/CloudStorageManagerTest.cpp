/*
 * Checks which store the manager offers after Init: a client when an address is given, otherwise a
 * folder. Store() returns whichever of the two is in use, and it is null before Init. The tests
 * reset the engine at both ends and clear the environment variables first, so that neither earlier
 * tests nor the shell decide the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <fstream>
#include "game/services/CloudStorageManager.h"

namespace game {
namespace {

TEST(CloudStorageManagerTest, TheClientExistsOnlyOnceAnAddressIsGiven) {
    engine::Runtime::Reset();
    unsetenv("HV_OBJECT_STORE_URL");
    auto* storage = engine::GameObject::Create("CloudStorage")->AddComponent<CloudStorageManager>();
    EXPECT_EQ(storage->StorageClient(), nullptr) << "absent before Init";
    EXPECT_FALSE(storage->Init());
    EXPECT_EQ(storage->StorageClient(), nullptr);
    ASSERT_TRUE(storage->Init("http://127.0.0.1:4568/", "maps-bucket"));
    ASSERT_NE(storage->StorageClient(), nullptr);
    // The slash at the end of the address is dropped. The region was not passed to Init, so the
    // value checked below is the manager's default.
    EXPECT_EQ(storage->StorageClient()->config().endpoint, "http://127.0.0.1:4568");
    EXPECT_EQ(storage->StorageClient()->config().bucket, "maps-bucket");
    EXPECT_EQ(storage->StorageClient()->config().region, "us-west-2");
    engine::Runtime::Reset();
}

TEST(CloudStorageManagerTest, WithoutAnAddressTheMapsComeFromAFolderInTheDataFolder) {
    namespace fs = std::filesystem;
    engine::Runtime::Reset();
    const fs::path data = fs::temp_directory_path() / "hv_cloud_storage_data";
    // Files left by a run that broke off would be listed beside the map and spoil the count of
    // one.
    fs::remove_all(data);
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    unsetenv("HV_OBJECT_STORE_URL");
    unsetenv("HV_OBJECT_STORE_DIR");
    auto* storage = engine::GameObject::Create("CloudStorage")->AddComponent<CloudStorageManager>();
    EXPECT_EQ(storage->Store(), nullptr) << "nothing before Init";
    // False here means that there is no client, not that there is no store: the folder store is
    // ready right after.
    EXPECT_FALSE(storage->Init({}, "maps-bucket"));
    EXPECT_EQ(storage->StorageClient(), nullptr);
    ASSERT_NE(storage->FolderStore(), nullptr);
    EXPECT_EQ(storage->Store(), storage->FolderStore());
    const fs::path folder =
        fs::path(engine::Application::persistentDataPath()) / CloudStorageManager::kFolderName / "maps-bucket";
    EXPECT_EQ(fs::path(storage->FolderStore()->root()), folder);
    // A map put there is offered under the maps prefix.
    fs::create_directories(folder / "maps");
    // The stream is a temporary and closes at the end of the statement, so the map is fully
    // written before the folder is listed.
    std::ofstream(folder / "maps" / "coast.zip") << "zip";
    const engine::ObjectStore::Page page = storage->Store()->ListObjects(CloudStorageManager::kMapsPrefix);
    ASSERT_EQ(page.objects.size(), 1u);
    EXPECT_EQ(page.objects[0].key, "maps/coast.zip");
    EXPECT_EQ(storage->Store()->GetObject("maps/coast.zip").content, "zip");
    fs::remove_all(data / CloudStorageManager::kFolderName);

    // A folder of the player's choice, and an address over both.
    setenv("HV_OBJECT_STORE_DIR", (folder.parent_path() / "elsewhere").c_str(), 1);
    storage->Init();
    // The folder from the environment is used as it stands, with no bucket name added, unlike the
    // default one.
    EXPECT_EQ(fs::path(storage->FolderStore()->root()), folder.parent_path() / "elsewhere");
    unsetenv("HV_OBJECT_STORE_DIR");
    ASSERT_TRUE(storage->Init("http://127.0.0.1:4568", "maps-bucket"));
    EXPECT_EQ(storage->Store(), storage->StorageClient());
    // A later Init replaces the earlier choice: with an address the folder store is gone, not kept
    // beside the client.
    EXPECT_EQ(storage->FolderStore(), nullptr);
    engine::Runtime::Reset();
    // The data path belongs to the application, not to the scene, so it is cleared by hand before
    // its folder is deleted.
    engine::Application::SetPersistentDataPath("");
    fs::remove_all(data);
}

}  // namespace
}  // namespace game
