// The toll plaza, a side-road crossing and the big station's car park of the shipped USA-WEST as
// the player meets them: traffic lifts the arms and passes, the player's own truck pays once a pass
// with its discount, a lent truck pays nothing, the side road yields to traffic on the through road,
// and cars park in the bays and are gone again once the player has left.

#include <algorithm>
#include <set>

#include "LevelScenarioFixture.h"
#include "engine/math/Random.h"
#include "game/core/QRN2Manager.h"
#include "game/core/Settings.h"
#include "game/data/GameOptions.h"
#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/PeajeController.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/world/WaypointGame.h"

namespace {

using engine::Vector3;

class TollParkingScenario : public LevelScenario {
  protected:
    bool Start(bool owned, int traffic) {
        ChooseRig("USA-WEST", kTractor, "", owned);
        game::Settings::Instance()->gameplay.maxTraffic = traffic;
        return StartLevel() && returnedWith.empty();
    }
    static game::TrafficManager2* Traffic() { return game::TrafficManager2::Existing(); }
    static engine::Transform* Truck() {
        const auto* level = game::LevelManager::Existing();
        return level && level->currentVehicleGo ? level->currentVehicleGo->transform() : nullptr;
    }
    static engine::Rigidbody* TruckBody() {
        const auto* level = game::LevelManager::Existing();
        return level && level->currentVehicle ? level->currentVehicle->rb.get() : nullptr;
    }
    // Puts the truck `back` metres before `at` facing `along`, at rest, and lets the world stream.
    static void PutTruck(const Vector3& at, const Vector3& along, float back) {
        engine::Transform* truck = Truck();
        engine::Rigidbody* body = TruckBody();
        truck->SetPosition(at - along * back + Vector3(0, 1.0f, 0));
        truck->SetRotation(engine::Quaternion::LookRotation(along));
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        Seconds(3.0f);
    }
    // Rolls the truck along its lane at 8 m/s through the booth and 40 m beyond it.
    static void DriveThrough(const game::PeajeController& booth) {
        const Vector3 along = booth.transform()->forward();
        PutTruck(booth.transform()->position(), along, 30.0f);
        // Measured from the booth each frame: the floating origin may shift the world meanwhile.
        Until(
            [&] {
                // A standing truck rests its body; rolling on wakes it as the throttle would.
                if (TruckBody()->isKinematic()) game::LevelManager::Existing()->currentVehicle->ActivatePhysics(true);
                TruckBody()->SetVelocity(along * 8.0f + Vector3(0, TruckBody()->velocity().y, 0));
                return Vector3::Dot(Truck()->position() - booth.transform()->position(), along) > 40.0f;
            },
            20.0f);
        TruckBody()->SetVelocity(Vector3::zero());
        Seconds(1.5f);  // the arm comes down behind the truck
    }
    static const game::GameOptions& Options() { return *game::QRN2Manager::Instance()->globalSettings; }
    game::PeajeController* Booth() {
        game::TrafficManager2* traffic = Traffic();
        return traffic && !traffic->tollBooths().empty() ? traffic->tollBooths().front().get() : nullptr;
    }
};

TEST_F(TollParkingScenario, TheOwnTruckPaysOnceAPassWithItsDiscountAndTheHudShowsIt) {
    ASSERT_TRUE(Start(/*owned=*/true, 0));
    ASSERT_EQ(Traffic()->tollBooths().size(), 4u) << "a booth for each lane of the plaza";
    game::PeajeController* booth = Booth();
    const int toll = Options().peaje, pct = Options().menuTollBonus;
    ASSERT_GT(toll, 0);
    // What the HUD's line says as each charge comes in (its handler runs first).
    std::vector<std::string> shown;
    engine::EventHandle h = game::PeajeController::onTollCharged += [&](const game::PeajeController::TollCharge&) {
        shown.push_back(game::LiveMessageManager::Instance()->ShownText());
    };
    player->profile->money = 1000;
    player->profile->bonus->discountPeaje = false;
    DriveThrough(*booth);
    EXPECT_EQ(player->profile->money, 1000 - toll) << "one pass, one toll";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), "Toll paid.\n$" + std::to_string(toll));
    player->profile->bonus->discountPeaje = true;
    DriveThrough(*booth);
    const int discounted = toll - toll * pct / 100;
    EXPECT_EQ(player->profile->money, 1000 - toll - discounted);
    EXPECT_FALSE(player->profile->bonus->discountPeaje) << "the discount is used up";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "Toll paid.\n$" + std::to_string(discounted));
    DriveThrough(*booth);
    EXPECT_EQ(player->profile->money, 1000 - 2 * toll - discounted) << "the next pass pays in full";
    game::PeajeController::onTollCharged -= h;
    EXPECT_EQ(shown.size(), 3u) << "one message a pass";
}

TEST_F(TollParkingScenario, ALentTruckPaysNothingAndKeepsTheDiscount) {
    ASSERT_TRUE(Start(/*owned=*/false, 0));
    game::PeajeController* booth = Booth();
    ASSERT_NE(booth, nullptr);
    player->profile->money = 1000;
    player->profile->bonus->discountPeaje = true;
    std::vector<std::string> shown;
    engine::EventHandle h = game::PeajeController::onTollCharged += [&](const game::PeajeController::TollCharge&) {
        shown.push_back(game::LiveMessageManager::Instance()->ShownText());
    };
    DriveThrough(*booth);
    DriveThrough(*booth);
    game::PeajeController::onTollCharged -= h;
    EXPECT_EQ(player->profile->money, 1000) << "the company pays at every pass";
    EXPECT_TRUE(player->profile->bonus->discountPeaje) << "kept for the player's own truck";
    ASSERT_EQ(shown.size(), 2u);
    for (const std::string& text : shown) EXPECT_EQ(text, "Toll paid by the company.") << "no amount: nothing was taken";
}

TEST_F(TollParkingScenario, TrafficLiftsTheArmsAndPassesTheToll) {
    ASSERT_TRUE(Start(/*owned=*/true, game::TrafficManager2::kMaxTrafficLimit));
    game::TrafficManager2* traffic = Traffic();
    ASSERT_EQ(traffic->tollBooths().size(), 4u);
    // The player waits on the hard shoulder 120 m before the plaza.
    game::PeajeController* booth = Booth();
    const Vector3 along = booth->transform()->forward();
    const Vector3 right(along.z, 0, -along.x);
    PutTruck(booth->transform()->position() + right * 12.0f, along, 120.0f);
    // Spawn around the plaza as at the level's start.
    traffic->spawnMinDistance = 60;
    traffic->spawnMaxDistance = 500;
    const int money = player->profile->money;
    std::set<game::PeajeController*> lifted, lowered;
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& b : traffic->tollBooths()) {
                if (b->ArmRoll() == game::PeajeController::kArmUp) lifted.insert(b.get());
                if (lifted.count(b.get()) && b->ArmRoll() == 0.0f && b->readyToCollect) lowered.insert(b.get());
            }
            return !lowered.empty();
        },
        240.0f))
        << "no vehicle passed the toll";
    EXPECT_EQ(player->profile->money, money) << "traffic is never charged to the player";
}

// Cars on the big station's car park entry each take a free bay of their own and stand there until
// the player has driven off and they go back to the pool, which leaves the car park free.
TEST_F(TollParkingScenario, CarsParkInTheStationBaysAndAreGoneOnceThePlayerLeaves) {
    for (int seed : {3, 11}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        ASSERT_TRUE(Start(/*owned=*/true, 12));
        game::TrafficManager2* traffic = Traffic();
        // The big stations' car parks (the one nearest the truck is watched), and every station's
        // slot before the shop a car park of one bay.
        game::ParkingControllerGame* lot = nullptr;
        int slots = 0;
        auto away = [&](const game::ParkingControllerGame* area) {
            return Vector3::Distance(area->transform()->position(), Truck()->position());
        };
        for (const auto& area : traffic->parkingAreas()) {
            if (area->routesToParking.size() == 4u) {
                if (!lot || away(area.get()) < away(lot)) lot = area.get();
            } else {
                EXPECT_EQ(area->routesToParking.size(), 1u);
                EXPECT_EQ(area->maxAutoQty, 1);
                ++slots;
            }
        }
        ASSERT_NE(lot, nullptr) << "the big station's car park";
        EXPECT_GT(slots, 0);
        EXPECT_EQ(lot->maxAutoQty, 4);
        ASSERT_EQ(lot->accessWp.size(), 1u);
        game::WaypointGame* entry = lot->accessWp.front().get();
        // The player waits on the verge west of the pumps, out of every lane (the car park's group
        // stands in the site's own frame).
        engine::Transform* site = lot->transform();
        engine::Transform* bayNode = lot->routesToParking.front().waypoints.back()->transform();
        const Vector3 home = Truck()->position() - bayNode->position();  // the world may shift meanwhile
        const Vector3 north = site->TransformDirection(Vector3(0, 0, 1));
        PutTruck(site->TransformPoint(Vector3(-22, 0, -2)), north, 0.0f);
        ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 12; }, 30.0f));
        // Cars placed on the car park's entry one after another, as the traffic manager places
        // them on a node of a parking area; from there each chooses a free bay.
        std::set<int> sent, parked;
        int tries = 0;
        for (game::IAVehicle* car : std::vector<game::IAVehicle*>(traffic->runningVehicles())) {
            if (car->vehicleType != game::IAVehicle::VehicleType::Auto || tries >= 4) continue;
            // A car of the traffic may have turned in by itself meanwhile and taken a bay.
            if (lot->isAutoCapacityFull) break;
            ++tries;
            const Vector3 at = entry->transform()->position();
            Vector3 in = entry->connectedWaypoints.front()->transform()->position() - at;
            in.y = 0;
            car->transform()->SetPosition(at + Vector3(0, 0.4f, 0));
            car->transform()->SetRotation(engine::Quaternion::LookRotation(in.normalized()));
            car->CancelChargeFuel();
            car->CancelParking();
            car->curWaypoint = entry;
            car->Restart();
            lot->ResgistrarIngresoDeVehiculo(car, false);
            sent.insert(car->id);
            EXPECT_FALSE(lot->idVehicleEntering.empty()) << "on its way in, nobody spawns in the car park";
            Until([&] { return car->parking || car->hasMissedTrack; }, 40.0f);
            if (car->parking && car->curWaypoint && car->curWaypoint->parkingController.get() == lot)
                parked.insert(car->id);
            else
                ADD_FAILURE() << "car " << car->id << " did not park: " << car->fail;
        }
        std::printf("seed %d: %zu cars into the car park, %zu parked\n", seed, sent.size(), parked.size());
        EXPECT_EQ(parked, sent) << "every car found a bay of its own";
        // Each parked car holds its own bay and the car park counts it, beside any that turned in by
        // itself; nobody is left on the way in.
        std::set<int> holders;
        for (const auto& route : lot->routesToParking)
            if (route.waypoints.back()->isOccupied) holders.insert(route.waypoints.back()->occupiedByID);
        EXPECT_TRUE(std::includes(holders.begin(), holders.end(), parked.begin(), parked.end()));
        EXPECT_EQ(std::set<int>(lot->autoIdInsideParking.begin(), lot->autoIdInsideParking.end()), holders);
        EXPECT_FALSE(parked.empty());
        EXPECT_TRUE(lot->isAutoCapacityFull) << "four cars fill the four bays";
        for (int id : parked)
            EXPECT_EQ(std::count(lot->idVehicleEntering.begin(), lot->idVehicleEntering.end(), id), 0)
                << "arrived, no longer on its way in";
        Seconds(5.0f);
        for (int id : parked) EXPECT_TRUE(traffic->allVehicles[std::size_t(id)]->parking) << "still in its bay";
        // The player drives off home: the cars go back to the pool, and when the player comes
        // back the car park is free again (it was streamed out meanwhile).
        std::set<int> returned;
        engine::EventHandle back = game::TrafficManager2::onIACarRespawn += [&](int id) { returned.insert(id); };
        PutTruck(bayNode->position() + home, north, 0.0f);
        traffic->FirstIAMapPopulationOver();
        const bool allBack = Until(
            [&] { return std::includes(returned.begin(), returned.end(), parked.begin(), parked.end()); }, 30.0f);
        game::TrafficManager2::onIACarRespawn -= back;
        ASSERT_TRUE(allBack) << "the parked cars go back to the pool";
        PutTruck(site->TransformPoint(Vector3(-22, 0, -2)), north, 0.0f);
        EXPECT_TRUE(lot->autoIdInsideParking.empty());
        EXPECT_TRUE(lot->idVehicleEntering.empty()) << "nothing keeps the car park closed to spawning";
        EXPECT_FALSE(lot->isAutoCapacityFull);
        for (const auto& route : lot->routesToParking)
            for (const auto& w : route.waypoints) EXPECT_FALSE(w->isOccupied);
        if (seed != 11) {
            engine::SceneManager::LoadScene("Menu");
            Frames(3);
        }
    }
}

// The side road of a crossing outside the towns yields to traffic on the through road: a car on
// the through road's approach holds the side road's stop lines down; the player's truck there does
// not, and the car going back to the pool lifts them at once.
TEST_F(TollParkingScenario, ASideRoadYieldsToTrafficOnTheThroughRoad) {
    ASSERT_TRUE(Start(/*owned=*/true, 4));
    game::TrafficManager2* traffic = Traffic();
    ASSERT_FALSE(traffic->crossings().empty()) << "the two-lane crossings outside the towns";
    game::CrossManager* cross = traffic->crossings().front().get();
    ASSERT_FALSE(cross->barrier.empty());
    ASSERT_FALSE(cross->crossDetectors.empty());
    engine::Transform* detector = cross->crossDetectors.front()->transform();
    const Vector3 along = detector->forward();
    // No other traffic: what the first population put near the crossing would hold it too.
    traffic->maxTraffic = 0;
    while (!traffic->runningVehicles().empty()) traffic->StartCorDisableVehicle(traffic->runningVehicles().front());
    // The player's truck stands on the approach first.
    PutTruck(detector->position(), along, 0.0f);
    EXPECT_FALSE(cross->barrierDown()) << "the player's truck is not counted";
    PutTruck(detector->position(), along, -120.0f);  // then well beyond the crossing
    traffic->maxTraffic = 1;
    ASSERT_TRUE(Until([&] { return traffic->runningCount() >= 1; }, 30.0f));
    game::IAVehicle* car = traffic->runningVehicles().front();
    // Put there by hand it is off its own lane: it does not drive, or, lost and out of sight, it
    // would go back to the pool and come in elsewhere.
    car->SetEnabled(false);
    car->transform()->SetPosition(detector->position() + Vector3(0, 0.6f, 0));
    car->transform()->SetRotation(engine::Quaternion::LookRotation(-along));
    car->rb->SetVelocity(Vector3::zero());
    car->rb->WakeUp();  // a body at rest would not enter the detector
    EXPECT_TRUE(Until([&] { return cross->barrierDown(); }, 3.0f))
        << "a car on the through road's approach; " << (car->running() ? "running" : "back in the pool") << " "
        << car->fail << ", detector " << (cross->crossDetectors.front()->gameObject()->activeInHierarchy() ? "on" : "off")
        << ", " << cross->crossDetectors.front()->vehicles.size() << " inside, car "
        << (car->transform()->position() - detector->position()).magnitude() << " m from it, kind " << car->kindName;
    traffic->StartCorDisableVehicle(car);
    EXPECT_FALSE(cross->barrierDown()) << "back in the pool, it no longer holds the side road";
}

}  // namespace
