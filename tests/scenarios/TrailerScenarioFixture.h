#pragma once

// A rig of the catalogue on the drive-test scene's ground: a truck and a trailer as the level loads
// them (the level's truck and trailer with their records and the job), driven headless by a script.

#include <cmath>

#include "TruckScenarioFixture.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/trailer/NewTrailerRecord.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerLoader.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/trailer/TriggerPlato.h"
#include "game/world/LevelManager.h"

class TrailerScenario : public TruckScenario {
  protected:
    static constexpr const char* kTractor = "Kordane_K420";
    static constexpr const char* kCurtain = "Ferrant_Curtainline";

    void SetUp() override {
        TruckScenario::SetUp();
        game::TrailerTemplates::RegisterAll();
        events.clear();
        hookHandle = game::CoupledTrailer::onHook += [this] { events.push_back("hook"); };
        statusHandle = game::CoupledTrailer::onTrailerHookStatusChanged += [this](game::ConnectionStatus s) {
            events.push_back(s == game::ConnectionStatus::Connected ? "connected" : "not connected");
        };
        startHandle = game::CoupledTrailer::onTrailerStartUnhook +=
            [this] { events.push_back("start unhook"); };
    }
    void TearDown() override {
        game::CoupledTrailer::onHook -= hookHandle;
        game::CoupledTrailer::onTrailerHookStatusChanged -= statusHandle;
        game::CoupledTrailer::onTrailerStartUnhook -= startHandle;
        if (game::LevelManager* level = game::LevelManager::Existing()) {
            level->currentTrailer = nullptr;
            level->currentTrailerData = nullptr;
            level->currentJobData = nullptr;
        }
        TruckScenario::TearDown();
    }

    // Where the fifth wheel's trigger of the truck stands once the truck is placed at its spawn pose.
    static engine::Vector3 TriggerAtSpawn(const game::Vehicle& truck, float x, float z) {
        engine::Transform* trigger = truck.transform()->Find("TriggerPlato");
        const engine::Vector3 local = trigger ? trigger->localPosition() : engine::Vector3(0, 1.45f, -3.5f);
        return engine::Vector3(x, 0.05f, z) + local;
    }

    // The level's job: a trailer cargo of `kg` of the trailer's first compatible cargo.
    void MakeJob(const game::TrailerSpecs& specs, int kg) {
        auto job = std::make_shared<game::CurrentJobSaveData>();
        job->trailerLoadWeight = kg;
        if (!specs.loadsCompatible.empty() && specs.loadsCompatible.front().specs)
            job->item = specs.loadsCompatible.front().specs->item;
        game::LevelManager::Instance()->currentJobData = job;
    }

    // A new trailer of the catalogue as the level's trailer at a pose; `edit` may change its record.
    game::Trailer* LoadTrailer(const std::string& id, const engine::Vector3& position, float yaw, int kg,
                               const std::function<void(game::TrailerSaveData&)>& edit = {}) {
        const game::TrailerSpecs* specs = game::DataCatalogue::Find<game::TrailerSpecs>(id);
        if (!specs) return nullptr;
        std::shared_ptr<game::TrailerSaveData> record = game::NewTrailerRecord::FromFactory(*specs);
        record->isLoaded = kg > 0;
        if (edit) edit(*record);
        MakeJob(*specs, kg);
        game::LevelManager* level = game::LevelManager::Instance();
        trailer = game::TrailerLoader::Load(record, position, engine::Quaternion::Euler(0, yaw, 0),
                                            [&](engine::GameObject&, game::Trailer& t) {
                                                level->currentTrailer = &t;
                                                level->currentTrailerData = record;
                                            });
        return trailer;
    }

    // A truck with the trailer saved coupled behind it, as a drive starts: the kingpin in the fifth
    // wheel, cargo of `kg`; settled when it returns.
    bool SpawnRig(const std::string& truckId = kTractor, const std::string& trailerId = kCurtain,
                  int kg = 24000) {
        vehicle = SpawnTruck(truckId, 0.0f, 0.0f);
        if (!vehicle) return false;
        AttachScript();
        const engine::Vector3 pin = TriggerAtSpawn(*vehicle, 0.0f, 0.0f);
        if (!LoadTrailer(trailerId, pin - engine::Vector3(0, game::TrailerTemplates::kKingpinHeight, 0), 0.0f,
                         kg))
            return false;
        Seconds(3.0f);
        return trailer->status == game::ConnectionStatus::Connected;
    }

    // A truck at the origin and the trailer standing uncoupled on its legs with its kingpin `gap` m
    // behind the fifth wheel, turned `yaw` degrees; both settled after the truck's delayed set-up.
    bool SpawnApart(const std::string& trailerId, float yaw, float gap = 1.5f,
                    const std::string& truckId = kTractor, int kg = 0) {
        vehicle = SpawnTruck(truckId, 0.0f, 0.0f);
        if (!vehicle) return false;
        AttachScript();
        engine::Vector3 pin = TriggerAtSpawn(*vehicle, 0.0f, 0.0f);
        pin.z -= gap;
        pin.y = 0.0f;
        if (!LoadTrailer(trailerId, pin, yaw, kg)) return false;
        Seconds(3.0f);
        return trailer->status == game::ConnectionStatus::NotConnected;
    }

    // Rolls the trailer (held by hand, as on a yard tractor's dolly) straight along the truck's axis
    // until its kingpin stands at the fifth wheel, or until it couples; true when it coupled.
    // `side` metres to the truck's right of its axis, the kingpin comes in off the plate's centre.
    bool RollOntoFifthWheel(float speed = 0.5f, float past = 0.0f, float side = 0.0f) {
        engine::Transform* trigger = vehicle->transform()->Find("TriggerPlato");
        engine::Transform* pin = trailer->pernoCollider->transform();
        trailer->ActivatePhysics(false);
        engine::Vector3 goal = trigger->position() + vehicle->transform()->forward() * past +
                               vehicle->transform()->right() * side;
        // The kingpin comes in level with the trigger.
        engine::Vector3 start = trailer->transform()->position();
        start.y += goal.y - pin->position().y;
        trailer->transform()->SetPosition(start);
        const int frames = static_cast<int>(10.0f / kDt);
        for (int i = 0; i < frames && trailer->status != game::ConnectionStatus::Connected; ++i) {
            const engine::Vector3 offset = goal - pin->position();
            if (offset.magnitude() < 0.01f) break;
            trailer->transform()->SetPosition(trailer->transform()->position() +
                                              engine::Vector3::ClampMagnitude(offset, speed * kDt));
            engine::PlayerLoop::RunFrame(kDt);
        }
        Frames(2);
        trailer->ActivatePhysics(true);
        return trailer->status == game::ConnectionStatus::Connected;
    }

    // A truck alone, settled, at (x, z).
    bool SpawnTruckAlone(const std::string& truckId, float x, float z) {
        vehicle = SpawnTruck(truckId, x, z);
        if (!vehicle) return false;
        AttachScript();
        return true;
    }

    void AttachScript() {
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.throttleType = game::InputType::Analog;
        input->held.brakeType = game::InputType::Analog;
        input->held.gearboxMode = game::GearboxMode::Auto;
        vehicle->SetInputSource(input);
    }

    // Heading of the trailer against the truck, degrees, negative to the left.
    float Articulation() const {
        const engine::Vector3 a = vehicle->transform()->forward();
        const engine::Vector3 b = trailer->transform()->forward();
        return engine::Vector3::SignedAngle(engine::Vector3(a.x, 0, a.z), engine::Vector3(b.x, 0, b.z),
                                            engine::Vector3::up());
    }
    // Kingpin from the truck's fifth wheel trigger, m.
    float KingpinOffset() const {
        engine::Transform* trigger = vehicle->transform()->Find("TriggerPlato");
        return (trailer->pernoCollider->transform()->position() - trigger->position()).magnitude();
    }

    // The same in the plate's plane: how far the kingpin sits aside of or along from its centre.
    float KingpinOffsetAcross() const {
        engine::Transform* trigger = vehicle->transform()->Find("TriggerPlato");
        engine::Vector3 offset = trailer->pernoCollider->transform()->position() - trigger->position();
        const engine::Vector3 up = vehicle->transform()->up();
        offset -= up * engine::Vector3::Dot(offset, up);
        return offset.magnitude();
    }

    std::vector<std::string> events;
    engine::EventHandle hookHandle, statusHandle, startHandle;
    game::Trailer* trailer = nullptr;
};
