// The driver on foot and his action areas, on flat ground with no truck.

#include <algorithm>
#include <vector>

#include "ControlFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/control/InteractableArea.h"
#include "game/control/OnFootServices.h"

namespace {

// A level's truck, trailer and zone as the areas read them.
struct FakeServices : game::OnFootServices::Port {
    // Enough wheels by default for the areas to come on, so a test varies only what it is about.
    int wheels = 6;
    game::TruckServiceZone zone = game::TruckServiceZone::None;
    bool jobTrailer = false, levelTrailer = false, coupled = false;
    int TruckWheelsGrounded() override { return wheels; }
    game::TruckServiceZone TruckZone() override { return zone; }
    bool JobHasTrailer() override { return jobTrailer; }
    bool LevelHasTrailer() override { return levelTrailer; }
    bool TrailerCoupled() override { return coupled; }
    void OpenPanel(game::OnFootPanel) override {}
    void ClosePanel(game::OnFootPanel) override {}
    void DeselectCurrentPartPoint() override {}
    void HideTruckPartPoints(bool) override {}
    void ShowPartPoints(game::OnFootPartPoint) override {}
    void CloseHood() override {}
    void UnhookTrailer() override {}
    void MoveCouplingLever() override {}
    void CrankLegs(bool, float) override {}
    void ShowCrankLever(bool) override {}
    void SetKingpinCamera(bool) override {}
};

// Each test gets a fresh walker and a flat floor. Nobody is on foot after SetUp: a test calls
// GetOut when it needs him walking, and changes services before the event that makes the areas
// read it.
class DriverOnFootTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The port is a pointer to a member of this fixture, so TearDown has to withdraw it before
        // the fixture is destroyed.
        game::OnFootServices::SetPort(&services);
        walker = game::FirstPersonController::Create();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, where GetOut puts
        // him.
        ground->transform()->SetPosition({0, -0.5f, 0});
        engine::PlayerLoop::RunFrame(0.02f);
    }
    void TearDown() override {
        game::OnFootServices::ClearPort(&services);
        ControlTest::TearDown();
    }
    // Gets him out (no truck here: he stays where he was parked), then stands him on the ground.
    void GetOut() {
        game::CameraManager::OnCameraEnterFirstPerson.Invoke();
        // Moved only after the event, which by itself leaves him where he was parked. The ten
        // frames (0.2 s) let physics settle him, so that IsGrounded holds when a test asks.
        walker->rb->SetPosition(engine::Vector3::zero());
        for (int i = 0; i < 10; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    game::InteractableArea* Area(game::InteractableAreaType type, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Area");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Reaches 1 unit to each side of the given centre; the overlap test counts on this.
        box->SetSize({2, 2, 2});
        auto* area = go->AddComponent<game::InteractableArea>();
        area->type = type;
        return area;
    }

    FakeServices services;
    game::FirstPersonController* walker = nullptr;
};

}  // namespace

TEST_F(DriverOnFootTest, CrouchingAndJumpingStepTheBodyHeightAndAJumpNeedsTwoCallsAtFullHeight) {
    GetOut();
    ASSERT_TRUE(walker->IsGrounded());
    walker->CrouchPosition();
    EXPECT_NEAR(walker->CapsuleHeight(), 1.8f, 1e-5f);
    // At 0.2 a step, ten more calls from 1.8 would end at -0.2; stopping at 0.2 shows the lower
    // limit.
    for (int i = 0; i < 10; ++i) walker->CrouchPosition();
    EXPECT_NEAR(walker->CapsuleHeight(), 0.2f, 1e-5f);
    walker->Jump();
    EXPECT_NEAR(walker->CapsuleHeight(), 0.4f, 1e-5f) << "from a crouch a jump call stands up one step";
    // Back to full height in one call, so the next Jump arms instead of standing him up another
    // step.
    walker->NormalPosition();
    walker->Jump();
    EXPECT_TRUE(walker->isJumpReady);
    EXPECT_NEAR(walker->rb->velocity().y, 0.0f, 0.05f) << "the first call at full height only arms the jump";
    // No frame runs between the calls, so the speed read next is what Jump itself set, before
    // gravity takes any of it.
    walker->Jump();
    EXPECT_GT(walker->rb->velocity().y, 0.02f);
    walker->CrouchPosition();
    EXPECT_FALSE(walker->isJumpReady);
}

TEST_F(DriverOnFootTest, SticksCentredStopTheWalkAndADiagonalIsFullSpeedNotDouble) {
    GetOut();
    EXPECT_EQ(walker->walkSpeed, 0.0f);
    EXPECT_FALSE(walker->walkAnimation);
    walker->inputMovementX = 1.0f;
    walker->inputMovementZ = 1.0f;
    // Called directly, so the step works on the two values just set, with no whole frame in
    // between.
    walker->FixedUpdate();
    // Both axes at full would add up to 2; the walk speed stays at 1.
    EXPECT_FLOAT_EQ(walker->walkSpeed, 1.0f);
    EXPECT_TRUE(walker->walkAnimation);
    EXPECT_FLOAT_EQ(walker->walkAnimationSpeed, 2.0f);
}

TEST_F(DriverOnFootTest, TheFlashlightPlaysTheClipOfTheWayItIsSwitched) {
    GetOut();
    // Linterna toggles, so the clips and volumes expected below hold only if the lamp starts off.
    ASSERT_FALSE(walker->linterna->enabled());
    walker->Linterna();
    EXPECT_TRUE(walker->linterna->enabled());
    EXPECT_EQ(walker->lastPlayed, walker->lanternOn);
    EXPECT_FLOAT_EQ(walker->lastPlayedVolume, 1.0f);
    walker->Linterna();
    EXPECT_FALSE(walker->linterna->enabled());
    EXPECT_EQ(walker->lastPlayed, walker->lanternOff);
    EXPECT_FLOAT_EQ(walker->lastPlayedVolume, 0.25f);
}

// Along z the door's area spans -1 to 1 and the capot's 0.5 to 2.5. He starts at 0 in the door's,
// goes to 1.0 where he touches both, then to 2.2, which is out of the door's but still in the
// capot's.
TEST_F(DriverOnFootTest, LeavingOneOfTwoOverlappingAreasClearsTheCurrentArea) {
    game::InteractableArea* door = Area(game::InteractableAreaType::TruckDoor, {0, 0, 0});
    game::InteractableArea* capot = Area(game::InteractableAreaType::Capot, {0, 0, 1.5f});
    std::vector<int> entered, left;
    auto in = game::FirstPersonController::onEnterArea +=
        [&](game::InteractableAreaType t) { entered.push_back(static_cast<int>(t)); };
    auto out = game::FirstPersonController::onExitArea +=
        [&](game::InteractableAreaType t) { left.push_back(static_cast<int>(t)); };
    // The handlers are added before this call because standing him at the origin already enters
    // the door's area.
    GetOut();
    walker->rb->MovePosition({0, 0, 1.0f});
    for (int i = 0; i < 5; ++i) engine::PlayerLoop::RunFrame(0.02f);
    walker->rb->MovePosition({0, 0, 2.2f});
    for (int i = 0; i < 5; ++i) engine::PlayerLoop::RunFrame(0.02f);
    // The events are static and outlive the test, while the handlers hold references to its local
    // vectors, so they must be removed before it returns.
    game::FirstPersonController::onEnterArea -= in;
    game::FirstPersonController::onExitArea -= out;
    EXPECT_EQ(entered, (std::vector<int>{static_cast<int>(door->type), static_cast<int>(capot->type)}));
    EXPECT_EQ(left, (std::vector<int>{static_cast<int>(door->type)}));
    // The capot was entered only once: leaving the door brings no second entry, so nothing sets
    // the current area again.
    EXPECT_EQ(walker->currentArea.get(), nullptr) << "still inside the engine bay's area";
}

TEST_F(DriverOnFootTest, AreasFollowTheTruckZoneAndTheCoupling) {
    using T = game::InteractableAreaType;
    using Z = game::TruckServiceZone;
    std::vector<game::InteractableArea*> areas;
    // The order matters: the flags in each row and the indices 3 (Malacate) and 4
    // (EngancheTrailer) below follow it. At y = -30 the areas lie far under the floor, out of the
    // walker's reach; only their on/off state is tested.
    for (T type : {T::Capot, T::TruckDoor, T::FuelTank, T::Malacate, T::EngancheTrailer})
        areas.push_back(Area(type, {0, -30, 0}));
    engine::PlayerLoop::RunFrame(0.02f);
    for (auto* area : areas) EXPECT_FALSE(area->IsOn()) << "off while the driver is in the truck";
    struct Case {
        Z zone;
        bool jobTrailer, levelTrailer, coupled;
        std::vector<bool> on;  // Capot, TruckDoor, FuelTank, Malacate, EngancheTrailer
    };
    // Against the first row, Surtidor adds the fuel tank, Taller takes away the capot and
    // MenuDiagnosis takes away everything. With a trailer, the coupling picks one of the last two:
    // coupled gives EngancheTrailer, uncoupled gives Malacate.
    for (const Case& c :
         std::vector<Case>{{Z::None, false, false, false, {true, true, false, false, false}},
                           {Z::Surtidor, false, false, false, {true, true, true, false, false}},
                           {Z::Taller, false, false, false, {false, true, false, false, false}},
                           {Z::Inflador, false, false, false, {true, true, false, false, false}},
                           {Z::MenuDiagnosis, false, false, false, {false, false, false, false, false}},
                           {Z::None, true, true, true, {true, true, false, false, true}},
                           {Z::None, true, true, false, {true, true, false, true, false}}}) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        services.zone = c.zone;
        services.jobTrailer = c.jobTrailer;
        services.levelTrailer = c.levelTrailer;
        services.coupled = c.coupled;
        // Invoked after all four values are set, and checked without running a frame: the areas
        // switch within the event itself.
        game::FirstPersonController::onExitTruck.Invoke();
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_EQ(areas[i]->IsOn(), c.on[i]) << i;
        // Back in the truck, so the next row begins with a real exit.
        game::FirstPersonController::onEnterTruck.Invoke();
    }
    // A truck resting on fewer than three wheels leaves every area off.
    services.zone = Z::None;
    // The trailer flags still stand from the last row, which had three areas on with six wheels,
    // so the wheel count alone accounts for all of them being off.
    services.wheels = 2;
    game::FirstPersonController::onExitTruck.Invoke();
    for (auto* area : areas) EXPECT_FALSE(area->IsOn());
    // Uncoupling starts: the crank's area comes on.
    services.wheels = 6;
    services.jobTrailer = services.levelTrailer = true;
    services.coupled = true;
    game::FirstPersonController::onExitTruck.Invoke();
    EXPECT_FALSE(areas[3]->IsOn());
    // Changed before the event, since the areas read the coupling when it fires.
    services.coupled = false;
    game::OnFootServices::onTrailerStartUnhook.Invoke();
    EXPECT_TRUE(areas[3]->IsOn());
    EXPECT_FALSE(areas[4]->IsOn());
}

// The on-foot panel's own buttons, by a click or by their keys: a jump at the first press, a crouch
// and up again, the lamp on the walker's head; a locked button locks its key.
TEST_F(DriverOnFootTest, TheWalkersButtonsAndTheirKeysJumpCrouchAndSwitchTheLamp) {
    game::FirstPersonModeUI* panel = game::FirstPersonModeUI::Create();
    GetOut();
    ASSERT_TRUE(walker->IsGrounded());
    ASSERT_TRUE(panel->btnJump && panel->btnCrouch && panel->btnLinterna);
    EXPECT_TRUE(panel->btnJump->gameObject()->activeInHierarchy()) << "shown wherever he stands";
    ASSERT_TRUE(walker->linterna->transform()->IsChildOf(walker->camViewer.get())) << "the lamp looks where he looks";

    // Press and release get a frame each, so a second press of the same key counts as a new one.
    const auto key = [this](engine::KeyCode k) {
        Next().KeyDown(k);
        Frame();
        Next().KeyUp(k);
        Frame();
    };
    // Both passes use the same walker, so each has to leave him standing and back on the ground.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by the keys" : "by the buttons");
        const auto press = [&](engine::Button* button, engine::KeyCode k) {
            if (byKey)
                key(k);
            else
                button->onClick.Invoke();
        };
        // One press goes all the way down, unlike CrouchPosition with its small steps. In the
        // button pass no frame runs before the checks, so body and view must both move within the
        // click.
        press(panel->btnCrouch.get(), game::FirstPersonModeUI::kCrouchKey);
        EXPECT_NEAR(walker->CapsuleHeight(), game::FirstPersonModeUI::kCrouchedHeight, 1e-4f);
        EXPECT_LT(walker->camViewer->localPosition().y, 1.0f) << "the view goes down with him";
        press(panel->btnCrouch.get(), game::FirstPersonModeUI::kCrouchKey);
        EXPECT_NEAR(walker->CapsuleHeight(), game::FirstPersonController::kStandingHeight, 1e-4f);

        // Compared with the state before, not with a fixed one: the first pass turns the lamp on
        // and the second turns it off.
        const bool lampWasOn = walker->linterna->enabled();
        press(panel->btnLinterna.get(), game::FirstPersonModeUI::kFlashlightKey);
        EXPECT_NE(walker->linterna->enabled(), lampWasOn);

        // The wait is bounded, so a walker who never lands fails the test instead of hanging it.
        for (int i = 0; i < 40 && !walker->IsGrounded(); ++i) Frame();
        const float feet = walker->transform()->position().y;
        press(panel->btnJump.get(), game::FirstPersonModeUI::kJumpKey);
        float highest = feet;
        for (int i = 0; i < 15; ++i) {
            Frame();
            // The peak is kept because he may be falling again before the 15 frames are over.
            highest = std::max(highest, walker->transform()->position().y);
        }
        // Jump needs two calls at full height, so the panel has to carry a single press through
        // both arming and leaping.
        EXPECT_GT(highest, feet + 0.05f) << "one press, one jump";
        for (int i = 0; i < 60 && !walker->IsGrounded(); ++i) Frame();
    }

    // Locked, as a lesson locks it: its key does nothing either.
    panel->btnLinterna->SetInteractable(false);
    const bool lamp = walker->linterna->enabled();
    // The same key worked the lamp in the loop above, so an unchanged lamp here comes from the
    // lock.
    key(game::FirstPersonModeUI::kFlashlightKey);
    EXPECT_EQ(walker->linterna->enabled(), lamp);
}
