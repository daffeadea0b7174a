// A whole job on USA-WEST as the player drives it: the accepted job in the
// profile, the level, the truck backing under its trailer at the loading yard
// and on into the bay, the engine off and the load behind the fader, the drive
// to the client along the route, the unload and the end-of-job screen with its
// pay, experience and licence, and the profile on disk afterwards. Every metre
// is driven through the truck's input by the scripted driver.

#include <algorithm>
#include <cmath>
#include <optional>

#include "LevelScenarioFixture.h"
#include "ScriptedDriver.h"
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
#include "game/truck/ScriptedTruckInput.h"
#include "game/truck/TruckTemplates.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/jobs/UIJobFinish.h"
#include "game/world/RoadGraph.h"

using engine::Vector3;
using Request = game::ScriptedTruckInput::Request;

namespace {

// The job: Pine Dairy Co-op to Silver Gulch Market, the map's shortest
// delivery.
constexpr int kJobIndex = 38;

float Heading(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z);
}

// An angle difference brought into -pi..pi.
float Wrapped(float radians) {
    while (radians > 3.14159265f) radians -= 2 * 3.14159265f;
    while (radians < -3.14159265f) radians += 2 * 3.14159265f;
    return radians;
}

}  // namespace

class JobLoop : public LevelScenario {
  protected:
    // The map's job as the jobs screen's acceptance writes it, for the player's
    // own rig.
    game::MapJob Accept(int index) {
        game::SaveEscenario jobs;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("USA-WEST_Jobs");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), jobs, "USA-WEST");
        engine::AssetLoader::Release(handle);
        EXPECT_GT(jobs.availableJobs.size(), size_t(index));
        const game::MapJob offer = jobs.availableJobs.at(size_t(index));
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
                const float error = Wrapped(Heading(*trailer->transform()) - lineHeading);
                const float articulation = Vector3::SignedAngle(
                    Truck()->transform()->forward(), trailer->transform()->forward(), Vector3::up());
                const float wantedArticulation = std::clamp(-2.0f * (error - wanted) * 57.3f, -12.0f, 12.0f);
                input->held.steerInput = std::clamp(-0.2f * (articulation - wantedArticulation), -1.0f, 1.0f);
            } else {
                // The truck alone backs like a car: steer its rear towards the line.
                const Vector3 at = Map(Truck()->transform()->position());
                const float offset = Vector3::Dot(at - mapLine, across);
                const float error = Wrapped(Heading(*Truck()->transform()) - lineHeading);
                input->held.steerInput = std::clamp(1.5f * error - 0.15f * offset, -1.0f, 1.0f);
            }
            engine::PlayerLoop::RunFrame(kDt);
        }
        return done();
    }

    // Drives the path of map points to its end and stops there.
    bool Drive(const std::vector<Vector3>& mapPoints, float limit,
               const std::function<bool()>& stopWhen = {}) {
        input->Press(Request::GearUp);
        Frames(2);
        ScriptedDriver driver(*Truck(), input, [this](const Vector3& p) { return World(p); });
        // Yards and bays at walking pace.
        driver.slowFor = 40.0f;
        driver.finalKmh = 4.0f;
        driver.SetPath(mapPoints);
        for (int i = 0; i < int(limit / kDt); ++i) {
            if (stopWhen && stopWhen()) break;
            if (driver.Arrived()) break;
            driver.Step();
            engine::PlayerLoop::RunFrame(kDt);
        }
        const bool ended = (stopWhen && stopWhen()) || driver.Remaining() < 3.0f;
        StopRig();
        return ended;
    }

    // Points along a bay: `back` m out from its head, `share` of the way across to its yard's gate.
    static Vector3 BayPoint(const Vector3& head, float headingDegrees, const Vector3& gate, float back,
                            float share) {
        const float out = headingDegrees * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        const Vector3 across(outward.z, 0, -outward.x);
        return head + outward * back + across * (Vector3::Dot(gate - head, across) * share);
    }

    // Out of the loading bay to its yard's gate, the road route to the client's gate, then over to
    // the client's bay and along it until the trailer stands in it.
    std::vector<Vector3> RouteToClient(const game::MapJob& offer) {
        std::vector<Vector3> points;
        const auto* map = game::GameMapManager::Existing();
        const auto* recenter = game::RecenterWorldManager::Existing();
        if (!map || !recenter) return points;
        const Vector3 from = offer.fromCheckpointPos, to = offer.toCheckpointPos;
        const float fromOut = offer.fromCheckpointRot.y, toOut = offer.toCheckpointRot.y;
        for (const auto& [back, share] :
             std::vector<std::pair<float, float>>{{24, 0}, {30, 0.2f}, {35, 0.65f}, {39, 1}})
            points.push_back(BayPoint(from, fromOut, offer.fromGPSPos, back, share));
        const std::vector<game::RoutePoint> road =
            map->roadGraph.DriveRoute(World(offer.fromGPSPos), World(offer.toGPSPos));
        if (road.empty()) return {};
        for (const game::RoutePoint& p : road) points.push_back(p.position + recenter->virtualTruckPosition);
        for (const auto& [back, share] : std::vector<std::pair<float, float>>{
                 {42, 1}, {38, 0.75f}, {33, 0.3f}, {28, 0.05f}, {24, 0}, {-6, 0}})
            points.push_back(BayPoint(to, toOut, offer.toGPSPos, back, share));
        return points;
    }

    std::string FaderText() const {
        const game::FadeInOutManager* fader = game::FadeInOutManager::Existing();
        return fader && fader->mainText && fader->mainTextGo && fader->mainTextGo->activeInHierarchy()
                   ? fader->mainText->text()
                   : "";
    }

    std::shared_ptr<game::ScriptedTruckInput> input;
};

TEST_F(JobLoop, DeliversACargoFromTheLoadingBayToTheClientAndIsPaid) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    const game::MapJob offer = Accept(kJobIndex);
    ASSERT_EQ(offer.fromCompany, "Pine Dairy Co-op");
    // The player left the empty trailer in the loading yard, nose out, its
    // kingpin 29 m out from the bay's head, and the truck 5 m ahead of it.
    const Vector3 bay = offer.fromCheckpointPos;                         // the bay's head, by the dock
    const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;  // heading out of the bay
    const Vector3 outward(std::sin(out), 0, std::cos(out));
    const engine::Quaternion facingOut = engine::Quaternion::Euler(0, offer.fromCheckpointRot.y, 0);
    const Vector3 kingpin = bay + outward * 32.0f;
    job.trailer->shouldSpawnFromHome = false;
    job.trailer->loadHooked = false;
    job.trailer->mapPosition->position = kingpin + Vector3(0, 0.3f, 0);
    job.trailer->mapPosition->rotation = facingOut;
    job.truck->shouldSpawnFromHome = false;
    job.truck->mapPosition->position =
        kingpin + outward * (PlateBehindFrontAxle() + 4.0f) + Vector3(0, 1.0f, 0);
    job.truck->mapPosition->rotation = facingOut;
    player->profile->money = 1000;
    player->profile->xp = 950;
    const game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_TRUE(options && options->Licenses.size() >= 2);
    // The map's scale wears the parts as a long drive would; this delivery is about the job, so the
    // gearbox and its oil last (the gearbox would otherwise jump out of gear on the way).
    auto* tuning = game::ResourcesManager::Options();
    struct Restore {
        game::GameOptions* o;
        float box, oil;
        ~Restore() { o->gearBoxUL = box, o->gearBoxOilUL = oil; }
    } restore{tuning, tuning->gearBoxUL, tuning->gearBoxOilUL};
    tuning->gearBoxUL = tuning->gearBoxOilUL = 1.0e12f;
    player->profile->license = options->Licenses[0].get();
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(2.0f);

    game::LevelManager* level = game::LevelManager::Existing();
    ASSERT_TRUE(level->loadZone && level->unloadZone);
    auto* loading = level->loadZone->GetComponent<game::InteractableZoneParkCarga>();
    auto* unloading = level->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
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
        << loading->parkingPercent;
    ASSERT_TRUE(StopRig());
    EXPECT_EQ(loading->parkingPercent, 100);
    for (int i = 0; i < game::InteractableZonePark::kMarkers; ++i) EXPECT_TRUE(loading->PostLit(i)) << i;
    EXPECT_NE(game::LiveMessageManager::Instance()->ShownText().find("Excellent park"), std::string::npos)
        << game::LiveMessageManager::Instance()->ShownText();
    const int savedMoney = player->profile->money;

    // Engine off: the load behind the fader, its texts at their times.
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
    EXPECT_TRUE(loading->isDisableTrigger) << "the cargo is aboard";
    EXPECT_FALSE(unloading->isDisableTrigger) << "the client's bay waits";
    EXPECT_EQ(player->profile->money, savedMoney);

    // To the client.
    ASSERT_TRUE(StartEngine());
    const std::vector<Vector3> route = RouteToClient(offer);
    ASSERT_FALSE(route.empty());
    ASSERT_TRUE(Drive(route, 240.0f, [&] { return unloading->isFullParked; }))
        << Map(Truck()->transform()->position()).x;
    ASSERT_TRUE(StopRig());
    EXPECT_TRUE(unloading->isFullParked) << unloading->parkingPercent;
    {
        // Nose first into the client's bay, short of its dock.
        const float out = offer.toCheckpointRot.y * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        EXPECT_GT(Vector3::Dot(Map(Truck()->transform()->position()) - offer.toCheckpointPos, outward),
                  -1.5f);
    }
    ASSERT_TRUE(StopEngine());

    // The unload and the end-of-job screen.
    game::UIJobFinish* screen = game::UIJobFinish::Existing();
    ASSERT_TRUE(Until(
        [&] {
            screen = game::UIJobFinish::Existing();
            return screen && screen->root && screen->root->activeSelf();
        },
        5.0f));
    const int paid = screen->settlement.results.totalMoney;
    EXPECT_GE(paid, 1850);
    EXPECT_EQ(player->profile->money, 1000 + paid) << "paid before the screen shows";
    EXPECT_FALSE(player->profile->currentJob->acceptedJob);
    ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(screen->totalValue->text(), "$" + game::UIMoney::Grouped(paid))
        << "the total shown is the total paid";
    screen->OnClickReward();
    ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
    EXPECT_TRUE(screen->nextLicenseReached) << "950 + the job passes 1000";
    EXPECT_EQ(player->profile->license.get(), options->Licenses[1].get());
    screen->btnAccept->onClick.Invoke();
    Seconds(2.0f);
    EXPECT_TRUE(unloading->isDisableTrigger);
    EXPECT_TRUE(loading->isDisableTrigger);

    // The profile on disk holds the money.
    const int money = player->profile->money;
    const int xp = player->profile->xp;
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    player->LoadProfile();
    const game::PlayerProfile& stored = *player->profile;
    EXPECT_EQ(stored.money, money);
    EXPECT_EQ(stored.money, 1000 + paid);
    EXPECT_EQ(stored.xp, xp);
    EXPECT_FALSE(stored.currentJob && stored.currentJob->acceptedJob);
}
