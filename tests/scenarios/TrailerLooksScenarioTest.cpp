// The trailer's looks as the level loads a rig: its wheels bound to their emitters, its tyres on the
// tyre atlas, and its body's skin kept in the trailer's record.

#include "LevelScenarioFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/OnFootServices.h"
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

// The trailer's axle beams stay between its wheels where the player sees them up close (from the
// cab, through the mirrors, or on foot), and its crank lever comes out and turns with each press.
TEST_F(LevelScenario, TheTrailersAxleBeamsFollowItsWheelsUpCloseAndItsCrankLeverTurnsPerPress) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    AcceptFirstJob("USA-WEST");
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(1);
    game::Trailer* trailer = game::LevelManager::Existing()->currentTrailer.get();
    ASSERT_NE(trailer, nullptr);
    auto* looks = trailer->GetComponent<game::TrailerVisuals>();
    ASSERT_NE(looks, nullptr);
    ASSERT_EQ(looks->axlesToMove.size(), trailer->axles.size()) << "every axle has its beam";
    game::CameraManager* cameras = game::CameraManager::Existing();
    ASSERT_NE(cameras, nullptr);

    game::AxlesToMove& axle = looks->axlesToMove.front();
    engine::Transform* beam = axle.go.get();
    ASSERT_TRUE(beam && axle.wheelLeft && axle.wheelRight);
    const auto between = [&] {
        const engine::Transform* parent = beam->parent();
        return (parent->InverseTransformPoint(axle.wheelLeft->position()).y +
                parent->InverseTransformPoint(axle.wheelRight->position()).y) *
                   0.5f +
               axle.posFactor;
    };
    const engine::Vector3 knocked = beam->localPosition() + engine::Vector3(0, 0.3f, 0);
    cameras->SetCam(game::CameraManager::kOutside);
    beam->SetLocalPosition(knocked);
    Frames(3);
    EXPECT_FLOAT_EQ(beam->localPosition().y, knocked.y) << "seen from outside, the beams are left as they are";
    cameras->SetCam(game::CameraManager::kCockpit);
    Frames(3);
    EXPECT_NEAR(beam->localPosition().y, between(), 0.01f) << "from the cab, the beam is back between its wheels";

    // The crank lever: out while the player works it, ten degrees a press about its shaft.
    game::OnFootServices::Port* services = game::OnFootServices::port();
    ASSERT_NE(services, nullptr);
    engine::Transform* lever = looks->palancaMalacate.get();
    ASSERT_NE(lever, nullptr);
    EXPECT_FALSE(lever->gameObject()->activeSelf()) << "stowed";
    services->ShowCrankLever(true);
    EXPECT_TRUE(lever->gameObject()->activeSelf());
    const engine::Quaternion before = lever->localRotation();
    services->CrankLegs(true, game::FirstPersonModeUI::kCrankLeverDegrees);
    services->CrankLegs(true, game::FirstPersonModeUI::kCrankLeverDegrees);
    EXPECT_NEAR(engine::Quaternion::Angle(before, lever->localRotation()), 20.0f, 0.1f);
    const engine::Vector3 shaft = before * engine::Vector3::forward();
    EXPECT_NEAR(engine::Vector3::Dot(shaft, lever->localRotation() * engine::Vector3::forward()), 1.0f, 1e-3f)
        << "it turns about its shaft";
    services->CrankLegs(false, -game::FirstPersonModeUI::kCrankLeverDegrees);
    EXPECT_NEAR(engine::Quaternion::Angle(before, lever->localRotation()), 10.0f, 0.1f);
    services->ShowCrankLever(false);
    EXPECT_FALSE(lever->gameObject()->activeSelf());
}
