/*
 * Checks two separate pieces of scenery: the ghost through static functions of plain numbers,
 * which need no scene, and the ground's tile array through a component that binds a texture to a
 * material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/world/Ghost.h"
#include "game/world/RuntimeTileArrayBuilder.h"

using namespace game;

namespace {

TEST(WorldProps, TheGhostWalksOnlyAfterMidnightInTheRainAndFadesNearTheCamera) {
    struct Case {
        float hour, rain;
        bool walks;
    };
    // Both ends of the night are excluded: 5.99 h counts, 6.0 and 0.0 do not, and without rain no
    // hour does.
    for (const Case c : {Case{5.99f, 0.1f, true}, Case{0.5f, 1.0f, true}, Case{6.0f, 0.5f, false},
                         Case{0.0f, 0.5f, false}, Case{3.0f, 0.0f, false}, Case{23.0f, 1.0f, false}})
        EXPECT_EQ(Ghost::IsHauntingTime(c.hour, c.rain), c.walks) << c.hour << " h, rain " << c.rain;
    EXPECT_NEAR(Ghost::AlphaAt(3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Ghost::AlphaAt(18.0f), 1.0f, 1e-5f);
    // It drifts to and fro along 100 m.
    EXPECT_NEAR(Ghost::DriftAt(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Ghost::DriftAt(62.5f), 50.0f, 1e-3f);
    EXPECT_NEAR(Ghost::DriftAt(125.0f), 100.0f, 1e-3f);
    // The four values fit a steady 0.8 m per unit: 62.5 gives 50, 125 gives the far end at 100,
    // and 187.5 is halfway back.
    EXPECT_NEAR(Ghost::DriftAt(187.5f), 50.0f, 1e-3f);
}

TEST(WorldProps, ATileArrayWithATileOfAnotherSizeBindsNothing) {
    engine::Runtime::Reset();
    auto* builder = engine::GameObject::Create("Ground")->AddComponent<RuntimeTileArrayBuilder>();
    builder->targetMaterial = engine::Material::Create("Lit", "Ground");
    builder->tiles = {std::make_shared<engine::Texture2D>(16, 16), std::make_shared<engine::Texture2D>(8, 8)};
    EXPECT_FALSE(builder->Build());
    EXPECT_EQ(builder->targetMaterial->GetTexture("_TileArray"), nullptr);
    // The failed build kept its tiles, so only the odd one has to be replaced before trying again.
    builder->tiles.back() = std::make_shared<engine::Texture2D>(16, 16);
    EXPECT_TRUE(builder->Build());
    EXPECT_EQ(builder->tiles.size(), 0u) << "the sources are let go";
    engine::Runtime::Reset();
}

}  // namespace
