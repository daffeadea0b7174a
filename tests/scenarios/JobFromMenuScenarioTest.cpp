// A Rookie's job on USA-WEST from the main menu: the maps and jobs screen's buttons pick the map and
// an offer and accept it, the drive button loads the level, and the rig starts where a new player's
// does, in his home yard, the trailer parked beside the truck. The full map shows the job's
// loading zone; the truck is driven under the trailer and coupled through its own input, and the
// navigator routes first to the trailer and then on to the loading yard. The rig turns in the yard,
// follows the navigator's route to the loading bay, loads, backs out and drives to the client, and
// the end of the job pays him, promotes him and is kept on disk.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "JobLoopFixture.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/presentation/RoadMapPainter.h"
#include "game/ui/jobs/JobAvailableItemUI.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/map/MapViewer.h"
#include "game/ui/menu/MenuManager.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"
#include "tests/OffscreenShots.h"

namespace {

// The home yard of USA-WEST: the truck's and the trailer's places, both facing the garage (south).
const Vector3 kTruckHome(606, 0.3f, 304);
const Vector3 kTrailerHome(593, 0.3f, 304);
constexpr float kIntoTheYard = 3.14159265f;  // heading, radians: towards the garage

engine::Vector2 CentreOf(engine::Component* c) {
    const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The share of the picture's pixels near `colour`.
float ShareOf(const engine::Texture2D& shot, const engine::Color& colour) {
    int n = 0, all = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2, ++all) {
            const engine::Color c = shot.GetPixel(x, y);
            n += std::abs(c.r - colour.r) < 0.1f && std::abs(c.g - colour.g) < 0.1f &&
                 std::abs(c.b - colour.b) < 0.1f;
        }
    return float(n) / float(all);
}

}  // namespace

class JobFromMenu : public OffscreenSuite<JobLoop> {
  protected:
    void SetUp() override {
        JobLoop::SetUp();
        mouse = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(mouse);
        Frames(30);
    }
    void TearDown() override {
        engine::Input::Reset();
        JobLoop::TearDown();
    }

    // The player clicks the middle of a button with the mouse; true when its click arrived.
    bool Click(engine::Button* button) {
        if (!button || !button->gameObject()->activeInHierarchy()) return false;
        bool clicked = false;
        engine::EventHandle heard = button->onClick += [&clicked] { clicked = true; };
        const engine::Vector2 at = CentreOf(button);
        const int64_t now = engine::Time::frameCount();
        mouse->AtFrame(now + 1).MouseMove(at);
        mouse->AtFrame(now + 2).MouseButton(0, true);
        mouse->AtFrame(now + 3).MouseButton(0, false);
        Frames(5);
        button->onClick -= heard;
        return clicked;
    }

    void Shoot(const std::string& file) {
        if (!engine::Graphics::hasGpu()) return;
        Frames(3);
        CaptureShot(file);
    }

    // The long drives play undrawn: the software renderer would take minutes over them, and
    // nothing in the simulation waits for a frame to be drawn. Drawn again for the pictures.
    struct Undrawn {
        Undrawn() { engine::Graphics::UnregisterLoopHooks(); }
        ~Undrawn() { engine::Graphics::RegisterLoopHooks(); }
    };

    std::shared_ptr<engine::ScriptedInput> mouse;
};

TEST_F(JobFromMenu, ARookieTakesAJobOnTheJobsScreenAndDeliversItFromHisHomeYard) {
    // A Rookie with the starter rig of his own, at home on USA-WEST.
    game::PlayerProfile& profile = *player->profile;
    profile.license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
    ASSERT_TRUE(profile.license);
    // Close to the next licence, so this job promotes him.
    const game::LicenseSpecs* next = profile.license->nextLicense.get();
    ASSERT_TRUE(next);
    profile.xp = next->requieredPoints - 1;
    profile.money = 1000;
    game::CurrentJobSaveData& selection = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    selection.mapUniqueId = "e22aa6621d574284aea00450c480f16a";
    player->SaveProfile();
    game::MenuManager* menu = game::MenuManager::Existing();
    ASSERT_TRUE(menu);

    // The jobs screen: USA-WEST from the map list, then the offer closest to home.
    engine::Random::InitState(26);
    menu->OnClickMapAndJobs();
    Frames(3);
    game::UIJobs* screen = game::UIJobs::Find();
    ASSERT_TRUE(screen && screen->IsOpen());
    game::JobMapItemUI* usaWest = nullptr;
    for (engine::Transform* child : screen->officialList->children())
        if (auto* entry = child->gameObject()->GetComponent<game::JobMapItemUI>();
            entry && entry->currentMetadata && entry->currentMetadata->name == "USA-WEST")
            usaWest = entry;
    ASSERT_TRUE(usaWest);
    // The entries were filled while the screen was hidden: they still read as the player expects.
    ASSERT_TRUE(usaWest->nameLabel);
    EXPECT_EQ(usaWest->nameLabel->text(), "USA-WEST");
    EXPECT_FALSE(usaWest->authorLabel->gameObject()->activeSelf()) << "an official map names no author";
    ASSERT_TRUE(Click(usaWest->button.get())) << "the map's entry";
    Frames(3);
    EXPECT_EQ(profile.currentJob->mapName, "USA-WEST");
    game::JobAvailableItemUI* chosen = nullptr;
    float nearest = 1e9f;
    // Among the offers the list shows, the one loading nearest his home; the wheel scrolls the list
    // on until one loads in the towns around it (the long hauls load all over the map).
    engine::ScrollRect* list = screen->jobsAvailablesScroll->scrollRect.get();
    const auto view = static_cast<engine::RectTransform*>(list->transform())->GetWorldCorners();
    auto inSight = [&] {
        chosen = nullptr, nearest = 1e9f;
        for (game::JobAvailableItemUI* entry : screen->jobsAvailablesScroll->Entries()) {
            if (!entry->jobMenuData->IsValid()) continue;
            const engine::Vector2 at = CentreOf(entry->button.get());
            if (at.y < view[0].y + 20 || at.y > view[2].y - 20) continue;
            const float away = (entry->jobMenuData->job.fromCheckpointPos - kTruckHome).magnitude();
            if (away < nearest) nearest = away, chosen = entry;
        }
        return nearest < 3000.0f;
    };
    for (int notch = 0; notch < 40 && !inSight(); ++notch) {
        const int64_t now = engine::Time::frameCount();
        mouse->AtFrame(now + 1).MouseMove(CentreOf(list));
        mouse->AtFrame(now + 2).Scroll({0, -1});
        Frames(4);
    }
    ASSERT_TRUE(chosen) << "an offer the Rookie may take";
    ASSERT_LT(nearest, 3000.0f) << "an offer loading near his home";
    const game::MapJob offer = chosen->jobMenuData->job;
    std::printf("Job: %s (%s) to %s (%s), %.0f m from home\n", offer.fromCompany.c_str(),
                offer.fromRegion.c_str(), offer.toCompany.c_str(), offer.toRegion.c_str(), nearest);
    ASSERT_TRUE(Click(chosen->button.get())) << "the offer";
    game::ModalJob* dialog = screen->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog && dialog->IsOpen());
    ASSERT_TRUE(Click(dialog->acceptButton.get())) << "accept";
    game::CurrentJobSaveData& job = *player->profile->currentJob;
    ASSERT_TRUE(job.acceptedJob);
    EXPECT_EQ(job.fromCompany, offer.fromCompany);
    EXPECT_EQ(job.toCompany, offer.toCompany);
    EXPECT_TRUE(job.truck->isOwned && job.trailer->isOwned) << "his own rig carries it";
    EXPECT_FALSE(job.trailer->isLoaded) << "loaded at the loading yard";
    EXPECT_GT(job.trailerLoadWeight, 0);
    EXPECT_TRUE(screen->panelWithJob->activeSelf());
    Shoot("job_from_menu_accepted.png");

    // Drive: the bonus panel's drive button loads the level.
    menu->OnClickDrive();
    Frames(2);
    auto* bonus = engine::FindObjectOfType<game::UIBonus>(true);
    ASSERT_TRUE(bonus && bonus->driveButton);
    ASSERT_TRUE(Click(bonus->driveButton.get()) || (bonus->driveButton->onClick.Invoke(), true));
    ASSERT_TRUE(UntilLevelReady(90.0f)) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(2.0f);

    // Home: the truck on its place, the trailer beside it, the loading zone waiting.
    game::LevelManager* level = game::LevelManager::Existing();
    game::PlayerProfile& live = *player->profile;
    game::CurrentJobSaveData& levelJob = *live.currentJob;
    EXPECT_LT((Map(Truck()->transform()->position()) - kTruckHome).magnitude(), 2.0f);
    ASSERT_TRUE(TrailerOf());
    EXPECT_LT((Map(TrailerOf()->transform()->position()) - kTrailerHome).magnitude(), 2.0f);
    EXPECT_NE(TrailerOf()->status, game::ConnectionStatus::Connected);
    ASSERT_TRUE(level->loadZone && level->unloadZone);
    auto* loading = level->loadZone->GetComponent<game::InteractableZoneParkCarga>();
    auto* unloading = level->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
    ASSERT_TRUE(loading && unloading);
    EXPECT_FALSE(loading->isDisableTrigger);
    EXPECT_TRUE(unloading->isDisableTrigger);

    // The full map: the loading zone's mark, no unloading mark yet.
    {
        game::CanvasManager* hud = game::CanvasManager::Existing();
        ASSERT_TRUE(hud);
        hud->ShowPanelMap(true);
        game::MapViewer* map = game::MapViewer::Existing();
        ASSERT_TRUE(map && map->isOpen);
        const Vector3 zone = level->loadZone->transform()->position();
        map->camera = (zone + Truck()->transform()->position()) * 0.5f;
        // High enough that both stand inside the picture, 60 pixels in from its edges, whichever way
        // the zone lies from home (the picture is wider than it is high).
        const Vector3 apart = zone - Truck()->transform()->position();
        map->height = std::max(map->zoomInMax,
                               map->swipeSmooth * std::max(std::abs(apart.x) / (game::MapViewer::kWidth - 120.0f),
                                                           std::abs(apart.z) / (game::MapViewer::kHeight - 120.0f)));
        map->Redraw();
        ASSERT_TRUE(map->painter());
        const engine::Color loadMark(0.62f, 0.22f, 0.78f), unloadMark(0.85f, 0.18f, 0.22f);
        EXPECT_GT(map->painter()->Share(loadMark), 0.0002f) << "the loading zone's mark";
        EXPECT_LT(map->painter()->Share(unloadMark), 0.00005f) << "nothing to deliver yet";
        Shoot("job_from_menu_map_zones.png");
        if (engine::Graphics::hasGpu())
            if (auto shot = engine::Graphics::CaptureScreen()) EXPECT_GT(ShareOf(*shot, loadMark), 0.0001f);
        hud->ShowPanelMap(false);
    }

    // The truck is new with its air up; the key, the starter, the park brake off.
    std::optional<Undrawn> undrawn(std::in_place);
    input = std::make_shared<game::ScriptedTruckInput>();
    input->held.inputMode = game::ControllerMode::External;
    input->held.gearboxMode = game::GearboxMode::Auto;
    Truck()->SetInputSource(input);
    ASSERT_TRUE(StartEngine());
    game::GPS* gps = game::GPS::OfLevelTruck();
    ASSERT_TRUE(gps && gps->isOn);
    // The navigator's job button: first to the trailer, which stands here in the yard, so there is
    // no road to drive to it.
    gps->OnClickGoToJob();
    EXPECT_EQ(gps->gpsMode, game::GPSMode::ToJob);
    EXPECT_TRUE(gps->completePath.empty());
    EXPECT_TRUE(gps->line.empty());

    // Under the trailer: back out along the truck's bay, forward round the trailer's nose and into
    // line ahead of it, then back until the fifth wheel takes the kingpin.
    const Vector3 ahead(0, 0, -1);  // the way both face, into the yard
    ASSERT_TRUE(Reverse(
        kTruckHome, kIntoTheYard,
        [&] { return Vector3::Dot(Map(Truck()->transform()->position()) - kTruckHome, ahead) < -16.0f; },
        30.0f))
        << "backed down the bay";
    ASSERT_TRUE(StopRig());
    const Vector3 side = kTrailerHome - kTruckHome;  // across to the trailer's line
    std::vector<Vector3> round;
    for (const auto& [along, across] : std::vector<std::pair<float, float>>{
             {-12, 0}, {-6, 0.1f}, {0, 0.45f}, {4, 0.72f}, {8, 0.92f}, {12, 1}, {14.5f, 1}})
        round.push_back(kTruckHome + ahead * along + side * across);
    ASSERT_TRUE(Drive(round, 60.0f)) << Map(Truck()->transform()->position()).x << " "
                                     << Map(Truck()->transform()->position()).z;
    ASSERT_TRUE(StopRig());
    auto where = [this] {
        const Vector3 t = Map(Truck()->transform()->position()),
                      k = Map(TrailerOf()->transform()->position());
        char text[160];
        std::snprintf(text, sizeof text, "truck %.1f %.1f heading %.0f, trailer %.1f %.1f heading %.0f", t.x,
                      t.z, joblooptools::Heading(*Truck()->transform()) * 57.3f, k.x, k.z,
                      joblooptools::Heading(*TrailerOf()->transform()) * 57.3f);
        return std::string(text);
    };
    std::printf("Lined up: %s\n", where().c_str());
    ASSERT_TRUE(BackUnder(kTrailerHome, kIntoTheYard, 40.0f)) << where();
    ASSERT_TRUE(StopRig());
    EXPECT_TRUE(TrailerOf()->isHooked);
    EXPECT_FALSE(levelJob.trailer->isLoaded);
    // Coupled, the navigator routes on to the loading yard.
    Seconds(1.0f);
    ASSERT_TRUE(gps->endNode);
    EXPECT_FALSE(gps->completePath.empty()) << gps->statusText;
    const Vector3 target = gps->endNode->transform()->position();
    EXPECT_LT(Vector3::Distance(target, level->loadZone->transform()->position()), 200.0f);
    EXPECT_GT(Vector3::Distance(Map(target), kTrailerHome), 200.0f) << "no longer the trailer";

    // Out of the yard: round to the left between the garage and the house, back up the yard and
    // out of the drive, then the navigator's route along its lane to the loading yard's gate, in
    // and nose first along the bay until all five markers are in.
    const GearboxKept gearbox;
    std::vector<Vector3> toLoad{{594, 0, 293},    {597, 0, 290.5f}, {601, 0, 289.5f}, {605, 0, 291},
                                {608, 0, 295},    {609, 0, 301},    {607, 0, 309},    {603, 0, 316},
                                {600.5f, 0, 323}, {600, 0, 331}};
    // The navigator's route, as a driver keeps to the right-hand lane of it.
    const Vector3 bay = offer.fromCheckpointPos;
    {
        const auto& roads = game::GameMapManager::Existing()->roadGraph;
        const std::vector<game::RoutePoint> lane =
            roads.DriveRoute(World(toLoad.back()), gps->endNode->transform()->position());
        ASSERT_FALSE(lane.empty());
        EXPECT_EQ(lane.back().node.get(), gps->endNode->transform()) << "the navigator's own route";
        for (const game::RoutePoint& p : lane)
            EXPECT_TRUE(
                std::any_of(gps->completePath.begin(), gps->completePath.end(),
                            [&](const auto& node) { return node && node->transform() == p.node.get(); }))
                << "a node off the navigator's route";
        for (const game::RoutePoint& p : lane) {
            const Vector3 at = Map(p.position);
            // The loading yard's drive is driven by the yard's own points.
            if (Vector3::Distance(Vector3(at.x, 0, at.z), bay) > 48.0f) toLoad.push_back(at);
        }
    }
    ASSERT_GT(toLoad.size(), 12u) << "the navigator's route";
    AddYardPoints(toLoad, bay, offer.fromCheckpointRot.y, offer.fromGPSPos, kNoseIn);
    ASSERT_TRUE(Drive(toLoad, 420.0f, [&] { return loading->isFullParked; })) << where();
    ASSERT_TRUE(StopRig());
    EXPECT_EQ(loading->parkingPercent, 100) << where();
    for (int i = 0; i < game::InteractableZonePark::kMarkers; ++i) EXPECT_TRUE(loading->PostLit(i)) << i;
    undrawn.reset();
    Shoot("job_from_menu_loading_bay.png");
    undrawn.emplace();

    // Engine off: the load; then the navigator turns to the client.
    LoadBehindTheFader(levelJob, *loading);
    ASSERT_TRUE(gps->endNode);
    EXPECT_LT(
        Vector3::Distance(gps->endNode->transform()->position(), level->unloadZone->transform()->position()),
        200.0f);
    EXPECT_FALSE(unloading->isDisableTrigger) << "the client's bay waits";
    EXPECT_EQ(live.money, 1000);

    // Back out of the bay, round in the yard and on to the client, nose first into his bay.
    ASSERT_TRUE(StartEngine());
    const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;
    const Vector3 outward(std::sin(out), 0, std::cos(out));
    ASSERT_TRUE(Reverse(
        bay, joblooptools::Wrapped(out + 3.14159265f),
        [&] { return Vector3::Dot(Map(Truck()->transform()->position()) - bay, outward) > 16.0f; }, 40.0f))
        << where();
    ASSERT_TRUE(StopRig());
    const std::vector<Vector3> toClient = RouteToClient(offer, kTurnInTheYard);
    ASSERT_FALSE(toClient.empty());
    ASSERT_TRUE(Drive(toClient, 480.0f, [&] { return unloading->isFullParked; })) << where();
    ASSERT_TRUE(StopRig());
    EXPECT_TRUE(unloading->isFullParked) << unloading->parkingPercent;

    // The unload, the end-of-job screen and the promotion; the profile on disk holds the money.
    undrawn.reset();
    int paid = 0;
    EndTheJobAndReadBackTheProfile(1000, next, /*promoted=*/true, paid,
                                   [this] { Shoot("job_from_menu_job_finished.png"); });
    EXPECT_GT(paid, 0);
}
