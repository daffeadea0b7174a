/*
 * Checks what a toll booth takes from the player and how its barrier arm moves, without driving
 * physics. Vehicles are kinematic boxes set down in the lane and lifted out again, with fixed 0.02
 * s frames run in between so the booth can react. Results are read from the profile's money, the
 * charges announced through the booth's event, and the arm's roll. A charge depends on the arm
 * having come down since the last one, so the waits between moves are part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/traffic/AIFleetBuilder.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/PeajeController.h"
#include "game/traffic/TollPlaza.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/LevelManager.h"

using namespace game;
using engine::Vector3;

namespace {

// A toll plaza on its own, the player's truck as a kinematic box carrying the truck's marker,
// a toll of 50 with a 15 % discount, and a player with 1000.
class TollBoothTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        options.peaje = 50;
        options.menuTollBonus = 15;
        auto* boot = engine::GameObject::Create("QRN2Manager")->AddComponent<QRN2Manager>();
        boot->globalSettings = &options;
        player = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        engine::PlayerLoop::RunFrame(0.02f);  // the manager takes up its profile
        ASSERT_TRUE(player->profile);
        player->profile->money = 1000;
        level = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
        level->currentVehicleData = std::make_shared<TruckSaveData>();
        level->currentVehicleData->isOwned = true;
        plaza = engine::GameObject::Create("autopista_peaje")->transform();
        booths = TollPlaza::Build(plaza);
        // Starts 40 m short of the booth in its lane (x = 4.8), so nothing is charged until a test
        // moves it.
        truck = Body("Truck", Vector3(4.8f, 1.5f, -40));
        truck->AddComponent<TriggerCheckInteractableZone>();
        // The event is static and outlives the fixture, while the handler captures `this`; the
        // handle is kept so that TearDown can remove it.
        charged_ = PeajeController::onTollCharged += [this](const PeajeController::TollCharge& c) {
            charges.push_back(c);
        };
    }
    void TearDown() override {
        PeajeController::onTollCharged -= charged_;
        engine::Runtime::Reset();
    }
    // Kinematic and without gravity, the body stays exactly where a test puts it. The height of
    // 1.5 used for the truck is half the box's 3.0.
    static engine::GameObject* Body(const char* name, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.4f, 3.0f, 6.0f));
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        go->transform()->SetPosition(at);
        return go;
    }
    static void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count: a quotient that lands just under 10 for
        // 0.2 s would otherwise be cut to 9.
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // Drives `go` north through the eastern inner lane's booth and well beyond it.
    static void Pass(engine::GameObject* go) {
        // Ten frames in the booth let it notice the truck; the sixty after leaving let the arm
        // come down, without which a following pass would not be charged.
        go->transform()->SetPosition(Vector3(4.8f, 1.5f, 0));
        Seconds(0.2f);
        go->transform()->SetPosition(Vector3(4.8f, 1.5f, 40));
        Seconds(1.2f);
    }
    // Relies on Build listing the booth of the x = 4.8 lane first.
    PeajeController* InnerNorth() const { return booths.front(); }

    // QRN2Manager is given this object's address, so it has to live until TearDown has reset the
    // runtime.
    GameOptions options;
    PlayerManager* player = nullptr;
    LevelManager* level = nullptr;
    engine::Transform* plaza = nullptr;
    std::vector<PeajeController*> booths;
    engine::GameObject* truck = nullptr;
    std::vector<PeajeController::TollCharge> charges;
    engine::EventHandle charged_;
};

TEST_F(TollBoothTest, APlazaHasABoothForEachOfItsFourLanes) {
    ASSERT_EQ(booths.size(), 4u);
    for (PeajeController* booth : booths) {
        EXPECT_TRUE(booth->barrera) << "every booth has its arm";
        EXPECT_TRUE(booth->readyToCollect);
        EXPECT_EQ(booth->ArmRoll(), 0.0f);
    }
}

// Each row: whether the truck is the player's own, whether the discount is active, what two
// passes take and what they announce.
struct TollCase {
    const char* what;
    bool owned, discount;
    int firstTaken, secondTaken;
    // `discountLeft` is the state after both passes; `company` is the flag expected on the charge.
    bool firstDiscounted, discountLeft, company;
};

TEST_F(TollBoothTest, EachPassChargesTheTruckOnceWithItsDiscount) {
    // The discount is cut to whole money: 50 * 15 / 100 = 7, so the first pass takes 43 and leaves
    // 957. That uses it up, and the second takes the full 50, leaving 907.
    const TollCase cases[] = {
        {"own truck, no discount", true, false, 50, 50, false, false, false},
        {"own truck, discount: 50 - 750/100", true, true, 43, 50, true, false, false},
        {"company truck: nothing taken, the discount kept", false, true, 0, 0, false, true, true},
        {"company truck, no discount", false, false, 0, 0, false, false, true},
    };
    for (const TollCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so ownership, balance, discount and recorded charges are set
        // anew for each.
        level->currentVehicleData->isOwned = c.owned;
        player->profile->money = 1000;
        player->profile->bonus->discountPeaje = c.discount;
        charges.clear();
        Pass(truck);
        EXPECT_EQ(player->profile->money, 1000 - c.firstTaken);
        Pass(truck);
        EXPECT_EQ(player->profile->money, 1000 - c.firstTaken - c.secondTaken);
        EXPECT_EQ(player->profile->bonus->discountPeaje, c.discountLeft);
        // A company truck's pass is announced too, with an amount of 0. The assertion also guards
        // the indexing below.
        ASSERT_EQ(charges.size(), 2u) << "one charge a pass";
        EXPECT_EQ(charges[0].amount, c.firstTaken);
        EXPECT_EQ(charges[0].discounted, c.firstDiscounted);
        EXPECT_EQ(charges[0].companyTruck, c.company);
        EXPECT_EQ(charges[1].amount, c.secondTaken);
        EXPECT_FALSE(charges[1].discounted);
        truck->transform()->SetPosition(Vector3(4.8f, 1.5f, -40));
        Seconds(0.1f);
    }
}

TEST_F(TollBoothTest, TheArmRisesForAnyVehicleAndTheBoothChargesAgainOnlyOnceItIsDown) {
    PeajeController* booth = InnerNorth();
    const Vector3 pivot = booth->barrera->position();
    truck->transform()->SetPosition(Vector3(4.8f, 1.5f, 0));
    Seconds(0.8f);  // 90 degrees at 130 a second
    // Exact equality needs the arm to stop at its limit: steps of 130 * 0.02 = 2.6 degrees do not
    // divide 90 evenly.
    EXPECT_EQ(booth->ArmRoll(), PeajeController::kArmUp);
    // The arm's tip, taken from local to world space, must have risen by nearly the arm's whole
    // length.
    EXPECT_GT(booth->barrera->TransformPoint(Vector3(TollPlaza::kArmLength, 0, 0)).y,
              pivot.y + TollPlaza::kArmLength * 0.9f)
        << "the arm stands up";
    EXPECT_EQ(player->profile->money, 950);
    // Out and straight back in while the arm is still coming down: no second charge.
    truck->transform()->SetPosition(Vector3(4.8f, 1.5f, 40));
    // Too short for the arm to come all the way down, so the booth is still not ready when the
    // truck returns.
    Seconds(0.3f);
    EXPECT_GT(booth->ArmRoll(), 0.0f);
    EXPECT_FALSE(booth->readyToCollect);
    truck->transform()->SetPosition(Vector3(4.8f, 1.5f, 0));
    Seconds(0.2f);
    EXPECT_EQ(player->profile->money, 950);
    truck->transform()->SetPosition(Vector3(4.8f, 1.5f, 40));
    Seconds(1.0f);
    EXPECT_EQ(booth->ArmRoll(), 0.0f);
    EXPECT_TRUE(booth->readyToCollect);
    EXPECT_LT(std::abs(booth->barrera->TransformPoint(Vector3(TollPlaza::kArmLength, 0, 0)).y - pivot.y), 0.01f)
        << "the arm lies across the lane again";

    // A traffic car lifts the arm and pays nothing.
    auto* manager = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager2>();
    IAVehicle* car = AIFleetBuilder::Build(manager->EnsureContainers(), AIFleetBuilder::Kind::Car, 3);
    engine::Rigidbody* body = car->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Forces no longer move the car, so it stays under the arm while it rises.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    car->transform()->SetPosition(Vector3(4.8f, 0.5f, 0));
    Seconds(0.8f);
    EXPECT_EQ(booth->ArmRoll(), PeajeController::kArmUp);
    // Still the balance after the truck's single charge; a toll for the car would leave 900.
    EXPECT_EQ(player->profile->money, 950);
    car->transform()->SetPosition(Vector3(4.8f, 0.5f, 60));
    Seconds(1.0f);
    EXPECT_EQ(booth->ArmRoll(), 0.0f);
}

// The toll is neither refused nor capped at what the player has: 20 - 50 = -30.
TEST_F(TollBoothTest, TheTollMayTakeTheBalanceBelowZero) {
    player->profile->money = 20;
    Pass(truck);
    EXPECT_EQ(player->profile->money, -30);
}

}  // namespace
