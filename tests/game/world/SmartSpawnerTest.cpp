/*
 * Checks the search for a free box-shaped space near a wished-for place, and where a trailer ends
 * up when there is none. Obstacles are plain box colliders, and no frames run here, so each change
 * to them is passed on to physics by hand before the next search.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/data/TrailerSaveData.h"
#include "game/trailer/Trailer.h"
#include "game/world/LevelManager.h"
#include "game/world/SmartSpawner.h"

using namespace game;
using engine::Vector3;

namespace {

class SmartSpawnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        spawner = engine::GameObject::Create("SmartSpawner")->AddComponent<SmartSpawner>();
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // The sync makes the new pose and size known to physics at once; without it a search could
    // still miss the block.
    static engine::BoxCollider* Block(const Vector3& centre, const Vector3& size) {
        auto* box = engine::GameObject::Create("Block")->AddComponent<engine::BoxCollider>();
        box->transform()->SetPosition(centre);
        box->SetSize(size);
        engine::Physics::SyncTransforms();
        return box;
    }
    std::optional<Vector3> Find(const Vector3& start) {
        return spawner->FindEmptySpace(start, area, size, engine::Quaternion::identity(),
                                       SmartSpawner::SpawnMode::Trailer);
    }

    SmartSpawner* spawner = nullptr;
    // Lifts the box's centre 2 m above the start. With a height of 3 m its underside is 0.5 m up,
    // clear of the ground.
    const Vector3 area{0, 2, 0};
    const Vector3 size{3, 3, 14};
};

TEST_F(SmartSpawnerTest, AFreeStartIsTheAnswerAndABlockedOneMovesToTheNearestFreeCell) {
    const Vector3 start(100, 0, 100);
    auto free = Find(start);
    ASSERT_TRUE(free.has_value());
    EXPECT_LT((*free - start).magnitude(), 1e-4f);
    // With the box centred on the start itself, probing stops there.
    free = spawner->FindEmptySpace(start, Vector3::zero(), size, engine::Quaternion::identity(),
                                   SmartSpawner::SpawnMode::Other);
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(spawner->posicionesCandidatas.size(), 1u);

    // A wall along the trailer's left side: the nearest free place is just clear of it, to the right.
    Block(start + Vector3(-1, 2, 0), Vector3(2, 4, 40));
    // The wall covers x from start - 2 to start, and the 3 m wide box needs its centre about 1.5 m
    // to the right, hence the bounds. Getting round the 40 m wall lengthwise would be a far longer
    // way.
    free = Find(start);
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(free->x, start.x + 0.9f);
    EXPECT_LT(free->x, start.x + 2.1f);
    EXPECT_FLOAT_EQ(free->y, start.y);
    EXPECT_LT(std::fabs(free->z - start.z), 1.0f);
}

TEST_F(SmartSpawnerTest, EveryBoxTakenReportsNoPlaceAndTriggersAndTheTrailersOwnLayerDoNotCount) {
    const Vector3 start(0, 0, 0);
    engine::BoxCollider* floor = Block(Vector3(0, 2, 0), Vector3(120, 4, 120));
    EXPECT_FALSE(Find(start).has_value()) << "not found, never the origin";
    floor->SetIsTrigger(true);
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(Find(start).has_value()) << "a trigger takes no room";
    // Solid again, so that in the next step only the layer can make the place free.
    floor->SetIsTrigger(false);
    const int trailerLayer = engine::Layers::NameToLayer("Trailer");
    // A negative number means the project has no such layer, and the step is left out.
    if (trailerLayer >= 0) {
        floor->gameObject()->SetLayer(trailerLayer);
        engine::Physics::SyncTransforms();
        EXPECT_TRUE(Find(start).has_value()) << "the trailer does not stand in its own way";
    }
}

TEST_F(SmartSpawnerTest, ATrailerWithNoRoomAroundItsHomeStaysAtItsHome) {
    // Centred on the home and 120 m wide, so the search around it finds no room.
    Block(Vector3(500, 2, 500), Vector3(120, 4, 120));
    LevelManager* level = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    Trailer* trailer = engine::GameObject::Create("Trailer")->AddComponent<Trailer>();
    level->currentTrailer = trailer;
    level->currentTrailerData = std::make_shared<TrailerSaveData>();
    // The trailer stands unhooked, and both it and its data are set before the call that places
    // it.
    level->currentTrailerData->loadHooked = false;
    const Vector3 home(500, 0, 500);
    const engine::Quaternion facing = engine::Quaternion::Euler(0, 90, 0);
    level->PutTrailerInBestPosition(home, facing);
    EXPECT_LT((trailer->transform()->position() - home).magnitude(), 1e-3f);
    // The turn of 90 degrees shows that the home's facing is taken over too, not just its
    // position.
    EXPECT_LT(engine::Quaternion::Angle(trailer->transform()->rotation(), facing), 0.1f);
}

}  // namespace
