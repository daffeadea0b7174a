#pragma once

// The whole-job scenarios' player at the wheel: the engine, the pedals, reversing a rig along a
// line and driving a path with the scripted driver, all through the truck's input.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "LevelScenarioFixture.h"
#include "ScriptedDriver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FadeInOutManager.h"
#include "game/data/GameOptions.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/InteractableZoneParkCarga.h"
#include "game/jobs/InteractableZoneParkDescarga.h"
#include "game/jobs/ParkZoneTemplate.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/SemaforoController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TruckTemplates.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"
#include "game/ui/jobs/UIJobFinish.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/RoadGraph.h"
#include "game/world/WaypointGame.h"

using engine::Vector3;
using Request = game::ScriptedTruckInput::Request;

namespace joblooptools {

inline float Heading(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z);
}

// An angle difference brought into -pi..pi.
inline float Wrapped(float radians) {
    while (radians > 3.14159265f) radians -= 2 * 3.14159265f;
    while (radians < -3.14159265f) radians += 2 * 3.14159265f;
    return radians;
}

}  // namespace joblooptools

class JobLoop : public LevelScenario {
  protected:
    void TearDown() override {
        if (signalKeys) engine::Input::RemoveBackend(signalKeys);
        signalKeys.reset();
        LevelScenario::TearDown();
    }
    // The indicator keys the scripted drives tap, the sides they asked for and the sides the
    // truck's lamps then showed.
    std::shared_ptr<engine::ScriptedInput> signalKeys;
    std::vector<game::TurnSignal> signalsAsked;
    std::set<game::TurnSignal> signalsShown;

    // A job between two of the map's loading places (by checkpoint id) as the jobs screen's
    // acceptance writes it, for the player's own rig: the map's offer between them, or one made
    // from their records where the map offers none.
    game::MapJob Accept(int fromCheckpoint, int toCheckpoint) {
        auto read = [](const char* key) {
            game::SaveEscenario records;
            auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
            if (const engine::TextAsset* text = handle.WaitForCompletion())
                engine::FromJsonString(text->text(), records, key);
            engine::AssetLoader::Release(handle);
            return records;
        };
        const game::SaveEscenario jobs = read("USA-WEST_Jobs");
        game::MapJob offer;
        const auto offered = std::find_if(jobs.availableJobs.begin(), jobs.availableJobs.end(), [&](const auto& job) {
            return job.fromCPId == fromCheckpoint && job.toCPId == toCheckpoint;
        });
        if (offered != jobs.availableJobs.end()) {
            offer = *offered;
        } else {
            const game::SaveEscenario world = read("USA-WEST_Data");
            auto find = [&](int id) {
                const auto at = std::find_if(world.checkpoints.begin(), world.checkpoints.end(),
                                             [&](const auto& checkpoint) { return checkpoint.checkpointId == id; });
                EXPECT_NE(at, world.checkpoints.end()) << "checkpoint " << id;
                return at == world.checkpoints.end() ? game::SaveCheckpoint{} : *at;
            };
            const game::SaveCheckpoint from = find(fromCheckpoint), to = find(toCheckpoint);
            offer.fromRegion = from.cityName;
            offer.fromCompany = from.companyName;
            offer.fromGPSPos = from.gpsPos;
            offer.fromCheckpointPos = from.pos;
            offer.fromCheckpointRot = from.eulerRot;
            offer.fromCPId = from.checkpointId;
            offer.toRegion = to.cityName;
            offer.toCompany = to.companyName;
            offer.toGPSPos = to.gpsPos;
            offer.toCheckpointPos = to.pos;
            offer.toCheckpointRot = to.eulerRot;
            offer.toCPId = to.checkpointId;
            offer.distance = Vector3::Distance(from.gpsPos, to.gpsPos);
            for (const game::SaveSpecialPoint& point : world.specialPoints)
                if (point.id == "truck_spawn") offer.truckHomePosition = point.pos;
        }
        game::CurrentJobSaveData& job = *player->profile->currentJob;
        job.acceptedJob = true;
        job.item = game::LoadItem::None;
        job.fromCompany = offer.fromCompany;
        job.fromRegion = offer.fromRegion;
        job.toCompany = offer.toCompany;
        job.toRegion = offer.toRegion;
        job.fromCPid = offer.fromCPId;
        job.toCPid = offer.toCPId;
        job.distance = offer.distance;
        job.timeLimitSeconds = 30 * 60;
        job.payment = 1850.0f;
        job.paymentXKm = 2.37f;
        job.pointsXP = 120.0f;
        job.trailerLoadWeight = 21000;
        job.fromGPSPos = offer.fromGPSPos;
        job.fromCheckpointPos = offer.fromCheckpointPos;
        job.fromCheckpointRot = offer.fromCheckpointRot;
        job.toGPSPos = offer.toGPSPos;
        job.toCheckpointPos = offer.toCheckpointPos;
        job.toCheckpointRot = offer.toCheckpointRot;
        job.truckHomePosition = offer.truckHomePosition;
        return offer;
    }

    // Where a map point stands in the world now.
    Vector3 World(const Vector3& map) const {
        const auto* recenter = game::RecenterWorldManager::Existing();
        return recenter ? map - recenter->virtualTruckPosition : map;
    }
    Vector3 Map(const Vector3& world) const {
        const auto* recenter = game::RecenterWorldManager::Existing();
        return recenter ? world + recenter->virtualTruckPosition : world;
    }

    // m from the tractor's front axle (its origin) back to its fifth wheel.
    static float PlateBehindFrontAxle() {
        const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(kTractor);
        const std::vector<float> axles = game::TruckTemplates::AxlePositions(*specs);
        return -(axles.at(1) + 0.25f);
    }

    game::Vehicle* Truck() const { return game::LevelManager::Existing()->currentVehicle.get(); }
    game::Trailer* TrailerOf() const { return game::LevelManager::Existing()->currentTrailer.get(); }
    float Speed() const { return Truck()->kmhRigidbody; }

    // The key, the starter, then the park brake off from the HUD once the air is up.
    bool StartEngine() {
        input->Press(Request::StartEngine);
        Seconds(1.0f);
        input->Press(Request::StartEngine);
        if (!Until([this] { return Truck()->engine.isOn && !Truck()->engine.isStarting; }, 8.0f))
            return false;
        if (!Until([this] { return !Truck()->brake.isLowPressAutoBrakeActive; }, 90.0f)) return false;
        if (Truck()->brake.isParkBrakeActive) game::CanvasManager::Instance()->EngageParkBrake();
        Frames(2);
        return !Truck()->brake.isParkBrakeActive;
    }
    bool StopEngine() {
        input->Press(Request::StartEngine);
        return Until([this] { return !Truck()->engine.isOn; }, 5.0f);
    }
    bool StopRig(float seconds = 15.0f) {
        input->held.throttleInput = 0;
        input->held.brakeInput = 0.8f;
        input->held.steerInput = 0;
        return Until([this] { return Speed() < 0.02f; }, seconds);
    }

    // Backs the truck alone under a trailer whose kingpin stands on `mapKingpin`, facing
    // `heading`: pure pursuit of the fifth wheel along the trailer's line, a few metres ahead of it
    // along the line behind, slowing to a crawl over the last metres.
    bool BackUnder(const Vector3& mapKingpin, float heading, float limit) {
        input->Press(Request::GearDown);
        Frames(2);
        const Vector3 along(std::sin(heading), 0, std::cos(heading));
        const float plate = PlateBehindFrontAxle();
        const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>(kTractor);
        const std::vector<float> axles = game::TruckTemplates::AxlePositions(*specs);
        const float wheelbase = std::max(2.5f, std::abs(axles.at(1) - axles.at(0)));
        auto coupled = [this] { return TrailerOf()->status == game::ConnectionStatus::Connected; };
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (coupled()) return true;
            const engine::Transform& truck = *Truck()->transform();
            Vector3 forward = truck.forward();
            forward.y = 0;
            forward = forward.normalized();
            Vector3 plateAt = Map(truck.position()) - forward * plate;
            plateAt.y = 0;
            Vector3 onLine = mapKingpin + along * Vector3::Dot(plateAt - mapKingpin, along);
            onLine.y = 0;
            const float left = Vector3::Dot(plateAt - mapKingpin, along);  // m still to go
            const Vector3 aim = onLine - along * std::clamp(left * 0.6f, 2.5f, 5.0f);
            const Vector3 back = forward * -1.0f;
            const Vector3 to = aim - plateAt;
            const float alpha = Vector3::SignedAngle(back, to, Vector3::up()) * 3.14159265f / 180.0f;
            const float steer =
                std::atan(2.0f * wheelbase * std::sin(alpha) / std::max(to.magnitude(), 1.0f));
            input->held.steerInput =
                std::clamp(-steer * 57.3f / float(Truck()->chasis.maxSteerAngle), -1.0f, 1.0f);
            const float speed = Speed();
            const float wanted = left > 3.0f ? 3.0f : 1.2f;  // km/h
            input->held.throttleInput = speed < wanted ? 0.25f : 0.0f;
            input->held.brakeInput = speed > wanted + 1.5f ? 0.2f : 0.0f;
            engine::PlayerLoop::RunFrame(kDt);
        }
        return coupled();
    }

    // Backs the rig, or the truck alone, along the line through `mapLine` with
    // heading `heading` (the way the trailer points when reversing is the
    // opposite), until `done`.
    bool Reverse(const Vector3& mapLine, float lineHeading, const std::function<bool()>& done, float limit) {
        input->Press(Request::GearDown);
        Frames(2);
        const Vector3 along(std::sin(lineHeading), 0, std::cos(lineHeading));
        const Vector3 across(along.z, 0, -along.x);
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (done()) return true;
            const float speed = Speed();
            input->held.throttleInput = speed < 3.0f ? 0.3f : 0.0f;
            input->held.brakeInput = speed > 5.0f ? 0.2f : 0.0f;
            game::Trailer* trailer = TrailerOf();
            const bool coupled = trailer && trailer->status == game::ConnectionStatus::Connected;
            if (coupled) {
                // The trailer's heading error asks for an articulation the other way;
                // its offset from the line for a heading back towards it.
                const Vector3 axles = Map(trailer->transform()->position());
                const float offset = Vector3::Dot(axles - mapLine, across);
                const float wanted = std::clamp(0.2f * offset, -0.3f, 0.3f);
                const float error =
                    joblooptools::Wrapped(joblooptools::Heading(*trailer->transform()) - lineHeading);
                const float articulation = Vector3::SignedAngle(
                    Truck()->transform()->forward(), trailer->transform()->forward(), Vector3::up());
                const float wantedArticulation = std::clamp(-2.0f * (error - wanted) * 57.3f, -12.0f, 12.0f);
                input->held.steerInput = std::clamp(-0.2f * (articulation - wantedArticulation), -1.0f, 1.0f);
            } else {
                // The truck alone backs like a car: steer its rear towards the line.
                const Vector3 at = Map(Truck()->transform()->position());
                const float offset = Vector3::Dot(at - mapLine, across);
                const float error =
                    joblooptools::Wrapped(joblooptools::Heading(*Truck()->transform()) - lineHeading);
                input->held.steerInput = std::clamp(1.5f * error - 0.15f * offset, -1.0f, 1.0f);
            }
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }

    // Drives the path of map points to its end and stops there; `eachStep` looks on after every frame.
    bool Drive(const std::vector<Vector3>& mapPoints, float limit,
               const std::function<bool()>& stopWhen = {}, const std::function<void()>& eachStep = {}) {
        input->Press(Request::GearUp);
        Frames(2);
        ScriptedDriver driver(*Truck(), input, [this](const Vector3& p) { return World(p); });
        // Yards and bays at walking pace.
        driver.slowFor = 40.0f;
        driver.finalKmh = 4.0f;
        driver.SetPath(mapPoints);
        driver.gapAhead = [this, &driver] { return std::min(TrafficGapAhead(&driver), StopLineGapAhead(driver.keepGap)); };
        // The indicators on their keys of the default layout: a tap, held a few frames.
        if (!signalKeys) {
            signalKeys = std::make_shared<engine::ScriptedInput>();
            engine::Input::AddBackend(signalKeys);
        }
        engine::KeyCode tapped = engine::KeyCode::None;
        int upIn = 0;  // frames until the tapped key comes up
        driver.signal = [&](game::TurnSignal side) {
            signalsAsked.push_back(side);
            tapped = side == game::TurnSignal::Left ? engine::KeyCode::Comma : engine::KeyCode::Period;
            signalKeys->AtFrame(engine::Time::frameCount() + 1).KeyDown(tapped);
            upIn = 4;
        };
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (stopWhen && stopWhen()) break;
            if (driver.Arrived()) break;
            driver.Step();
            if (upIn > 0 && --upIn == 0) signalKeys->AtFrame(engine::Time::frameCount() + 1).KeyUp(tapped);
            engine::PlayerLoop::RunFrame(kDt);
            if (Truck()->turnSignal != game::TurnSignal::None) signalsShown.insert(Truck()->turnSignal);
            if (eachStep) eachStep();
        }
        if (upIn > 0) signalKeys->AtFrame(engine::Time::frameCount() + 1).KeyUp(tapped);
        const bool ended = (stopWhen && stopWhen()) || driver.Remaining() < 3.0f;
        StopRig();
        return ended;
    }

    // Metres from the truck's nose to the nearest traffic vehicle on its way ahead, as the driver
    // sees the road along his path's bends (straight ahead without a driver); far when there is none.
    float TrafficGapAhead(const ScriptedDriver* driver = nullptr) const {
        const game::TrafficManager2* traffic = game::TrafficManager2::Existing();
        if (!traffic || !Truck()) return 1e9f;
        std::vector<ScriptedDriver::Seen> seen;
        for (const game::IAVehicle* v : traffic->runningVehicles()) {
            // One that waits for the rig, or stands crashed, waits for the rig to go on: waiting
            // for it in turn would hold both for good.
            if (v->rigHoldSeconds > 0 || v->hasCrashed) continue;
            ScriptedDriver::Seen s{v->transform()->position(), v->transform()->forward(), v->rearLength,
                                   v->curSpeed / 3.6f, std::nullopt};
            if (const game::WaypointGame* next = v->nextWaypoint.get()) s.bound = next->transform()->position();
            seen.push_back(s);
            // A rig's semi-trailer runs 13 m behind its cab.
            if (const game::IATrailer* t = v->iATrailer.get())
                seen.push_back({t->transform()->position() - t->transform()->forward() * 6.5f, t->transform()->forward(),
                                0.0f, 0.0f, std::nullopt});
        }
        if (driver) return ScriptedDriver::GapAlong(driver->WayAhead(), seen);
        Vector3 at = Truck()->transform()->position(), fwd = Truck()->transform()->forward();
        at.y = fwd.y = 0;
        return ScriptedDriver::GapAlong({at, at + fwd.normalized() * ScriptedDriver::kLookAlong}, seen);
    }

    // A red light ahead in the truck's lane, as the gap the driver keeps: he stops 2 m short of its
    // stop line; far when there is none, or when the nose is over the line already. Only the lights
    // count: a crossing's stop lines tell traffic to yield, and no sign shows them to the driver.
    float StopLineGapAhead(float keepGap) const {
        const game::TrafficManager2* traffic = game::TrafficManager2::Existing();
        if (!traffic || !Truck()) return 1e9f;
        const Vector3 at = Truck()->transform()->position();
        const Vector3 fwd = Truck()->transform()->forward();
        float best = 1e9f;
        std::vector<const game::TrafficBarrier*> lines;
        for (const game::SemaforoController* light : traffic->trafficLights()) {
            if (!light) continue;
            for (const auto* lane : {&light->laneA, &light->laneB})
                for (const auto& line : lane->barriers)
                    if (line) lines.push_back(line.get());
        }
        for (const game::TrafficBarrier* line : lines) {
            if (!line->down) continue;
            const Vector3 facing = line->transform()->forward();
            if (facing.x * fwd.x + facing.z * fwd.z < 0.7f) continue;  // another lane's light
            const Vector3 to = line->transform()->position() - at;
            const float ahead = to.x * fwd.x + to.z * fwd.z - 4.0f;  // from the truck's nose
            const float side = std::fabs(to.x * fwd.z - to.z * fwd.x);
            if (ahead > 0 && ahead < 60.0f && side < 2.5f) best = std::min(best, ahead + keepGap - 2.0f);
        }
        return best;
    }

    // Points along a bay: `back` m out from its head, `share` of the way across to its yard's gate.
    static Vector3 BayPoint(const Vector3& head, float headingDegrees, const Vector3& gate, float back,
                            float share) {
        const float out = headingDegrees * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        const Vector3 across(outward.z, 0, -outward.x);
        return head + outward * back + across * (Vector3::Dot(gate - head, across) * share);
    }

    // (m out from the bay's head, share of the way across to the gate's line) of a bay's yard. The
    // gate stands kGate out from the head.
    using YardPoints = std::vector<std::pair<float, float>>;
    static constexpr float kGate = game::MapPartCatalog::kCell / 2 + game::MapPartCatalog::kBayHead;
    // Out of a bay backed into, nose out, to the yard's gate.
    static inline const YardPoints kNoseOut{{kGate - 18, 0}, {kGate - 12, 0.2f}, {kGate - 7, 0.65f}, {kGate - 3, 1}};
    // Out of a bay driven into nose first and backed out of to 16 m: round in the yard, past the
    // other bay's line, and out of the gate. The turn is laid out in metres across from the bay's
    // line, for its radius; the way out closes in on the gate.
    static float Share(float metres) { return metres / game::MapPartCatalog::kBayAcross; }
    static inline const YardPoints kTurnInTheYard{
        {12, 0},           {8, Share(1.1f)},   {5, Share(4.4f)},   {4, Share(11.0f)},
        {5, Share(17.6f)}, {8, Share(20.3f)},  {13, Share(20.9f)}, {kGate - 18, Share(19.8f)},
        {kGate - 12, Share(16.0f)}, {kGate - 6, Share(11.0f)}, {kGate, 1}};
    // In at a yard's gate, over to the bay and nose first along it until the trailer stands in it.
    static inline const YardPoints kNoseIn{{kGate, 1},          {kGate - 4, 0.75f}, {kGate - 9, 0.3f},
                                           {kGate - 14, 0.05f}, {kGate - 18, 0},    {-6, 0}};

    static void AddYardPoints(std::vector<Vector3>& points, const Vector3& head, float outDegrees,
                              const Vector3& gate, const YardPoints& yard) {
        for (const auto& [back, share] : yard)
            points.push_back(BayPoint(head, outDegrees, gate, back, share));
    }

    // Out of the loading bay to its yard's gate, the road route to the client's gate, then over to
    // the client's bay and along it until the trailer stands in it.
    std::vector<Vector3> RouteToClient(const game::MapJob& offer, const YardPoints& outOfTheBay = kNoseOut) {
        std::vector<Vector3> points;
        const auto* map = game::GameMapManager::Existing();
        const auto* recenter = game::RecenterWorldManager::Existing();
        if (!map || !recenter) return points;
        AddYardPoints(points, offer.fromCheckpointPos, offer.fromCheckpointRot.y, offer.fromGPSPos,
                      outOfTheBay);
        const std::vector<game::RoutePoint> road =
            map->roadGraph.DriveRoute(World(offer.fromGPSPos), World(offer.toGPSPos));
        if (road.empty()) return {};
        for (const game::RoutePoint& p : road) points.push_back(p.position + recenter->virtualTruckPosition);
        AddYardPoints(points, offer.toCheckpointPos, offer.toCheckpointRot.y, offer.toGPSPos, kNoseIn);
        return points;
    }

    // The map's scale wears the parts as a long drive would; these deliveries are about the job, so
    // the gearbox and its oil last (the gearbox would otherwise jump out of gear on the way).
    struct GearboxKept {
        game::GameOptions* options = game::ResourcesManager::Options();
        float box = options->gearBoxUL, oil = options->gearBoxOilUL;
        GearboxKept() { options->gearBoxUL = options->gearBoxOilUL = 1.0e12f; }
        ~GearboxKept() { options->gearBoxUL = box, options->gearBoxOilUL = oil; }
    };

    // Engine off in a bay with all five markers in: the load behind the fader, its texts at their
    // times, and the bay done with.
    void LoadBehindTheFader(game::CurrentJobSaveData& job, const game::InteractableZoneParkCarga& loading) {
        ASSERT_TRUE(StopEngine());
        ASSERT_TRUE(Until([&] { return job.trailer->isLoaded; }, 2.0f));
        EXPECT_TRUE(job.hasPerfectParkLoad);
        std::vector<std::pair<float, std::string>> texts;
        float t = 0;
        std::string last;
        while (t < 21.0f) {
            engine::PlayerLoop::RunFrame(kDt);
            t += kDt;
            const std::string now = FaderText();
            if (now != last) texts.emplace_back(t, now);
            last = now;
        }
        auto firstShown = [&](const std::string& text) -> float {
            for (const auto& [at, shown] : texts)
                if (shown == text) return at;
            return -1;
        };
        EXPECT_NEAR(firstShown("Loading the truck..."), 3.0f, 0.2f);
        EXPECT_NEAR(firstShown("Signing documentation..."), 11.0f, 0.2f);
        EXPECT_NEAR(firstShown("All ready! Have a good trip."), 17.0f, 0.2f);
        EXPECT_TRUE(loading.isDisableTrigger) << "the cargo is aboard";
    }

    game::InteractableZoneParkCarga* LoadingBay() const {
        return game::LevelManager::Existing()->loadZone->GetComponent<game::InteractableZoneParkCarga>();
    }
    game::InteractableZoneParkDescarga* UnloadingBay() const {
        return game::LevelManager::Existing()->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
    }

    // The player left the accepted job's empty trailer in its loading yard, nose out in line with
    // the bay, its tail just out of the bay, and his truck 3 m ahead of it in the yard's gate: the
    // level starts, he backs under the trailer and on into the bay until all five markers are in,
    // and the load comes aboard behind the fader, after which the navigator leads to the client.
    void LoadAtTheBay(game::CurrentJobSaveData& job, const game::MapJob& offer) {
        const Vector3 bay = offer.fromCheckpointPos;                         // the bay's head, by the dock
        const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;  // heading out of the bay
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        const engine::Quaternion facingOut = engine::Quaternion::Euler(0, offer.fromCheckpointRot.y, 0);
        const Vector3 kingpin = bay + outward * (kGate - 5.5f);
        job.trailer->shouldSpawnFromHome = false;
        job.trailer->loadHooked = false;
        job.trailer->mapPosition->position = kingpin + Vector3(0, 0.3f, 0);
        job.trailer->mapPosition->rotation = facingOut;
        job.truck->shouldSpawnFromHome = false;
        job.truck->mapPosition->position =
            kingpin + outward * (PlateBehindFrontAxle() + 3.0f) + Vector3(0, 1.0f, 0);
        job.truck->mapPosition->rotation = facingOut;
        ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
        Seconds(2.0f);

        game::LevelManager* level = game::LevelManager::Existing();
        ASSERT_TRUE(level->loadZone && level->unloadZone);
        game::InteractableZoneParkCarga* loading = LoadingBay();
        game::InteractableZoneParkDescarga* unloading = UnloadingBay();
        ASSERT_TRUE(loading && unloading);
        EXPECT_FALSE(loading->isDisableTrigger) << "the loading bay waits for the cargo";
        EXPECT_TRUE(unloading->isDisableTrigger) << "nothing to deliver yet";
        EXPECT_EQ(loading->loadDistribution, game::LoadDistribution::OnlyTrailer);

        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.gearboxMode = game::GearboxMode::Auto;
        Truck()->SetInputSource(input);
        ASSERT_TRUE(StartEngine());

        // Back under the trailer: the fifth wheel takes the kingpin.
        ASSERT_TRUE(Reverse(
            bay, out, [this] { return TrailerOf()->status == game::ConnectionStatus::Connected; }, 40.0f))
            << "coupled";
        ASSERT_TRUE(StopRig());
        // On back into the bay until all five markers are in.
        ASSERT_TRUE(Reverse(
            bay, out, [&] { return loading->isFullParked; }, 40.0f))
            << loading->parkingPercent << "% parked, trailer "
            << Vector3::Dot(Map(TrailerOf()->transform()->position()) - bay, outward) << " m out of the bay, "
            << Vector3::Dot(Map(TrailerOf()->transform()->position()) - bay, Vector3(outward.z, 0, -outward.x))
            << " m aside";
        ASSERT_TRUE(StopRig());
        EXPECT_EQ(loading->parkingPercent, 100);
        for (int i = 0; i < game::InteractableZonePark::kMarkers; ++i) EXPECT_TRUE(loading->PostLit(i)) << i;
        EXPECT_NE(game::LiveMessageManager::Instance()->ShownText().find("Excellent park"), std::string::npos)
            << game::LiveMessageManager::Instance()->ShownText();
        const int savedMoney = player->profile->money;

        // Engine off: the load behind the fader, its texts at their times.
        LoadBehindTheFader(job, *loading);
        if (HasFatalFailure()) return;
        {
            // The navigator heard the load: its target is now the client's yard.
            const game::GPS* gps = game::GPS::OfLevelTruck();
            ASSERT_TRUE(gps && gps->endNode);
            EXPECT_EQ(gps->gpsMode, game::GPSMode::ToJob);
            const Vector3 target = gps->endNode->transform()->position();
            EXPECT_LT(Vector3::Distance(target, level->unloadZone->transform()->position()),
                      Vector3::Distance(target, level->loadZone->transform()->position()));
        }
        EXPECT_FALSE(unloading->isDisableTrigger) << "the client's bay waits";
        EXPECT_EQ(player->profile->money, savedMoney);
    }

    // The end-of-job screen once it shows, or none within `limit` seconds.
    game::UIJobFinish* UntilJobFinishShown(float limit) {
        game::UIJobFinish* screen = nullptr;
        const bool shown = Until(
            [&] {
                screen = game::UIJobFinish::Existing();
                return screen && screen->root && screen->root->activeSelf();
            },
            limit);
        return shown ? screen : nullptr;
    }

    // Engine off in the client's bay: the unload's end-of-job screen with the total paid before it
    // shows, the experience and the licence held after it, accepted; then the profile read back from
    // disk holds the money. `paid` is what the job paid; `whileShown` looks at the finished screen.
    void EndTheJobAndReadBackTheProfile(int moneyBefore, const game::LicenseSpecs* licenseAfter,
                                        bool promoted, int& paid,
                                        const std::function<void()>& whileShown = {}) {
        ASSERT_TRUE(StopEngine());
        game::UIJobFinish* screen = UntilJobFinishShown(5.0f);
        ASSERT_TRUE(screen);
        paid = screen->settlement.results.totalMoney;
        EXPECT_EQ(player->profile->money, moneyBefore + paid) << "paid before the screen shows";
        EXPECT_FALSE(player->profile->currentJob->acceptedJob);
        ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
        EXPECT_EQ(screen->totalValue->text(), "$" + game::UIMoney::Grouped(paid))
            << "the total shown is the total paid";
        EXPECT_EQ(screen->settlement.xpAfter,
                  screen->settlement.xpBefore + screen->settlement.results.totalXP);
        screen->OnClickReward();
        ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
        EXPECT_EQ(screen->nextLicenseReached, promoted)
            << screen->settlement.xpBefore << " + " << screen->settlement.results.totalXP
            << " experience points";
        EXPECT_EQ(player->profile->license.get(), licenseAfter);
        if (whileShown) whileShown();
        screen->btnAccept->onClick.Invoke();
        Seconds(2.0f);

        const int money = player->profile->money;
        const int xp = player->profile->xp;
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        player->LoadProfile();
        const game::PlayerProfile& stored = *player->profile;
        EXPECT_EQ(stored.money, money);
        EXPECT_EQ(stored.money, moneyBefore + paid);
        EXPECT_EQ(stored.xp, xp);
        EXPECT_EQ(stored.license.get(), licenseAfter);
        EXPECT_FALSE(stored.currentJob && stored.currentJob->acceptedJob);
    }

    std::string FaderText() const {
        const game::FadeInOutManager* fader = game::FadeInOutManager::Existing();
        return fader && fader->mainText && fader->mainTextGo && fader->mainTextGo->activeInHierarchy()
                   ? fader->mainText->text()
                   : "";
    }

    std::shared_ptr<game::ScriptedTruckInput> input;
};
