// The trailer's looks as the level loads a rig: its wheels bound to their emitters, its tyres on the
// tyre atlas, and its body's skin kept in the trailer's record.

#include "LevelScenarioFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/data/BodySaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/presentation/TrailerVisuals.h"

TEST_F(LevelScenario, TheLoadedTrailerWearsItsLooks) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    AcceptFirstJob("USA-WEST");
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(1);
    game::LevelManager* level = game::LevelManager::Existing();
    ASSERT_TRUE(level && level->currentTrailer);
    game::Trailer* trailer = level->currentTrailer.get();
    auto* looks = trailer->GetComponent<game::TrailerVisuals>();
    ASSERT_NE(looks, nullptr) << "every loaded trailer gets its looks";
    ASSERT_EQ(looks->rimSparks.sparks.size(), 2 * trailer->axles.size());
    for (const game::Sparks& sparks : looks->rimSparks.sparks) EXPECT_NE(sparks.wheel, nullptr);
    for (const game::Dust& dust : looks->rimDust.dust)
        for (const game::WheelForParticles& w : dust.wheelForParticles) EXPECT_NE(w.wheel, nullptr);
    EXPECT_NE(looks->skins.uniqueBodyMat, nullptr);
    // The tyres took their tread meshes.
    game::Wheel& wheel = trailer->axles.front().leftWheel;
    engine::Transform* model = wheel.wc->transform()->Find("WheelModelContainer")->Find("TyreModel");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetChild(0)->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), "TyreTread");

    // A skin whose file is not there: the record keeps it for when it is.
    const std::string missing = "/nowhere/skins/our-logo.png";
    looks->skins.isBodyModded = true;
    looks->LoadJPGSkin(missing, game::SkinType::Body_Trailer);
    ASSERT_NE(trailer->saveData, nullptr);
    ASSERT_NE(trailer->saveData->bodyData, nullptr);
    EXPECT_TRUE(trailer->saveData->bodyData->isBodyModded);
    EXPECT_EQ(trailer->saveData->bodyData->bodyPath, missing);
    EXPECT_EQ(looks->GetCurrentSkinPath(game::SkinType::Body_Trailer), missing);
    looks->ResetSkin(game::SkinType::Body_Trailer);
    EXPECT_FALSE(trailer->saveData->bodyData->isBodyModded);
    EXPECT_TRUE(looks->GetCurrentSkinPath(game::SkinType::Body_Trailer).empty());
}
