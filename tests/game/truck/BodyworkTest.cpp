// The body's damage and its price, and how a piece dents, on a catalogue truck: shares by the pieces
// a model has, damage by deformation, the repair price with its minimum and the workshop discount,
// and the deformation measure's experience scale.

#include <cmath>
#include <memory>

#include "TruckOnGroundFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/PlayerManager.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/Bodywork.h"
#include "game/truck/DeformableMesh.h"

namespace {

using game::Bodywork;
using game::DeformableBodyParts;
using game::TruckPartMesh;

constexpr const char* kTractor = "Kordane_K420";

// Gives the share of the first piece of that kind, or -1 when the body has none, a value that no
// expected share can match.
float ShareOf(const Bodywork& body, TruckPartMesh kind) {
    for (const DeformableBodyParts& piece : body.deformableBodyParts)
        if (piece.part == kind) return piece.porcentajeDelDanoTotal;
    return -1.0f;
}

// The piece has a kind but no mesh, which is enough for ComputeShares() as it goes by the kinds
// present.
DeformableBodyParts PieceOf(TruckPartMesh kind) {
    DeformableBodyParts piece;
    piece.part = kind;
    return piece;
}

// Spawns a catalogue truck with a player profile already in place, because experience scales the
// dents and the profile's bonus lowers the price. A fatal failure in SetUp() keeps the test body
// from running, so the tests use vehicle without checking it.
class BodyDamage : public TruckOnGround {
  protected:
    void SetUp() override {
        TruckOnGround::SetUp();
        players = engine::GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
        players->profile = std::make_shared<game::PlayerProfile>();
        ASSERT_NE(Spawn(kTractor), nullptr);
    }
    // Returns a pointer the piece keeps owning, or null when the model lacks that kind, so callers
    // assert on it before use.
    game::DeformableMesh* Piece(TruckPartMesh kind) {
        for (DeformableBodyParts& piece : vehicle->bodywork.deformableBodyParts)
            if (piece.part == kind) return piece.mesh.get();
        return nullptr;
    }
    game::PlayerManager* players = nullptr;
};

}  // namespace

// Needs no truck, only a list of kinds. Hood and bumper together hold 26 points; without them the
// cab and the chassis take 13 each, going from 44 and 36 to 57 and 49.
TEST(BodyShares, TheCabAndChassisTakeOverTheSharesOfMissingPieces) {
    struct Case {
        std::vector<TruckPartMesh> extra;
        float cab;
        float chassis;
    };
    const Case cases[] = {
        {{}, 57.0f, 49.0f},
        {{TruckPartMesh::Aleron, TruckPartMesh::Capot, TruckPartMesh::FrontBumper, TruckPartMesh::Sunshield,
          TruckPartMesh::AirFilter},
         34.0f,
         28.0f},
        {{TruckPartMesh::Capot, TruckPartMesh::FrontBumper}, 44.0f, 36.0f},
    };
    for (const Case& c : cases) {
        Bodywork body;
        body.deformableBodyParts = {PieceOf(TruckPartMesh::Cabin), PieceOf(TruckPartMesh::Chasis)};
        for (TruckPartMesh kind : c.extra) body.deformableBodyParts.push_back(PieceOf(kind));
        // Runs once the list is complete, since each missing kind changes what the cab and the
        // chassis get.
        body.ComputeShares();
        EXPECT_FLOAT_EQ(ShareOf(body, TruckPartMesh::Cabin), c.cab);
        EXPECT_FLOAT_EQ(ShareOf(body, TruckPartMesh::Chasis), c.chassis);
        // The air intake's share comes from the cab's and the chassis': every body sums to 106 less
        // nothing, or to 100 plus an intake's 4 plus the two that the table rounds to.
        float total = 0.0f;
        for (const DeformableBodyParts& piece : body.deformableBodyParts)
            total += piece.porcentajeDelDanoTotal;
        EXPECT_FLOAT_EQ(total, 106.0f);
    }
}

// Damage is the piece's share times its measure over its falling point, capped at the whole share:
// 35 of 70 on an 11-point bumper gives 5.5. The cab is measured against 2 instead, and so is a
// piece whose falling point is 0, which avoids dividing by zero.
TEST_F(BodyDamage, PiecesAreChargedUpToTheirShareAndANeverFallingPieceStaysFinite) {
    Bodywork& body = vehicle->bodywork;
    game::DeformableMesh* bumper = Piece(TruckPartMesh::FrontBumper);
    game::DeformableMesh* cab = Piece(TruckPartMesh::Cabin);
    ASSERT_NE(bumper, nullptr);
    ASSERT_NE(cab, nullptr);
    const float bumperShare = ShareOf(body, TruckPartMesh::FrontBumper);
    ASSERT_FLOAT_EQ(bumperShare, 11.0f);
    struct Case {
        int percentToFall;
        float bumperMeasure;
        float cabMeasure;
        float bumperDamage;
        float cabDamage;
    };
    // Read from the truck instead of written as a number, because the cab's share depends on which
    // pieces this model has.
    const float cabShare = ShareOf(body, TruckPartMesh::Cabin);
    const Case cases[] = {
        {70, 35.0f, 0.0f, 5.5f, 0.0f},           // half way to its falling point: half its share
        {70, 70.0f, 2.0f, 11.0f, cabShare},      // at its falling point, and the cab at 2: full shares
        {70, 500.0f, 9.0f, 11.0f, cabShare},     // beyond: still the share
        {0, 1.0f, 1.0f, 5.5f, cabShare * 0.5f},  // never falls: counted as the cab is, never infinite
    };
    for (const Case& c : cases) {
        bumper->percentToFall = c.percentToFall;
        // The measures are written directly, so the expected damage does not depend on how a crash
        // dents the mesh.
        bumper->meshDeformation = c.bumperMeasure;
        cab->meshDeformation = c.cabMeasure;
        body.ProcessCrashDamage();
        for (const DeformableBodyParts& piece : body.deformableBodyParts) {
            // Pieces that the table gives no figure for must still come out finite, as one
            // infinite piece would spoil the body's total.
            EXPECT_TRUE(std::isfinite(piece.damage));
            if (piece.part == TruckPartMesh::FrontBumper) EXPECT_NEAR(piece.damage, c.bumperDamage, 1e-3f);
            if (piece.part == TruckPartMesh::Cabin) EXPECT_NEAR(piece.damage, c.cabDamage, 1e-3f);
        }
        EXPECT_TRUE(std::isfinite(body.Damage()));
    }
}

// The price is damage % × 30 % × 100000, so 10 points cost 3000. Two points would come to 600 and
// are raised to the minimum of 1200, while no damage costs nothing. The discount comes after the
// minimum: half a point costs 1200 less 20 %, or 960.
TEST_F(BodyDamage, RepairPriceFollowsTheDamageWithAMinimumAndTheWorkshopDiscount) {
    // The catalogue's model at a round price for the duration of the test.
    auto* specs = const_cast<game::TruckSpecs*>(vehicle->specs);
    // The specs and options outlive this test's truck, so the old values are kept and put back at
    // the end. The price checks use EXPECT, which carries on after a mismatch and still reaches
    // that restore.
    const int savedPrice = specs->defaultPrice;
    specs->defaultPrice = 100000;
    game::GameOptions* options = game::ResourcesManager::Options();
    ASSERT_NE(options, nullptr);
    const int savedPercentage = options->fullBodyRepairPercentage;
    const int savedBonus = options->menuRepairBonus;
    options->fullBodyRepairPercentage = 30;
    options->menuRepairBonus = 20;
    struct Case {
        float damage;
        bool discount;
        int price;
    };
    for (const Case& c : {Case{0.0f, false, 0}, Case{10.0f, false, 3000}, Case{2.0f, false, 1200},
                          Case{10.0f, true, 2400}, Case{100.0f, false, 30000}, Case{0.5f, true, 960}}) {
        players->profile->bonus->discountTaller = c.discount;
        // The total is set by hand, leaving the pieces' own damage out of the price.
        vehicle->bodywork.totalDamage = c.damage;
        EXPECT_EQ(vehicle->bodywork.GetRepairCost(), c.price) << c.damage << " points";
    }
    specs->defaultPrice = savedPrice;
    options->fullBodyRepairPercentage = savedPercentage;
    options->menuRepairBonus = savedBonus;
}

// Experience weighs a dent when it is made and the result is stored. The same blow is struck at
// 2000 and at 2001 points, on either side of the step, with a repair between so that both start
// from a straight cab.
TEST_F(BodyDamage, ADentIsMeasuredWithTheExperienceOfTheMomentItHappens) {
    game::DeformableMesh* cab = Piece(TruckPartMesh::Cabin);
    ASSERT_NE(cab, nullptr);
    // A point towards the cab's front, given in the cab's own space and turned into world space,
    // struck towards the rear of the truck.
    const engine::Vector3 front = cab->transform()->TransformPoint(engine::Vector3(0.0f, 0.0f, 1.15f));
    const engine::Vector3 back = -vehicle->transform()->forward();
    players->profile->xp = 2000;
    cab->Crash(front, back, 5.0f, 0.6f, nullptr);
    const float beginner = cab->meshDeformation;
    // This measure is the divisor of the ratio below, so it must not be zero.
    ASSERT_GT(beginner, 0.0f);
    // Passing 2000 points later makes new dents count 350 times more, not the old ones.
    players->profile->xp = 2001;
    // Read after the experience has changed. The miss that follows runs at the new scale, so a
    // measure recomputed from the old dents would jump here.
    const float far = cab->meshDeformation;
    cab->Crash(cab->transform()->TransformPoint(engine::Vector3(5.0f, 5.0f, 5.0f)), back, 5.0f, 0.6f,
               nullptr);
    EXPECT_FLOAT_EQ(cab->meshDeformation, far) << "a crash that reaches none of the piece adds nothing";
    cab->Repair();
    cab->Crash(front, back, 5.0f, 0.6f, nullptr);
    // The tolerance is one part in a thousand of the ratio, room for float rounding in the summed
    // measure.
    EXPECT_NEAR(cab->meshDeformation / beginner, 350.0f, 350.0f * 1e-3f);
    cab->Repair();
    EXPECT_EQ(cab->meshDeformation, 0.0f);
    // Repair must bring back the vertices as well as clear the measure, or the next dent would
    // start from a bent shape.
    EXPECT_EQ(cab->deformingMesh->vertices(), cab->originalVertices);
}

TEST_F(BodyDamage, AStraightPieceDrawsItsPlainBoxAndADentShowsUntilTheRepair) {
    game::DeformableMesh* cab = Piece(TruckPartMesh::Cabin);
    ASSERT_NE(cab, nullptr);
    // The deforming mesh is dereferenced on the next line, so the piece has to be set up first.
    cab->EnsureSetUp();
    const engine::Mesh& grid = *cab->deformingMesh;
    // The filter must hold this very mesh and not a copy, otherwise dents made in it would not
    // reach the screen.
    ASSERT_EQ(cab->GetComponent<engine::MeshFilter>()->sharedMesh().get(), &grid);
    EXPECT_EQ(grid.drawn().indexCount(), 36) << "a straight cab is drawn as its twelve triangles";
    players->profile->xp = 2000;
    cab->Crash(cab->transform()->TransformPoint(engine::Vector3(0.0f, 0.0f, 1.15f)),
               -vehicle->transform()->forward(), 5.0f, 0.6f, nullptr);
    ASSERT_GT(cab->meshDeformation, 0.0f);
    // Addresses are compared: once dented, the mesh offers itself for drawing, where a straight
    // one offers a plain box of 12 × 3 = 36 indices.
    EXPECT_EQ(&grid.drawn(), &grid) << "the dent is drawn";
    cab->Repair();
    EXPECT_EQ(grid.drawn().indexCount(), 36) << "straight again";
}

// A falling point of 0 means never, even after twenty hard blows. With the point at 1, a single
// blow of the same strength tears the bumper off, which shows that the zero was what held it.
TEST_F(BodyDamage, APieceWithoutAFallingPointNeverTearsOff) {
    game::DeformableMesh* bumper = Piece(TruckPartMesh::FrontBumper);
    ASSERT_NE(bumper, nullptr);
    players->profile->xp = 100000;
    // Taken while the bumper is still in place, so every blow lands on the same world position.
    const engine::Vector3 at = bumper->transform()->position();
    bumper->percentToFall = 0;
    for (int i = 0; i < 20; ++i) bumper->Crash(at, -vehicle->transform()->forward(), 20.0f, 1.4f, nullptr);
    EXPECT_FALSE(bumper->IsUnHooked());
    // Clears the dents of the twenty blows; without this the next one could tear the piece off on
    // their sum.
    bumper->Repair();
    bumper->percentToFall = 1;
    bumper->Crash(at, -vehicle->transform()->forward(), 20.0f, 1.4f, nullptr);
    EXPECT_TRUE(bumper->IsUnHooked()) << "measure " << bumper->meshDeformation;
    // The body keeps track of the fallen bumper here, and RepairBody() has to both clear this
    // entry and hang the piece back under its first parent.
    EXPECT_EQ(vehicle->bodywork.detachedPart.frontBumper.get(), bumper->transform());
    vehicle->bodywork.RepairBody();
    EXPECT_EQ(vehicle->bodywork.detachedPart.frontBumper.get(), nullptr);
    EXPECT_EQ(bumper->transform()->parent(), bumper->initParent.get()) << "put back on the truck";
}
