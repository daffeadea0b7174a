#pragma once

// The drive-test level with its cameras and the driver on foot, a truck of the catalogue settled on
// the ground and the player's profile kept in a stored-settings file of its own, as the game keeps
// it. A map part of the shipped catalogue can be laid under the truck, so that getting out finds
// the map's ground.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TruckScenarioFixture.h"
#include "engine/data/PlayerPrefs.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/world/LevelManager.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"

class CameraScenario : public TruckScenario {
  protected:
    static constexpr const char* kProfileKey = "PlayerProfile";
    static constexpr const char* kHashKey = "HASH";

    void SetUp() override {
        TruckScenario::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("HV_TEST_TMP");
        dir_ = std::filesystem::path(base ? base : "/tmp") / "scenario-camera" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string()));
    }
    void TearDown() override {
        TruckScenario::TearDown();
        engine::PlayerPrefs::Close();
    }

    // A fresh level: the drive test's scene with the truck settled, the player manager holding a
    // profile whose selected truck is the level's. `edit` may change the truck's record.
    void StartLevel(const std::function<void(game::TruckSaveData&)>& edit = {},
                    std::shared_ptr<game::PlayerProfile> profile = nullptr) {
        engine::Runtime::Reset();
        messages.shown.clear();
        player = engine::GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        player->profile = profile ? std::move(profile) : std::make_shared<game::PlayerProfile>();
        game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), {}, edit);
        vehicle = engine::FindObjectOfType<game::Vehicle>();
        ASSERT_NE(vehicle, nullptr);
        player->profile->currentJob->truck = game::LevelManager::Instance()->currentVehicleData;
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.gearboxMode = game::GearboxMode::Auto;
        vehicle->SetInputSource(input);
        cameras = game::CameraManager::Existing();
        ASSERT_NE(cameras, nullptr);
        walker = cameras->firstPersonController.get();
        ASSERT_NE(walker, nullptr);
        Seconds(2.5f);
    }

    // A flat piece of the shipped map catalogue under the truck, as a map's ground.
    void LayMapGroundUnderTruck() {
        game::MapPartTemplates::Register();
        const game::MapPartShape* ground = nullptr;
        for (const game::MapPartShape& shape : game::MapPartCatalog::All())
            if (shape.category == game::MapPartCategory::Terrain && !ground) ground = &shape;
        ASSERT_NE(ground, nullptr);
        engine::GameObject* part = game::MapPartTemplates::Build(ground->key);
        ASSERT_NE(part, nullptr);
        engine::Vector3 at = vehicle->transform()->position();
        at.y = 0.0f;
        part->transform()->SetPosition(at);
        Frames(2);
    }

    static bool ProfileStored() { return engine::PlayerPrefs::HasKey(kProfileKey); }
    static std::string StoredHash() { return engine::PlayerPrefs::GetString(kHashKey); }

    // Runs until the truck stands still (it starts parked).
    bool StandStill() {
        return RunUntil([this] { return std::abs(vehicle->kmhRigidbody) < 0.3f; }, 8.0f);
    }

    std::filesystem::path dir_;
    game::PlayerManager* player = nullptr;
    game::CameraManager* cameras = nullptr;
    game::FirstPersonController* walker = nullptr;
};
