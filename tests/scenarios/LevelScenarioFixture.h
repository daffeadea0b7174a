#pragma once

// The driving level as the player starts it: the game boots into the menu, the player's job is
// chosen there (map, truck, trailer), and the "Level" scene builds the world and places the rig.
// Headless, with the shipped catalogue and maps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/app/GameBoot.h"
#include "game/core/PlayerManager.h"
#include "game/data/DataCatalogue.h"
#include "game/data/SaveEscenario.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/trailer/Trailer.h"
#include "game/truck/NewTruckRecord.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/VehicleLoader.h"

class LevelScenario : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kTractor = "Kordane_K420";
    static constexpr const char* kCurtain = "Ferrant_Curtainline";

    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("HV_TEST_TMP");
        dir = std::filesystem::path(base ? base : "/tmp") / "level" /
              (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        engine::Application::SetPersistentDataPath((dir / "data").string());
        engine::Application::SetDocumentsPath((dir / "documents").string());
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        // A player who accepted the privacy terms on an earlier run, unless the journey meets them.
        if (termsAcceptedBefore) engine::PlayerPrefs::SetInt("privacy_version_accepted", 1);
        engine::AssetCatalog::AddDefaultFolders();
        engine::RegisterModules();
        progressHandle = game::GameMapManager::onProgress += [this](float v) { progress.push_back(v); };
        worldHandle = game::GameMapManager::onWorldCreated += [this] { log.push_back("world"); };
        initHandle = game::LevelManager::onManagerInit += [this](const std::string& n) { log.push_back(n); };
        readyHandle = game::LevelManager::onReadyToPlay += [this] { log.push_back("ready"); };
        menuHandle = game::LevelManager::onReturnToMenu +=
            [this](const std::string& why) { returnedWith.push_back(why); };
        truckHandle = game::VehicleLoader::OnTruckLoadedForGame +=
            [this](const game::TruckSaveData&, game::Vehicle&) { log.push_back("truck"); };
        trailerHandle = game::VehicleLoader::OnTrailerLoadedForGame +=
            [this](const game::TrailerSaveData&, game::Trailer&) { log.push_back("trailer"); };
        engine::AppOptions options;
        options.scene = "Menu";
        game::StartGame(options);
        Frames(2);
        player = game::PlayerManager::Existing();
        ASSERT_TRUE(player && player->profile);
    }

    bool termsAcceptedBefore = true;

    void TearDown() override {
        game::GameMapManager::onProgress -= progressHandle;
        game::GameMapManager::onWorldCreated -= worldHandle;
        game::LevelManager::onManagerInit -= initHandle;
        game::LevelManager::onReadyToPlay -= readyHandle;
        game::LevelManager::onReturnToMenu -= menuHandle;
        game::VehicleLoader::OnTruckLoadedForGame -= truckHandle;
        game::VehicleLoader::OnTrailerLoadedForGame -= trailerHandle;
        game::StopGame();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Close();
        engine::AssetLoader::Reset();
        engine::Application::SetPersistentDataPath("");
        engine::Application::SetDocumentsPath("");
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(kDt);
    }
    // Quits and starts the game again on the menu, on the same data folder, as the player does.
    static void StartAgainOnTheMenu() {
        game::StopGame();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        engine::RegisterModules();
        engine::AppOptions options;
        options.scene = "Menu";
        game::StartGame(options);
    }
    static void Seconds(float s) { Frames(int(s / kDt)); }
    // Runs until `done` or `limit` seconds of game time; true when done.
    static bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (done()) return true;
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }

    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

    // The text of a shipped asset; empty when there is none.
    static std::string Shipped(const std::string& key) {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
        const engine::TextAsset* text = handle.WaitForCompletion();
        std::string out = text ? text->text() : "";
        engine::AssetLoader::Release(handle);
        return out;
    }

    // The shipped world document of a map.
    static game::SaveEscenario ReadWorld(const std::string& map) {
        game::SaveEscenario world;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(map + "_Data");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), world, map);
        engine::AssetLoader::Release(handle);
        return world;
    }

    // The player's job on an official map with a truck and, unless empty, a trailer of the catalogue.
    game::CurrentJobSaveData& ChooseRig(const std::string& map, const std::string& truck,
                                        const std::string& trailer, bool owned) {
        game::CurrentJobSaveData& job = *player->profile->currentJob;
        job.mapName = map;
        job.isOfficialMap = true;
        job.mapFolderPath.clear();
        if (const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(truck)) {
            job.truck = game::NewTruckRecord::FromFactory(*specs);
            job.truck->isOwned = owned;
            job.truck->shouldSpawnFromHome = true;
        }
        job.trailer = std::make_shared<game::TrailerSaveData>();
        if (!trailer.empty())
            if (const auto* specs = game::DataCatalogue::Find<game::TrailerSpecs>(trailer)) {
                job.trailer = game::NewTrailerRecord::FromFactory(*specs);
                job.trailer->isOwned = owned;
                job.trailer->shouldSpawnFromHome = true;
            }
        return job;
    }

    // Accepts the map's first job offer the way the jobs screen copies it.
    void AcceptFirstJob(const std::string& map) {
        game::SaveEscenario jobs;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(map + "_Jobs");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), jobs, map);
        engine::AssetLoader::Release(handle);
        ASSERT_FALSE(jobs.availableJobs.empty());
        AcceptOffer(jobs.availableJobs.front());
    }
    // Accepts one offer the way the jobs screen copies it.
    void AcceptOffer(const game::MapJob& offer) {
        game::CurrentJobSaveData& job = *player->profile->currentJob;
        job.acceptedJob = true;
        job.fromCompany = offer.fromCompany;
        job.toCompany = offer.toCompany;
        job.fromCPid = offer.fromCPId;
        job.toCPid = offer.toCPId;
        job.toCheckpointPos = offer.toCheckpointPos;
        job.distance = offer.distance;
    }

    // The shipped loading place of the accepted job on `map`, written into the job as the jobs screen
    // does; none when the map lacks it.
    static std::optional<game::SaveCheckpoint> TakeLoadingPlace(game::CurrentJobSaveData& job,
                                                                const std::string& map) {
        const game::SaveEscenario world = ReadWorld(map);
        for (const auto& c : world.checkpoints)
            if (c.checkpointId == job.fromCPid) {
                job.fromCheckpointPos = c.pos;
                job.fromCheckpointRot = c.eulerRot;
                return c;
            }
        return std::nullopt;
    }

    // The rig stands coupled at `place`, nose out of it (the trailer's tail at the place): the
    // tractor's fifth wheel (a rigid's rear hitch) under the kingpin, which the level couples once both
    // stand. The direction out of the place.
    static engine::Vector3 ParkCoupledRig(game::CurrentJobSaveData& job, const game::SaveCheckpoint& place,
                                          const std::string& tractor) {
        const float out = place.eulerRot.y * 3.14159265f / 180.0f;
        const engine::Vector3 outward(std::sin(out), 0, std::cos(out));
        const engine::Quaternion facing = engine::Quaternion::Euler(0, place.eulerRot.y, 0);
        job.trailer->shouldSpawnFromHome = false;
        job.trailer->loadHooked = true;
        const engine::Vector3 kingpin = place.pos + outward * 13.0f;
        const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(tractor);
        const float plateBack = specs ? -game::TruckTemplates::CouplingZ(*specs) : 3.0f;
        job.trailer->mapPosition->position = kingpin + engine::Vector3(0, 0.3f, 0);
        job.trailer->mapPosition->rotation = facing;
        job.truck->shouldSpawnFromHome = false;
        // As little above the road as the trailer: a metre up, the truck's frame stood in the
        // trailer's nose, and the two fought apart as the physics came on.
        job.truck->mapPosition->position = kingpin + outward * plateBack + engine::Vector3(0, 0.3f, 0);
        job.truck->mapPosition->rotation = facing;
        return outward;
    }

    // Couples a parked rig as the plate couples a kingpin slid onto it. The parked truck drops onto
    // its wheels beside the trailer's nose and may come to rest short of the kingpin or with the
    // plate above it; the joint takes the bodies' poses as they are, and coupling from there yanks
    // the two together and breaks it. The trailer is first set with its kingpin on the plate.
    void CoupleOnPlate(game::Vehicle& truck, game::Trailer& trailer) {
        const engine::GameObject* plate = truck.chasis.platoEnganche.get();
        const engine::GameObject* kingpin = trailer.pernoCollider.get();
        if (plate && kingpin) {
            const engine::Vector3 lift = truck.transform()->up() * 0.05f;
            const engine::Vector3 by = plate->transform()->position() + lift - kingpin->transform()->position();
            trailer.transform()->SetPosition(trailer.transform()->position() + by);
            // The bodies take the new pose at the next physics steps; the kingpin settles on the plate.
            Seconds(0.1f);
        }
        trailer.HookTrailer(truck);
    }

    // The first lesson as its end leaves the profile, for cases about what comes after it (the
    // driving school's own scenario drives it): its flag, its experience (the first licence) and the
    // key of its box, which the menu shows at its next reading.
    void PassFirstLessonAsItsEndLeavesIt() {
        player->profile->isLesson1OK = true;
        engine::PlayerPrefs::SetInt("comingFromTutorial_1", 1);
        player->AddXp(200);
        player->SaveProfile();
    }
    // Saves the profile and drives off: the "Level" scene, until it is ready or gives up.
    bool StartLevel(float limit = 60.0f) {
        player->SaveProfile();
        engine::SceneManager::LoadScene("Level");
        return UntilLevelReady(limit);
    }
    // Waits for the level loading now to be ready to play; false when it timed out or the start
    // returned to the menu (`returnedWith` then says why).
    bool UntilLevelReady(float limit) {
        return Until(
                   [this] {
                       const game::LevelManager* level = game::LevelManager::Existing();
                       return (level && level->readyToPlay) || !returnedWith.empty();
                   },
                   limit) &&
               returnedWith.empty();
    }

    std::filesystem::path dir;
    game::PlayerManager* player = nullptr;
    std::vector<float> progress;
    std::vector<std::string> log;
    std::vector<std::string> returnedWith;
    engine::EventHandle progressHandle, worldHandle, initHandle, readyHandle, menuHandle;
    engine::EventHandle truckHandle, trailerHandle;
};
