/*
 * Writes a job into the player's profile, starts the level from it and checks the rig, the
 * streamed parts, the zones and the saved records that result. A test first prepares the records,
 * then calls StartLevel, and only after that reads the level, recentring and map managers, since
 * the rig is placed from those records. Two coordinate systems run through the checks: world
 * positions shift whenever the world is recentred, while map positions stay put, and a world
 * position plus virtualTruckPosition gives the map position. Starts that fail are judged by the
 * messages in returnedWith and by the scene they end in.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include "LevelScenarioFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Screen.h"
#include "game/core/VelkorSecurity.h"
#include "game/presentation/TrailerLights.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/TrailerVisibilityManager.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartStatusScheduler.h"

using engine::Vector3;

namespace {

// Distance on the ground plane. Height is left out, so a rig settling on its wheels does not count
// as an error; a test that cares about height checks y on its own.
float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Returns a pointer into the vector of `world`, so the map data must outlive it. The first
// checkpoint with the id wins, and an unknown id gives null, which the caller has to test.
const game::SaveCheckpoint* Checkpoint(const game::SaveEscenario& world, int id) {
    for (const auto& c : world.checkpoints)
        if (c.checkpointId == id) return &c;
    return nullptr;
}

}  // namespace

TEST_F(LevelScenario, UsaWestBuildsThenLoadsTheBorrowedRigAtTheLoadingPlaceAndFadesIn) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    AcceptFirstJob("USA-WEST");
    // Sets a value other than the expected -1 beforehand, so the check after the start passes only
    // if the start itself changed the timeout.
    engine::Screen::SetSleepTimeout(30);
    // An empty returnedWith means no message came back, which is reported as a timeout. It is
    // tested first because front() on an empty vector is undefined.
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << "the screen never dims while the player drives";

    // The loading screen's bar in order, to full, before the world exists.
    const std::vector<float> expected{0.1f, 0.2f,  0.3f, 0.4f,  0.5f, 0.6f,
                                      0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f};
    // The sizes must match before the loop, which would otherwise index past the end of `progress`
    // after a start that reported fewer steps.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
    // The hub before the world, the world once, then the truck, the trailer and the managers in order,
    // then ready once.
    std::vector<std::string> order{"UIManager", "world", "truck", "trailer"};
    // The managers' names come from the level's own kInitOrder, so this compares the declared
    // order with the order that really ran. The whole log is compared, so an extra or repeated
    // entry fails as well.
    order.insert(order.end(), game::LevelManager::kInitOrder.begin(), game::LevelManager::kInitOrder.end());
    order.push_back("ready");
    EXPECT_EQ(log, order);
    Seconds(3);
    EXPECT_GT(game::LevelManager::Existing()->currentVehicle->chasis.wheelsGrounded, 2)
        << "the truck stands on the road";
    // Counted again after three seconds of play: the comparison above would miss a second "ready"
    // or a second world that arrives late.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "world"), 1);

    // A borrowed rig of an accepted job waits at the loading place: the trailer on it, the truck
    // 5 m to its right, both turned away from the dock.
    const game::SaveEscenario world = ReadWorld("USA-WEST");
    const game::CurrentJobSaveData& job = *player->profile->currentJob;
    const game::SaveCheckpoint* from = Checkpoint(world, job.fromCPid);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(job.fromCheckpointPos, from->pos) << "the job's loading place comes from the map";
    auto* recenter = game::RecenterWorldManager::Existing();
    auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(recenter && level && level->currentVehicle && level->currentTrailer);
    // The truck's place is measured along the checkpoint's own right-hand side, not along a map
    // axis. With no rotation that is 5 m along x; a turned dock turns the offset with it.
    const Vector3 right = engine::Quaternion::Euler(from->eulerRot) * Vector3::right();
    EXPECT_LT(Horizontal(recenter->TruckMapPosition(), from->pos + right * 5.0f), 1.0f);
    EXPECT_LT(Horizontal(recenter->GetTrailerVirtualPositionForSave(), from->pos), 1.0f);
    const float yaw = level->currentVehicle->transform()->eulerAngles().y;
    // fmod keeps the sign of its first argument, so 720 is added to make the difference positive.
    // A truck at 10 degrees and a dock at 190 give -180, then 540, then 180: turned away from the
    // dock.
    EXPECT_NEAR(std::fmod(yaw - from->eulerRot.y + 720.0f, 360.0f), 180.0f, 3.0f);
    // The forced recentre of the start put the truck at the origin.
    EXPECT_LT(Horizontal(level->currentVehicle->transform()->position(), Vector3::zero()), 1.0f);
    ASSERT_TRUE(level->loadZone && level->unloadZone);
    // The zone's transform is a world position and the checkpoint a map position, so the
    // recentring offset is added before the two are compared.
    EXPECT_LT(
        Horizontal(level->loadZone->transform()->position() + recenter->virtualTruckPosition, from->pos),
        0.01f)
        << "the zones move with the world";
    EXPECT_EQ(SceneName(), "Level");
    // The level keeps an eye on the trailer: next to the camera it stays drawn.
    auto* visibility = level->gameObject()->GetComponent<game::TrailerVisibilityManager>();
    ASSERT_NE(visibility, nullptr);
    EXPECT_FALSE(visibility->isCulled());
    EXPECT_NE(game::MapViewer::Existing(), nullptr) << "the map viewer is made with the level";
}

TEST_F(LevelScenario, PartsStreamByDistanceAndTheWorldRecentresUnderADrivingRig) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    auto* recenter = game::RecenterWorldManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer);
    const game::GameMapManager* map = game::GameMapManager::Existing();
    ASSERT_TRUE(map && map->truckHome);
    // truckHome has moved with the world, so its position needs the offset to be compared with the
    // truck's map position.
    EXPECT_LT(
        Horizontal(recenter->TruckMapPosition(), map->truckHome->position() + recenter->virtualTruckPosition),
        1.5f)
        << "an owned truck starts at home";

    // Streaming: the far parts are off and the near ones on, by their own distances.
    int near = 0, far = 0;
    for (const auto& ref : game::MapPartStatusScheduler::All) {
        const game::MapPartStatus* part = ref.get();
        // The scheduler's list can hold references whose part is gone; these are passed over.
        if (!part) continue;
        const float d = Vector3::Distance(part->transform()->position(), truck->transform()->position());
        // The part's type chooses which of its two ranges applies, and each part carries its own
        // values for both.
        const float threshold = game::MapPartStatus::UsesNoTrafficDistance(part->type)
                                    ? part->distanceToCheckNoTrafficParts
                                    : part->distanceToCheckTrafficParts;
        // Leaves out a band of 30 m on either side of the switching distance. With a threshold of
        // 540 m, parts at 520 m and 560 m are skipped, while one at 500 m must be on and one at
        // 580 m off.
        if (std::fabs(d - threshold) < 30) continue;  // may be between checks
        EXPECT_EQ(part->isActive, d <= threshold) << part->gameObject()->name() << " at " << d;
        (d <= threshold ? near : far)++;
        // A part's state has to reach its child objects, since a flag that changed alone would
        // leave them as they were. Empty child slots are skipped.
        for (const auto& child : part->hijos)
            if (child) {
                EXPECT_EQ(child->gameObject()->activeSelf(), part->isActive);
            }
    }
    // Without these minimums the loop could pass having compared nothing, or only parts on one
    // side of their threshold.
    EXPECT_GT(near, 10);
    EXPECT_GT(far, 10);

    // One shipped road part just beyond its distance goes dark within its interval, and lights up
    // again just inside it.
    game::MapPartStatus* road = nullptr;
    // Takes the first road that is on and has children. It must be on for the first step below to
    // show a change, and the children are needed because hijos.front() is read there.
    for (const auto& ref : game::MapPartStatusScheduler::All)
        if (ref && ref->type == game::MapPartType::Road && ref->isActive && !ref->hijos.empty()) {
            road = ref.get();
            break;
        }
    ASSERT_NE(road, nullptr);
    const float threshold = road->distanceToCheckTrafficParts;
    EXPECT_GT(threshold, 535.0f) << "a road is judged by the traffic range and its own size";
    const Vector3 home = road->transform()->position();
    // The far step comes first because the road starts out on: each step must then flip the state.
    // With a threshold of 540 m the road goes off at 542 m and on again at 538 m.
    for (const auto& [distance, on] :
         {std::pair{threshold + 2.0f, false}, std::pair{threshold - 2.0f, true}}) {
        SCOPED_TRACE(distance);
        // The offset lies along z alone, so its length is the full distance between part and
        // truck, with no height difference added.
        road->transform()->SetPosition(truck->transform()->position() + Vector3(0, 0, distance));
        Seconds(3);
        EXPECT_EQ(road->isActive, on);
        EXPECT_EQ(road->hijos.front()->gameObject()->activeSelf(), on);
    }
    // `home` is a world position, so the road goes back before the recentre below shifts the
    // world; afterwards the same numbers would mean another place on the map.
    road->transform()->SetPosition(home);

    // The world moves back under the rig once it stands 700 m or more from the origin: the rig is
    // carried 720 m along the map, then left to the periodic check.
    const Vector3 rigOffset = trailer->transform()->position() - truck->transform()->position();
    // Both bodies move by the same vector, which leaves the trailer's offset from the truck as it
    // was recorded.
    for (engine::Transform* t : {truck->transform(), trailer->transform()})
        t->SetPosition(t->position() + Vector3(720, 0, 0));
    Frames(1);
    const Vector3 mapBefore = recenter->TruckMapPosition();
    bool recentred = false;
    // The handler writes to a local variable through a reference and the event is static, so it
    // has to be removed before the test returns. That is why the wait below is an EXPECT: an
    // ASSERT would return early and skip the removal.
    engine::EventHandle h = game::RecenterWorldManager::onRecenterEnd +=
        [&](const std::string&) { recentred = true; };
    EXPECT_TRUE(Until([&] { return recentred; }, 15.0f)) << "no periodic recentre";
    game::RecenterWorldManager::onRecenterEnd -= h;
    EXPECT_LT(Horizontal(truck->transform()->position(), Vector3::zero()), 0.5f);
    EXPECT_LT((trailer->transform()->position() - truck->transform()->position() - rigOffset).magnitude(),
              0.5f)
        << "the trailer stays behind the truck";
    level->UpdateProfileTruckAndTrailerData();
    // The recentre changes the truck's world position by about 720 m, but its offset changes by
    // the opposite amount, so the sum, the map position, must stay the same.
    EXPECT_LT(Horizontal(recenter->TruckMapPosition(), mapBefore), 0.5f);
    EXPECT_LT(Horizontal(player->profile->currentJob->truck->mapPosition->position, mapBefore), 0.5f)
        << "the saved map position is where the truck stands on the map";
}

TEST_F(LevelScenario, ATruckThatFallsBelowTheMapIsBroughtBackHome) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    const game::GameMapManager* map = game::GameMapManager::Existing();
    ASSERT_TRUE(truck && map->truckHome);
    // Far off to the side as well as below the map, so that merely lifting the truck back to
    // ground height cannot pass for bringing it home.
    truck->transform()->SetPosition(Vector3(4000, -150, 4000));
    truck->rb->SetVelocity(Vector3(0, -10, 0));
    EXPECT_TRUE(Until(
        [&] {
            // Both conditions are needed: the flag is also false before the reset begins, and the
            // truck can already be at home while the reset is still running.
            return Horizontal(truck->transform()->position(), map->truckHome->position()) < 2.0f &&
                   !level->resetingTruckPosition;
        },
        15.0f));
    // The wait above ignores height, so this shows that the truck is no longer down where it fell.
    EXPECT_GT(truck->transform()->position().y, -100.0f);
}

// After the start's recentre the job's map positions are not world positions: a coupled trailer
// brought back with its fallen truck stands at the loading zone, on the ground.
TEST_F(LevelScenario, ACoupledTrailerThatFellWithItsTruckIsLeftAtTheLoadingZone) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    const std::optional<game::SaveCheckpoint> from = TakeLoadingPlace(job, "USA-WEST");
    ASSERT_TRUE(from);
    // The parked positions go into the job's records, so this must come before StartLevel, which
    // places the rig from them.
    ParkCoupledRig(job, *from, kTractor);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer && level->loadZone);
    trailer->HookTrailer(*truck);
    ASSERT_TRUE(Until([&] { return truck->chasis.trailer.get() == trailer; }, 5.0f)) << "the rig is coupled";
    const Vector3 zone = level->loadZone->transform()->position();
    // A precondition for the test: if the world had not moved, the zone's map and world positions
    // would coincide, and a trailer put at the wrong one of the two would go unnoticed.
    ASSERT_GT(Horizontal(zone, from->pos), 100.0f) << "the world was moved at the start";

    for (engine::Transform* t : {truck->transform(), trailer->transform()})
        t->SetPosition(t->position() + Vector3(0, -160, 0));
    // Waits for the reset to begin and then for it to end. Waiting only for the end would succeed
    // at once, before the fall had been noticed.
    ASSERT_TRUE(Until([&] { return level->resetingTruckPosition; }, 5.0f));
    ASSERT_TRUE(Until([&] { return !level->resetingTruckPosition; }, 15.0f));
    // The truck is home, far from the zone; the ground there streams out, and the world moves again.
    Seconds(6);
    EXPECT_EQ(truck->chasis.trailer.get(), nullptr);
    // Read afresh, because the world has moved again and `zone` holds a position from before that.
    const Vector3 zoneNow = level->loadZone->transform()->position();
    EXPECT_LT(Horizontal(trailer->transform()->position(), zoneNow), 2.0f);
    // Height is checked apart from the horizontal distance: a trailer that dropped when the ground
    // streamed out would still be level with the zone on x and z.
    EXPECT_GT(trailer->transform()->position().y, zoneNow.y - 1.0f) << "it stands where its ground was";
    EXPECT_LT(Horizontal(truck->transform()->position(), game::GameMapManager::Existing()->truckHome->position()),
              2.0f)
        << "the truck is home";
}

// Each start the level cannot make ends in the menu with a message, never behind the loading screen.
TEST_F(LevelScenario, StartsThatCannotBeMadeEndInTheMenuWithAMessage) {
    const game::SaveEscenario usa = ReadWorld("USA-WEST");
    // Each broken map is a copy of a working one with a single kind of thing removed or renamed,
    // so a refusal can be traced to that change.
    game::SaveEscenario noHome = usa;
    std::erase_if(noHome.specialPoints, [](const auto& p) { return p.id == "truck_spawn"; });
    game::SaveEscenario noTrailerHome = usa;
    std::erase_if(noTrailerHome.specialPoints, [](const auto& p) { return p.id == "trailer_spawn"; });
    // Every template missing but the homes': nothing is built to stand on.
    game::SaveEscenario partless = usa;
    for (auto& road : partless.rutas) road.gamePrefab = "ruta_de_otra_version";
    for (auto& tile : partless.terrenos) tile.gamePrefab = "terreno_de_otra_version";
    for (auto& city : partless.ciudades) city.id = "ciudad_de_otra_version";
    // The catalogue key is the map's name followed by "_Data": a job whose mapName is "Partless"
    // gets this text. Nothing is registered here for "Nowhere", the missing map among the cases.
    engine::AssetCatalog::RegisterObject(
        "Partless_Data", std::make_shared<engine::TextAsset>("Partless_Data", engine::ToJsonString(partless)));
    // A map of the player's own whose trees and props the game does not have.
    game::SaveEscenario odd = usa;
    for (auto& trees : odd.arboles) trees.gamePrefab = "arboles_de_otra_version";
    for (auto& prop : odd.props) prop.gamePrefab = "prop_de_otra_version";
    // Makes sure the renamed trees and props exceed the share a custom map may lack; below it, the
    // case would not test the refusal it names.
    ASSERT_GT(float(odd.arboles.size() + odd.props.size()),
              game::GameMapManager::kCustomMapMissingShare * float(odd.PartCount()));
    const std::filesystem::path oddFolder = game::CustomMapsFolder::Root() / "Odd Parts";
    // An output stream creates the file but not its folders, so these must exist first.
    std::filesystem::create_directories(oddFolder);
    // Wrapped as a custom map has to be, so that this one is turned down for its templates and not
    // for its seal, unlike the altered map below. The stream is a temporary, closed at the end of
    // the statement, so the file is complete before the level reads it.
    std::ofstream(oddFolder / "OddParts_Data.dat", std::ios::binary)
        << game::VelkorSecurity::Wrap(engine::ToJsonString(odd));
    engine::AssetCatalog::RegisterObject(
        "Unreadable_Data", std::make_shared<engine::TextAsset>("Unreadable_Data", "{ \"rutas\": [ {"));
    engine::AssetCatalog::RegisterObject(
        "Homeless_Data", std::make_shared<engine::TextAsset>("Homeless_Data", engine::ToJsonString(noHome)));
    engine::AssetCatalog::RegisterObject(
        "NoTrailerHome_Data",
        std::make_shared<engine::TextAsset>("NoTrailerHome_Data", engine::ToJsonString(noTrailerHome)));
    // `what` labels a failure, and `choose` spoils one thing in a job that is otherwise fit to
    // start.
    struct Case {
        const char* what;
        std::function<void(game::CurrentJobSaveData&)> choose;
    };
    const Case cases[] = {
        {"a world text that does not parse", [](auto& job) { job.mapName = "Unreadable"; }},
        {"a map without a truck home", [](auto& job) { job.mapName = "Homeless"; }},
        {"a map without a trailer home", [](auto& job) { job.mapName = "NoTrailerHome"; }},
        {"a missing official map", [](auto& job) { job.mapName = "Nowhere"; }},
        {"a custom map folder that does not exist",
         [this](auto& job) {
             job.isOfficialMap = false;
             job.mapFolderPath = (dir / "no-such-map").string();
         }},
        {"a custom map that was altered",
         [this](auto& job) {
             std::filesystem::create_directories(dir / "altered");
             std::ofstream(dir / "altered" / "Altered_Data.dat") << "{\"not\": \"sealed\"}";
             job.isOfficialMap = false;
             job.mapFolderPath = (dir / "altered").string();
         }},
        {"no truck", [](auto& job) { job.truck = std::make_shared<game::TruckSaveData>(); }},
        {"a world of templates the game lacks", [](auto& job) { job.mapName = "Partless"; }},
        {"a custom map naming many templates the game lacks",
         [oddFolder](auto& job) {
             job.isOfficialMap = false;
             job.mapFolderPath = oddFolder.string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins from a newly loaded menu, and the player is fetched again after it, so
        // nothing depends on the objects of the case before.
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        player = game::PlayerManager::Existing();
        ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
        c.choose(*player->profile->currentJob);
        // Emptied so that the count below covers this case's messages alone.
        returnedWith.clear();
        EXPECT_FALSE(StartLevel(30.0f));
        // StartLevel also returns false on a timeout, so the single message is what proves a
        // proper return to the menu. It is an ASSERT because front() needs an element.
        ASSERT_EQ(returnedWith.size(), 1u);
        EXPECT_FALSE(returnedWith.front().empty());
        // Some seconds later the menu must still be the scene, which catches a level load that
        // carries on after the message.
        Seconds(3);
        EXPECT_EQ(SceneName(), "Menu");
    }
}

// What the player set on the rig in the workshop goes into the records at each save of the drive,
// and a colour taken off again stays in the record as the player last chose it.
TEST_F(LevelScenario, TheWriteBackKeepsTheLampColoursSkinsAndTurboSoundOfTheRig) {
    // The coupled rig stands at the first job's loading place: a trailer takes its lamps from the
    // truck that pulls it.
    game::CurrentJobSaveData& chosen = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    const std::optional<game::SaveCheckpoint> from = TakeLoadingPlace(chosen, "USA-WEST");
    ASSERT_TRUE(from);
    ParkCoupledRig(chosen, *from, kTractor);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* level = game::LevelManager::Existing();
    ASSERT_TRUE(level->currentVehicle && level->currentTrailer);
    level->currentTrailer->HookTrailer(*level->currentVehicle);
    ASSERT_TRUE(Until(
        [&] { return level->currentVehicle->chasis.trailer.get() == level->currentTrailer.get(); }, 5.0f))
        << "the rig is coupled";
    Seconds(0.5f);
    engine::GameObject* truck = level->currentVehicleGo.get();
    engine::GameObject* trailer = level->currentTrailerGo.get();
    ASSERT_TRUE(truck && trailer);
    auto* lights = truck->GetComponent<game::VehicleLights>();
    auto* visuals = truck->GetComponent<game::VehicleVisuals>();
    auto* sound = truck->GetComponent<game::VehicleSound>();
    auto* trailerLights = trailer->GetComponent<game::TrailerLights>();
    auto* trailerLooks = trailer->GetComponent<game::TrailerVisuals>();
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(visuals, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(trailerLights, nullptr);
    ASSERT_NE(trailerLooks, nullptr);
    // Finds the first entry of a lamp type and returns a pointer into the component's own list, so
    // that changes made through it act on the rig itself. The cast gives both returns the same
    // type, without which the lambda's return type could not be deduced.
    auto kind = [](std::vector<game::LightMaterials>& list, game::LinkedMaterial type) {
        for (auto& m : list)
            if (m.lightType == type) return &m;
        return static_cast<game::LightMaterials*>(nullptr);
    };
    game::LightMaterials* lo = kind(lights->materials, game::LinkedMaterial::Lo);
    game::LightMaterials* marias = kind(trailerLights->materials, game::LinkedMaterial::TrailerMarias);
    ASSERT_TRUE(lo && marias);
    // Three different colours, so a value written into the wrong record shows up.
    const engine::Color red(1, 0, 0, 1), amber(1, 0.6f, 0, 1), blue(0.1f, 0.2f, 0.9f, 1);
    lo->hasColorMod = true;
    lo->moddedColor = red;
    marias->hasColorMod = true;
    marias->moddedColor = amber;
    visuals->skins.isBodyTinted = true;
    visuals->skins.bodyTintColor = blue;
    sound->InstallPente(true);
    trailerLooks->skins.isBodyModded = true;
    trailerLooks->skins.bodyPath = "skins/stripes";
    // The changes so far exist only on the live components; this call copies them into the
    // profile's records.
    level->UpdateProfileTruckAndTrailerData();

    // A reference, not a copy: the checks after the second write-back read the updated record
    // through it.
    const game::CurrentJobSaveData& job = *player->profile->currentJob;
    ASSERT_TRUE(job.truck->lightsData && job.trailer->lightsData && job.trailer->bodyData);
    EXPECT_TRUE(job.truck->lightsData->loColorHasModded);
    EXPECT_EQ(job.truck->lightsData->loColorModded, red);
    EXPECT_TRUE(job.truck->bodyData->isBodyTinted);
    EXPECT_EQ(job.truck->bodyData->bodyTintColor, blue);
    EXPECT_TRUE(job.truck->engineData->isPenteInstalled);
    EXPECT_TRUE(job.trailer->lightsData->mariasColorHasModded);
    EXPECT_EQ(job.trailer->lightsData->mariasColorModded, amber);
    EXPECT_TRUE(job.trailer->bodyData->isBodyModded);
    EXPECT_EQ(job.trailer->bodyData->bodyPath, "skins/stripes");

    // Takes the colour off as the rig sees it, flag cleared and colour black. The next write-back
    // must neither clear the flag in the record nor replace the red with black.
    lo->hasColorMod = false;
    lo->moddedColor = engine::Color(0, 0, 0, 1);
    level->UpdateProfileTruckAndTrailerData();
    EXPECT_TRUE(job.truck->lightsData->loColorHasModded);
    EXPECT_EQ(job.truck->lightsData->loColorModded, red) << "the last chosen colour stays";
}
