// The toll plaza and the big station's car park of the shipped USA-WEST as the player meets them:
// traffic lifts the arms and passes, the player's own truck pays once a pass with its discount, a
// lent truck pays nothing, and cars park in the bays and are gone again once the player has left.

#include <set>

#include "LevelScenarioFixture.h"
#include "engine/math/Random.h"
#include "game/core/QRN2Manager.h"
#include "game/core/Settings.h"
#include "game/data/GameOptions.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/ParkingControllerGame.h"
#include "game/traffic/PeajeController.h"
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
        const Vector3 end = booth.transform()->position() + along * 40.0f;
        Until(
            [&] {
                TruckBody()->SetVelocity(along * 8.0f + Vector3(0, TruckBody()->velocity().y, 0));
                return Vector3::Dot(Truck()->position() - end, along) > 0;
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
    std::vector<game::PeajeController::TollCharge> charges;
    engine::EventHandle h = game::PeajeController::onTollCharged +=
        [&](const game::PeajeController::TollCharge& c) { charges.push_back(c); };
    player->profile->money = 1000;
    player->profile->bonus->discountPeaje = false;
    DriveThrough(*booth);
    EXPECT_EQ(player->profile->money, 1000 - toll) << "one pass, one toll";
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(), "Toll paid.\n$" + std::to_string(toll));
    player->profile->bonus->discountPeaje = true;
    DriveThrough(*booth);
    const int discounted = toll - toll * pct / 100;
    EXPECT_EQ(player->profile->money, 1000 - toll - discounted);
    EXPECT_FALSE(player->profile->bonus->discountPeaje) << "the discount is used up";
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(), "Toll paid.\n$" + std::to_string(discounted));
    DriveThrough(*booth);
    EXPECT_EQ(player->profile->money, 1000 - 2 * toll - discounted) << "the next pass pays in full";
    game::PeajeController::onTollCharged -= h;
    EXPECT_EQ(charges.size(), 3u);
}

TEST_F(TollParkingScenario, ALentTruckPaysNothingAndKeepsTheDiscount) {
    ASSERT_TRUE(Start(/*owned=*/false, 0));
    game::PeajeController* booth = Booth();
    ASSERT_NE(booth, nullptr);
    player->profile->money = 1000;
    player->profile->bonus->discountPeaje = true;
    DriveThrough(*booth);
    EXPECT_EQ(player->profile->money, 1000);
    EXPECT_TRUE(player->profile->bonus->discountPeaje) << "kept for the player's own truck";
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(), "Toll paid by the company.")
        << "no amount: nothing was taken";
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

TEST_F(TollParkingScenario, CarsParkInTheStationBaysAndAreGoneOnceThePlayerLeaves) {
    for (int seed : {3, 11}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        ASSERT_TRUE(Start(/*owned=*/true, game::TrafficManager2::kMaxTrafficLimit));
        game::TrafficManager2* traffic = Traffic();
        ASSERT_EQ(traffic->parkingAreas().size(), 1u) << "the big station's car park";
        game::ParkingControllerGame* lot = traffic->parkingAreas().front().get();
        ASSERT_EQ(lot->routesToParking.size(), 4u);
        EXPECT_EQ(lot->maxAutoQty, 4);
        // The player stops on the road 150 m from the car park; traffic spawns around as at the start.
        const Vector3 bay = lot->routesToParking.front().waypoints.back()->transform()->position();
        const Vector3 home = Truck()->position();
        Vector3 away = home - bay;
        away.y = 0;
        away = away.normalized();
        PutTruck(bay + away * 150.0f, -away, 0.0f);
        traffic->spawnMinDistance = 25;
        traffic->spawnMaxDistance = 400;
        std::set<int> parked, cameIn;
        ASSERT_TRUE(Until(
            [&] {
                for (int id : lot->idVehicleEntering) cameIn.insert(id);
                for (game::IAVehicle* v : traffic->runningVehicles())
                    if (v->parking && v->curWaypoint && v->curWaypoint->parkingController.get() == lot)
                        parked.insert(v->id);
                return !parked.empty();
            },
            180.0f))
            << parked.size() << " parked";
        // Every parked car holds its own bay.
        std::set<int> holders;
        for (const auto& route : lot->routesToParking)
            if (route.waypoints.back()->isOccupied) holders.insert(route.waypoints.back()->occupiedByID);
        for (int id : parked) EXPECT_TRUE(holders.count(id)) << id;
        EXPECT_LE(lot->autoIdInsideParking.size(), 4u);
        std::printf("seed %d: %zu parked, %zu drove in\n", seed, parked.size(), cameIn.size());
        // The player drives off home: the cars go back to the pool and the car park is free again.
        PutTruck(home, away, 0.0f);
        traffic->FirstIAMapPopulationOver();
        ASSERT_TRUE(Until([&] { return lot->autoIdInsideParking.empty(); }, 30.0f));
        EXPECT_TRUE(lot->idVehicleEntering.empty()) << "nobody left on the way in";
        EXPECT_FALSE(lot->isAutoCapacityFull);
        for (const auto& route : lot->routesToParking)
            for (const auto& w : route.waypoints) EXPECT_FALSE(w->isOccupied);
        if (seed != 11) {
            engine::SceneManager::LoadScene("Menu");
            Frames(3);
        }
    }
}

}  // namespace
