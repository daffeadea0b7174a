// Catalogue trucks crash on the test ground: a hard hit dents the pieces and is recorded with the
// body, the record survives a reload and dents the rebuilt truck the same way, and the repairs take
// the dents and the records away again.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TruckScenarioFixture.h"
#include "engine/data/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/BodySaveData.h"
#include "game/truck/CabinCollisionDetection.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/MeshDeformDetection.h"
#include "game/world/LevelManager.h"

namespace {

// Five scenarios put an obstacle in a truck's way, wait for an entry in vehicle->crashData, and
// then judge the damage from the meshes. A dent is measured by comparing the current vertices of a
// named piece with its originalVertices. Reload checks pass the body record through JSON text into
// a newly spawned truck. Spawn has to come first, because the helpers work on the fixture's
// current vehicle and input.
constexpr const char* kTractor = "Kordane_K420";
constexpr float kWallAhead = 40.0f;  // m from the truck's front axle to the wall's face

class Crash : public TruckScenario {
  protected:
    // A concrete wall across the truck's path, standing on the ground.
    void BuildWall(float z) {
        engine::GameObject* wall = engine::GameObject::Create("CrashWall");
        // The box is 4 m high and 1 m thick, so a centre at height 2 stands it on the ground and
        // the extra 0.5 puts its near face at z. For z = 40 the centre is at 40.5 and the face at
        // 40.
        wall->transform()->SetPosition(engine::Vector3(0.0f, 2.0f, z + 0.5f));
        wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(8.0f, 4.0f, 1.0f));
    }

    // Drives into the wall at about `kmh` and stops; true when the truck reached the speed.
    bool DriveIntoWall(float kmh) {
        // The wall is placed from the truck's position before it moves, so the whole run-up,
        // acceleration included, has to fit into kWallAhead.
        BuildWall(Position().z + kWallAhead);
        if (!StartEngine()) return false;
        SelectForward();
        if (!AccelerateTo(kmh, 30.0f)) return false;
        input->held.throttleType = game::InputType::Analog;
        input->held.throttleInput = 0.4f;
        // The throttle stays on until a record appears, so the truck does not coast down short of
        // the wall. The result of this wait is not returned: true from this method means that the
        // speed was reached, and callers check crashData themselves.
        RunUntil([this] { return !vehicle->crashData.empty(); }, 10.0f);
        input->held.throttleInput = 0.0f;
        input->held.brakeInput = 1.0f;
        Seconds(2.0f);
        input->held.brakeInput = 0.0f;
        return true;
    }

    game::DeformableMesh* Piece(const std::string& name) const {
        for (game::DeformableMesh* piece : vehicle->GetComponentsInChildren<game::DeformableMesh>(true))
            if (piece->gameObject()->name() == name) return piece;
        return nullptr;
    }
    // Returns a copy, which stays valid for comparison after the truck has been replaced by a
    // reload. A missing piece or mesh gives an empty list.
    std::vector<engine::Vector3> Vertices(const std::string& name) const {
        const game::DeformableMesh* piece = Piece(name);
        return piece && piece->deformingMesh ? piece->deformingMesh->vertices()
                                             : std::vector<engine::Vector3>{};
    }
    // m, the largest move of any vertex from where the model put it.
    float Dent(const std::string& name) const {
        // A missing piece or mesh also reads as 0, so the name has to match a piece for 0 to mean
        // undented.
        const game::DeformableMesh* piece = Piece(name);
        if (!piece || !piece->deformingMesh) return 0.0f;
        float deepest = 0.0f;
        const auto& now = piece->deformingMesh->vertices();
        // Stops at the shorter of the two lists. A vertex moved by (0.03, 0, 0.04) counts as 0.05,
        // and the largest such distance wins; moves are not added up.
        for (size_t i = 0; i < now.size() && i < piece->originalVertices.size(); ++i)
            deepest = std::max(deepest, (now[i] - piece->originalVertices[i]).magnitude());
        return deepest;
    }
    int BrokenGlass() const {
        int broken = 0;
        for (const auto& window : vehicle->bodywork.windowsMeshes)
            if (window && window->IsBroken()) ++broken;
        return broken;
    }

    // The body record as the profile stores it, read back: what the next drive starts from.
    std::shared_ptr<game::BodySaveData> SavedBody() const {
        game::LevelManager* level = game::LevelManager::Instance();
        // The profile has to be updated before its bodyData is read, or the text would not reflect
        // the crash or repair that just happened.
        level->UpdateProfileTruckAndTrailerData();
        auto copy = std::make_shared<game::BodySaveData>();
        const std::string text = engine::ToJsonString(*level->currentVehicleData->bodyData);
        // EXPECT rather than ASSERT, since a fatal GoogleTest assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(engine::FromJsonString(text, *copy, "body"));
        return copy;
    }
    game::Vehicle* Reload(const std::shared_ptr<game::BodySaveData>& body) {
        // The ground is reset before the new truck is spawned, and the callback puts the saved
        // body into its record. Anything to be compared with the old truck has to be measured
        // before this call.
        ResetGround();
        return Spawn(kTractor, 0.0f, 0.0f, [body](game::TruckSaveData& record) { record.bodyData = body; });
    }
};

}  // namespace

TEST_F(Crash, AHardHitIsRecordedWithTheBodyAndAReloadDentsTheTruckTheSameWay) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(vehicle->crashData.empty());
    ASSERT_TRUE(DriveIntoWall(20.0f));
    // Fatal, because the next line dereferences the first record.
    ASSERT_EQ(vehicle->crashData.size(), 1u) << "one record for one hit";
    const game::CrashData crash = *vehicle->crashData.front();
    EXPECT_TRUE(crash.affectsBodyParts && crash.affectsRadiator && crash.affectsEngine);
    EXPECT_GT(crash.hitPoint.z, 1.0f) << "hit at the front";
    // The truck drives towards +z, so a push back into it has a negative z.
    EXPECT_LT(crash.impactDirection.z, 0.0f) << "pushed back into the truck";
    EXPECT_GT(Dent("Capot"), 0.01f) << "m, the front panel";
    EXPECT_GT(Dent("Cabin"), 0.01f) << "m";
    EXPECT_GT(Dent("EngineBlock") + Dent("Radiador"), 0.0f) << "the engine bay behind the front panel";
    const std::vector<engine::Vector3> panel = Vertices("Capot");
    const std::vector<engine::Vector3> cab = Vertices("Cabin");

    const std::shared_ptr<game::BodySaveData> body = SavedBody();
    ASSERT_EQ(body->crashesData.size(), 1u) << "saved with the body";
    ASSERT_NE(Reload(body), nullptr);
    EXPECT_EQ(vehicle->crashData.size(), 1u) << "the replay adds no record";
    const std::vector<engine::Vector3> panelAgain = Vertices("Capot");
    const std::vector<engine::Vector3> cabAgain = Vertices("Cabin");
    // Equal sizes are required before the loops below index both lists with one counter.
    ASSERT_EQ(panelAgain.size(), panel.size());
    ASSERT_EQ(cabAgain.size(), cab.size());
    // One worst distance covers both pieces, so a single badly placed vertex in either is enough
    // to fail the 1 mm limit.
    float off = 0.0f;
    for (size_t i = 0; i < panel.size(); ++i) off = std::max(off, (panelAgain[i] - panel[i]).magnitude());
    for (size_t i = 0; i < cab.size(); ++i) off = std::max(off, (cabAgain[i] - cab[i]).magnitude());
    EXPECT_LT(off, 1e-3f) << "m between a dented vertex before and after the reload";
}

TEST_F(Crash, BodyRepairClearsTheBodyMarksAndTheEngineBayRepairsTheRest) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(DriveIntoWall(20.0f));
    ASSERT_EQ(vehicle->crashData.size(), 1u);
    const float damage = vehicle->bodywork.Damage();
    EXPECT_GE(damage, 0.0f);
    EXPECT_TRUE(std::isfinite(damage));

    vehicle->bodywork.RepairBody();
    // Exact zero is intended: a repaired vertex has to equal its original, not just lie close to
    // it.
    EXPECT_EQ(Dent("Capot"), 0.0f);
    EXPECT_EQ(Dent("Cabin"), 0.0f);
    EXPECT_EQ(BrokenGlass(), 0);
    EXPECT_EQ(vehicle->bodywork.Damage(), 0.0f);
    // A record lives as long as one of its three marks is set. Here the body mark goes first, then
    // the radiator's, then the engine's, and with the last one the record is removed.
    ASSERT_EQ(vehicle->crashData.size(), 1u) << "the radiator and the engine bay still carry the crash";
    EXPECT_FALSE(vehicle->crashData.front()->affectsBodyParts);
    EXPECT_GT(Dent("Radiador") + Dent("EngineBlock"), 0.0f) << "the body repair leaves the engine bay";

    // The radiator's repair stops the engine, reshapes the radiator and clears its mark; the fan's
    // clears the last one, and the record, affecting nothing any more, goes.
    ASSERT_TRUE(vehicle->engine.isOn);
    vehicle->engine.RepairRadiatorWithMesh();
    Seconds(1.0f);
    EXPECT_FALSE(vehicle->engine.isOn) << "the engine is stopped for the work";
    EXPECT_EQ(Dent("Radiador"), 0.0f);
    ASSERT_EQ(vehicle->crashData.size(), 1u);
    EXPECT_FALSE(vehicle->crashData.front()->affectsRadiator);
    EXPECT_TRUE(vehicle->crashData.front()->affectsEngine);
    vehicle->engine.RepairCoolingFanWithMesh();
    EXPECT_EQ(Dent("EngineBlock"), 0.0f);
    EXPECT_TRUE(vehicle->crashData.empty());
    EXPECT_TRUE(SavedBody()->crashesData.empty());
}

TEST_F(Crash, RepairingAllLeavesTheEngineBayShapesUnlessAskedAndAnEngineSwapForgetsTheOldBay) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    ASSERT_TRUE(DriveIntoWall(20.0f));
    const float bay = Dent("Radiador") + Dent("EngineBlock");
    // A bay without dents would make the unchanged-shape check below compare 0 with 0.
    ASSERT_GT(bay, 0.0f);
    vehicle->engine.RepairAll(false);
    EXPECT_FLOAT_EQ(Dent("Radiador") + Dent("EngineBlock"), bay) << "the shapes stay without the meshes";
    // The loop also passes on an empty list, so it accepts a record kept for its body mark as well
    // as one already removed.
    for (const auto& record : vehicle->crashData)
        EXPECT_FALSE(record->affectsRadiator || record->affectsEngine);
    EXPECT_FLOAT_EQ(vehicle->engine.RecordHealth(game::Engine::kCoolingFan), 100.0f);
    vehicle->engine.RepairAll(true);
    EXPECT_EQ(Dent("Radiador") + Dent("EngineBlock"), 0.0f);

    // The list is copied first because the replacement empties the engine's own one; the copy is
    // then used to look for leftovers in the vehicle-wide list.
    const std::vector<engine::Ref<game::DeformableMesh>> oldBay = vehicle->engine.deformableParts;
    ASSERT_FALSE(oldBay.empty());
    vehicle->engine.PrepareForEngineReplacement();
    EXPECT_TRUE(vehicle->engine.deformableParts.empty());
    for (const auto& piece : oldBay)
        EXPECT_EQ(std::count(vehicle->deformableMeshes.begin(), vehicle->deformableMeshes.end(), piece), 0);
}

TEST_F(Crash, ATruckStandingStillDentsWhenHitAndKeepsTheDentAfterAReload) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // A heavy block thrown at the parked truck's front.
    engine::GameObject* block = engine::GameObject::Create("Ram");
    // The block's near face starts 5.5 m ahead of the truck's position, so at 8 m/s it covers that
    // in about 0.7 s, well within the 3 s wait. With gravity off it keeps its height on the way.
    block->transform()->SetPosition(Position() + engine::Vector3(0.0f, 1.1f, 6.0f));
    block->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.5f, 1.0f, 1.0f));
    auto* body = block->AddComponent<engine::Rigidbody>();
    body->SetMass(6000.0f);
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vector3(0.0f, 0.0f, -8.0f));
    RunUntil([this] { return !vehicle->crashData.empty(); }, 3.0f);
    ASSERT_EQ(vehicle->crashData.size(), 1u);
    EXPECT_LT(vehicle->crashData.front()->direction.magnitude(), 0.05f) << "m the truck itself moved";
    const float dent = Dent("FrontBumper");
    EXPECT_GT(dent, 0.005f);
    engine::Object::Destroy(block);
    Frames(2);

    ASSERT_NE(Reload(SavedBody()), nullptr);
    EXPECT_NEAR(Dent("FrontBumper"), dent, 1e-3f) << "the dent came back with the truck";
}

TEST_F(Crash, ALightKnockIsNotACrash) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // The wall stands relative to the truck, but the later wait compares a world position, z > 40
    // - 1.6 = 38.4. The two agree only for a truck that starts at about z = 0.
    BuildWall(Position().z + kWallAhead);
    ASSERT_TRUE(StartEngine());
    SelectForward();
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 0.15f;
    RunUntil([this] { return Speed() > 2.0f; }, 10.0f);
    // Creep up to the wall at walking pace and lean on it.
    RunUntil([this] { return Position().z > kWallAhead - 1.6f; }, 60.0f);
    // The throttle is still held at 0.15, so this covers steady pushing as well as the first
    // touch.
    Seconds(3.0f);
    EXPECT_TRUE(vehicle->crashData.empty());
    EXPECT_EQ(Dent("FrontBumper"), 0.0f);
}

TEST_F(Crash, AHitOnACabWithItsOwnBodyIsTheTrucksCrash) {
    ASSERT_NE(Spawn(kTractor), nullptr);
    // A cab body of its own, high above the truck's, so only it is hit.
    engine::GameObject* cab = engine::GameObject::Create("CabOnItsOwnBody", vehicle->transform());
    cab->transform()->SetLocalPosition(engine::Vector3(0.0f, 6.0f, 1.0f));
    cab->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2.4f, 1.0f, 2.0f));
    // With its own Rigidbody the cab receives the contact instead of the truck's body, and being
    // kinematic it is neither pulled down by gravity nor thrown back by the block.
    cab->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* forward = cab->AddComponent<game::CabinCollisionDetection>();
    // The link to the vehicle is checked after one frame, before anything can hit the cab.
    Frames(1);
    ASSERT_EQ(forward->vehicle.get(), vehicle);
    engine::GameObject* block = engine::GameObject::Create("Ram");
    // Taken from the cab's world position, so the block flies at the cab's height, above the
    // truck. The gap is 6 - 0.5 - 1 = 4.5 m, about 0.6 s at 8 m/s.
    block->transform()->SetPosition(cab->transform()->position() + engine::Vector3(0.0f, 0.0f, 6.0f));
    block->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.5f, 1.0f, 1.0f));
    auto* body = block->AddComponent<engine::Rigidbody>();
    body->SetMass(6000.0f);
    body->SetUseGravity(false);
    body->SetVelocity(engine::Vector3(0.0f, 0.0f, -8.0f));
    RunUntil([this] { return !vehicle->crashData.empty(); }, 3.0f);
    EXPECT_EQ(vehicle->crashData.size(), 1u) << "the cab's contact reached the truck's crash handler";
}
