/*
 * Gives each test its own folder, settings store and engine state, then fills `options` and
 * creates the two managers that work on it. The fixture's vectors own the specs while `options`
 * refers to the same objects, so anything a test adds later reaches the bootstrap through its
 * settings pointer. Three licences are there from the start; trucks and gearboxes appear when a
 * test adds them. Restart swaps the runtime and the managers but keeps the files and the
 * catalogue, which lets a test look at what a second run finds in the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/data/GameOptions.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"

namespace game::test {

// A fresh engine, asset catalogue and stored-settings file per test, in a folder of its own; the
// bootstrap and player manager exist (not yet started) with a small catalogue of licences,
// trucks and gearboxes made in code.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("HV_TEST_TMP");
        // With HV_TEST_TMP unset, PartMovesTest's TyresComeOffTheSideTheySitOn gets
        // /tmp/game-core/PartMovesTest.TyresComeOffTheSideTheySitOn.
        dir = std::filesystem::path(base ? base : "/tmp") / "game-core" /
              (std::string(info->test_suite_name()) + "." + info->name());
        // The path is the same on every run, so what an earlier run left there has to go first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dataDir = (dir / "data").string();
        documentsDir = (dir / "documents").string();
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Application::SetDocumentsPath(documentsDir);
        prefsPath = (dir / "prefs.sqlite").string();
        // A failed open leaves this function at once, before the managers exist, and GoogleTest
        // then skips the test body.
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefsPath));
        BuildCatalogue();
        CreateManagers();
    }

    void TearDown() override {
        // The runtime is reset while the store is still open, in the same order as in Restart.
        engine::Runtime::Reset();
        engine::PlayerPrefs::Close();
        engine::AssetLoader::Reset();
        engine::Application::SetPersistentDataPath("");
        engine::Application::SetDocumentsPath("");
    }

    void CreateManagers() {
        bootstrap = engine::GameObject::Create("QRN2Manager")->AddComponent<QRN2Manager>();
        bootstrap->globalSettings = &options;
        player = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    }

    // Ends the run (scenes, managers, stored settings) and starts a new one on the same files.
    void Restart() {
        // Pointers to the old managers are stale from here on; CreateManagers below sets
        // `bootstrap` and `player` anew.
        engine::Runtime::Reset();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefsPath));
        CreateManagers();
    }

    // Registers an official map's metadata text the way the shipped maps carry it.
    static void RegisterOfficialMap(const std::string& name, const std::string& uniqueId) {
        // ("Coast", "ab12") registers Coast_Meta with the text
        // {"mapUniqueId":"ab12","name":"Coast"}. Both arguments go in unescaped, so neither may
        // hold a quote or a backslash.
        const std::string text = R"({"mapUniqueId":")" + uniqueId + R"(","name":")" + name + R"("})";
        engine::AssetCatalog::RegisterObject(
            name + "_Meta", std::make_shared<engine::TextAsset>(name + "_Meta", text), {"map_metadata"});
    }

    LicenseSpecs* AddLicense(const std::string& name, int points) {
        // Each spec has its own heap block, so the pointer in `options` and the returned one stay
        // valid when the vector grows.
        auto& license = licenses.emplace_back(std::make_unique<LicenseSpecs>());
        license->SetName(name);
        license->LicenseName = name;
        license->requieredPoints = points;
        options.Licenses.emplace_back(license.get());
        return license.get();
    }

    TruckSpecs* AddTruckModel(const std::string& name, GearBoxSpecs* stockGearbox) {
        auto& truck = trucks.emplace_back(std::make_unique<TruckSpecs>());
        truck->SetName(name);
        // Only the pointer is kept, so the gearbox must live as long as the truck; one from
        // AddGearbox does.
        truck->stockGearbox = stockGearbox;
        options.trucks.emplace_back(truck.get());
        return truck.get();
    }

    GearBoxSpecs* AddGearbox(const std::string& name) {
        auto& gearbox = gearboxes.emplace_back(std::make_unique<GearBoxSpecs>());
        gearbox->SetName(name);
        options.gearboxes.emplace_back(gearbox.get());
        return gearbox.get();
    }

    // The truck belongs to no profile yet; the caller has to store it in one.
    std::shared_ptr<TruckSaveData> OwnedTruck(const std::string& model, const std::string& uniqueId) {
        auto truck = std::make_shared<TruckSaveData>();
        truck->truckSpecsId = model;
        truck->uniqueId = uniqueId;
        truck->isOwned = true;
        return truck;
    }

    // Needs a profile in place: the pointer is followed without a check.
    PlayerProfile& profile() { return *player->profile; }

    // The stored profiles put aside, oldest first.
    static std::vector<std::string> KeptAside() {
        std::vector<std::string> texts;
        // The dot keeps the bare key itself out of the search.
        const std::string prefix = std::string(PlayerManager::kRejectedProfileKey) + ".";
        for (const std::string& key : engine::PlayerPrefs::Store().KeysWithPrefix(prefix))
            texts.push_back(engine::PlayerPrefs::GetString(key));
        return texts;
    }
    // The newest of them, or "" when none is kept.
    static std::string NewestKeptAside() {
        const std::vector<std::string> kept = KeptAside();
        return kept.empty() ? std::string() : kept.back();
    }

    std::filesystem::path dir;
    std::string dataDir;
    std::string documentsDir;
    std::string prefsPath;
    GameOptions options;
    std::vector<std::unique_ptr<LicenseSpecs>> licenses;
    std::vector<std::unique_ptr<TruckSpecs>> trucks;
    std::vector<std::unique_ptr<GearBoxSpecs>> gearboxes;
    QRN2Manager* bootstrap = nullptr;
    PlayerManager* player = nullptr;

  private:
    void BuildCatalogue() {
        AddLicense("B", 0);
        AddLicense("C", 1000);
        AddLicense("E", 5000);
    }
};

}  // namespace game::test
