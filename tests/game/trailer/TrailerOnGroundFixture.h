#pragma once

// A trailer of the catalogue on the test ground with nothing above the trailer: a stand-in level
// that names the truck, the trailer, its record and the job, and no sound, looks or HUD.

#include <memory>

#include "game/data/CurrentJobSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLoader.h"
#include "game/trailer/TrailerRegistration.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/TruckWorld.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

class StandInLevel : public game::TruckWorld::Source {
  public:
    game::Vehicle* truck = nullptr;
    game::Trailer* trailer = nullptr;
    std::shared_ptr<game::TrailerSaveData> record;
    std::shared_ptr<game::CurrentJobSaveData> job = std::make_shared<game::CurrentJobSaveData>();
    float temperature = 20.0f;

    float airTemperature() const override { return temperature; }
    float rainAmount() const override { return 0.0f; }
    bool canReadTempForSettingWheels() const override { return true; }
    float shadowsIntensity() const override { return 1.0f; }
    game::Vehicle* levelTruck() const override { return truck; }
    game::CoupledTrailer* levelTrailer() const override { return trailer; }
    const game::TrailerSaveData* levelTrailerRecord() const override { return record.get(); }
    const game::CurrentJobSaveData* levelJob() const override { return job.get(); }
};

class TrailerOnGround : public TruckOnGround {
  protected:
    static constexpr const char* kCurtain = "Ferrant_Curtainline";

    void SetUp() override {
        game::RegisterTrailer();
        TruckOnGround::SetUp();
        game::TrailerTemplates::RegisterAll();
        game::TruckWorld::SetSource(&level);
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::TruckWorld::ClearSource(&level);
        game::UnregisterTrailer();
    }

    // A new trailer standing on its legs at (x, z) facing +z; `edit` may change the record and
    // `beforeInit` the model before its set-up. Settled after its physics came on, as the truck's
    // delayed set-up does it (without a truck: here).
    game::Trailer* SpawnTrailer(const std::string& id = kCurtain, float x = 0.0f, float z = 0.0f, int kg = 0,
                                const std::function<void(game::TrailerSaveData&)>& edit = {},
                                const std::function<void(game::Trailer&)>& beforeInit = {}) {
        const game::TrailerSpecs* specs = game::DataCatalogue::Find<game::TrailerSpecs>(id);
        if (!specs) return nullptr;
        level.record = game::NewTrailerRecord::FromFactory(*specs);
        level.record->isLoaded = kg > 0;
        if (edit) edit(*level.record);
        level.job->trailerLoadWeight = kg;
        if (!specs->loadsCompatible.empty() && specs->loadsCompatible.front().specs)
            level.job->item = specs->loadsCompatible.front().specs->item;
        trailer = game::TrailerLoader::Load(level.record, engine::Vector3(x, 0.0f, z),
                                            engine::Quaternion::identity(),
                                            [&](engine::GameObject&, game::Trailer& t) {
                                                level.trailer = &t;
                                                if (beforeInit) beforeInit(t);
                                            });
        return trailer;
    }
    // What the truck's delayed set-up does for its level's trailer, without a truck.
    void FinishSetUp(bool loaded, int kg) {
        Frames(1);
        trailer->LoadTrailer(loaded, kg);
        trailer->SetupLegs();
        trailer->SetupRb2Position();
        Frames(1);
        trailer->ActivatePhysicAndWheels(true);
        Seconds(0.5f);
        trailer->autoPhysicsCheckerIsOn = true;
        trailer->overrideIsAlignedToHook = false;
        trailer->MarkDelayedInitFinished();
    }

    StandInLevel level;
    game::Trailer* trailer = nullptr;
};
