// The part points of a tractor and its curtain trailer as the level loads them: where they are,
// whose records they carry, the trailer's reach rule; and on foot, uncoupling through the coupling
// bar and cranking the legs through the crank buttons, as the on-foot panel offers them.

#include "TrailerScenarioFixture.h"
#include "engine/ui/Button.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/FirstPersonModeUI.h"
#include "game/data/PartSaveData.h"
#include "game/truck/TruckWorld.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"

using game::PointPartSelector;
using game::PointPartSelectorType;
using Kind = game::PointPartSelectorType;

namespace {

// Each test starts with Rig(), which couples truck and trailer and fills `selector`; StandIn()
// then puts the driver on foot where a test needs him. Both assert inside a helper, and a failed
// ASSERT leaves only the helper, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test
// before it uses null members.
class PartPointsScenario : public TrailerScenario {
  protected:
    // The drive test's whole scene (cameras, the driver on foot and his panel) around the truck.
    game::Vehicle* SpawnTruck(const std::string& truck, float, float,
                              const std::function<void(game::TruckSaveData&)>& edit) override {
        // The two float arguments are ignored here; only the truck's name and the save-data edit
        // reach the scene.
        game::DriveTestScene::Build(engine::SceneManager::GetActiveScene(), truck, edit);
        return game::TruckWorld::LevelTruck();
    }
    // The rig coupled, the trailer's points announced to the truck's selector as the level does.
    void Rig() {
        ASSERT_TRUE(SpawnRig());
        // Coupled as it was placed, the joint whole: the truck stood on the ground, not on the
        // driver waiting beside it.
        ASSERT_EQ(events, (std::vector<std::string>{"hook", "connected"}));
        EXPECT_LT(KingpinOffset(), 0.05f);
        selector = vehicle->GetComponent<game::VehiclePartSelector>();
        ASSERT_NE(selector, nullptr);
        game::LevelManager* level = game::LevelManager::Instance();
        level->currentVehicleGo = vehicle->gameObject();
        // Checked before it is dereferenced below.
        ASSERT_TRUE(level->currentTrailerData);
        // The job takes this trailer, so its distance counts.
        level->currentJobData->trailer = level->currentTrailerData;
        // Announced only if no crank point is registered yet: a second announcement could double
        // the trailer's points, and the first test expects exactly one of this kind.
        if (selector->Count(Kind::MalacateMas) == 0) selector->InitTrailerForGame(*trailer, *level->currentTrailerData);
    }
    // The first point of the kind in the selector's list order, skipping empty references. Returns
    // null when there is none, and most callers dereference the result at once, so ask only for
    // kinds the rig carries.
    PointPartSelector* First(Kind kind) const {
        for (const auto& ref : selector->points)
            if (PointPartSelector* p = ref.get(); p && p->type == kind) return p;
        return nullptr;
    }
    // Out of the cab, on a piece of the shipped map's ground (getting out needs it), and standing
    // in the named action area of the trailer.
    void StandIn(const char* area) {
        // Built on the first call and kept for the rest of the test, so a second StandIn() only
        // moves the driver.
        if (!ground) {
            game::MapPartTemplates::Register();
            // Takes the first terrain shape that builds; the `!ground` in the condition keeps
            // later ones from being laid as well.
            for (const game::MapPartShape& shape : game::MapPartCatalog::All())
                if (shape.category == game::MapPartCategory::Terrain && !ground)
                    ground = game::MapPartTemplates::Build(shape.key);
            ASSERT_NE(ground, nullptr);
            engine::Vector3 at = vehicle->transform()->position();
            // Under the truck, but at height zero whatever the height of the truck's own origin.
            at.y = 0.0f;
            ground->transform()->SetPosition(at);
            Frames(2);
        }
        game::CameraManager* cameras = game::CameraManager::Existing();
        ASSERT_NE(cameras, nullptr);
        // The button toggles between cab and foot. Pressed when he is already out, it would put
        // him back in the cab, so it is pressed only from the cab.
        if (!cameras->isFirstPersonCamera) cameras->ClickEnterExitTruckButton();
        ASSERT_TRUE(cameras->isFirstPersonCamera);
        engine::Transform* at = trailer->transform()->Find(std::string("Triggers/Areas/") + area);
        ASSERT_NE(at, nullptr) << area;
        walker = cameras->firstPersonController.get();
        ASSERT_NE(walker, nullptr);
        // Moved through his rigid body and set down 0.1 above the area's origin; the half second
        // lets the physics carry out the move before a test looks at the panel's buttons.
        walker->rb->MovePosition(at->position() + engine::Vector3(0, 0.1f, 0));
        Seconds(0.5f);
    }

    game::VehiclePartSelector* selector = nullptr;
    game::FirstPersonController* walker = nullptr;
    engine::GameObject* ground = nullptr;
};

}  // namespace

TEST_F(PartPointsScenario, TheRigCarriesItsPointsOnItsOwnRecordsAllHiddenAtFirst) {
    ASSERT_NO_FATAL_FAILURE(Rig());
    const game::TruckSaveData& record = *game::LevelManager::Instance()->currentVehicleData;
    // Two wheels to an axle, one point each: a truck with three axles must have 6 rim points, 6
    // tyre points and 3 axle points.
    const int truckWheels = 2 * static_cast<int>(vehicle->chasis.axles.size());
    const int trailerWheels = 2 * static_cast<int>(trailer->axles.size());
    const struct {
        Kind kind;
        int count;
    } cases[] = {
        {Kind::Engine, 1},        {Kind::Limiter, 1},        {Kind::Battery, 1},
        {Kind::Gearbox, 1},       {Kind::Differential, 1},   {Kind::Fuel, 1},
        {Kind::PenteTurbina, 1},  {Kind::Rim, truckWheels},  {Kind::Tyre, truckWheels},
        {Kind::Axle, truckWheels / 2}, {Kind::Body, 1},      {Kind::BodyTrailer, 1},
        {Kind::RimTrailer, trailerWheels}, {Kind::TyreTrailer, trailerWheels},
        {Kind::FuelBoca, 1},      {Kind::LubricantBoca, 1},  {Kind::RefrigerationBoca, 1},
        {Kind::BarraEnganche, 1}, {Kind::MalacateMas, 1},    {Kind::MalacateMenos, 1},
    };
    for (const auto& c : cases) {
        // An exact count, so a point registered twice fails as surely as a missing one.
        EXPECT_EQ(selector->Count(c.kind), c.count) << static_cast<int>(c.kind);
        EXPECT_EQ(selector->ShownCount(c.kind), 0) << static_cast<int>(c.kind);
    }
    EXPECT_EQ(First(Kind::Engine)->engineSaveData, record.engineData) << "the profile's own record";
    // Pointers are compared, so this asks for the same record and not merely equal contents: a
    // change made through the point must land in the profile.
    EXPECT_EQ(First(Kind::Fuel)->chasisSaveData, record.chasisData);
    const PointPartSelector* tyre = First(Kind::Tyre);
    ASSERT_NE(tyre->secondaryPointPart.get(), nullptr);
    // Relies on list order: the first tyre point belongs to the left wheel of the first axle, and
    // its secondary point is the rim of that same wheel.
    EXPECT_EQ(tyre->tyreSaveData, record.chasisData->axlesData[0]->tyreL);
    EXPECT_EQ(tyre->secondaryPointPart->rimSaveData, record.chasisData->axlesData[0]->rimL);
    // A truck tyre point 0.7 above its rim point.
    EXPECT_NEAR(tyre->transform()->localPosition().y - tyre->secondaryPointPart->transform()->localPosition().y,
                0.7f, 1e-4f);
    EXPECT_TRUE(First(Kind::TyreTrailer)->isTrailer);
}

TEST_F(PartPointsScenario, TrailerWheelPointsShowOnlyWithinReachAndATapSelectsOnePoint) {
    ASSERT_NO_FATAL_FAILURE(Rig());
    selector->ShowPoints(Kind::TyreTrailer);
    EXPECT_EQ(selector->ShownCount(Kind::TyreTrailer), selector->Count(Kind::TyreTrailer));
    EXPECT_EQ(selector->ShownCount(Kind::Tyre), 0) << "the truck's tyres are another kind";
    selector->HidePoints(false);
    EXPECT_EQ(selector->ShownCount(Kind::TyreTrailer), 0);

    trailer->UnHookTrailer();
    // Uncoupling takes time: the status is waited for, up to 8 seconds, not read straight after
    // the call.
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::NotConnected; }, 8.0f));
    // Physics goes off before the trailer is placed by hand, so the distance tested is the one set
    // here.
    trailer->ActivatePhysics(false);
    // The two placements, 20.5 and 19.5 behind the truck along world z, bracket the reach limit.
    // No frame runs between the move and ShowPoints(), so the distance has to be judged inside
    // that call.
    trailer->transform()->SetPosition(vehicle->transform()->position() + engine::Vector3(0, 0, -20.5f));
    selector->ShowPoints(Kind::RimTrailer);
    EXPECT_EQ(selector->ShownCount(Kind::RimTrailer), 0) << "20.5 m away";
    trailer->transform()->SetPosition(vehicle->transform()->position() + engine::Vector3(0, 0, -19.5f));
    selector->ShowPoints(Kind::RimTrailer);
    EXPECT_EQ(selector->ShownCount(Kind::RimTrailer), selector->Count(Kind::RimTrailer));

    // Two tyre points shown: a tap on the second gives the first its normal colour back.
    selector->ShowPoints(Kind::Tyre);
    std::vector<PointPartSelector*> tyres;
    for (const auto& ref : selector->points)
        if (PointPartSelector* p = ref.get(); p && p->type == Kind::Tyre) tyres.push_back(p);
    // The two indexes below need at least two entries.
    ASSERT_GE(tyres.size(), 2u);
    PointPartSelector* a = tyres[0];
    PointPartSelector* b = tyres[1];
    a->OnClick();
    EXPECT_TRUE(a->IsSelected());
    b->OnClick();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // Current() is static: one selection is shared by all points, which is why selecting b has to
    // release a.
    EXPECT_EQ(PointPartSelector::Current(), b);
    // Passing true drops the selection along with the points, so Current() must not go on naming a
    // hidden point.
    selector->HidePoints(true);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(PointPartSelector::Current(), nullptr);
}

TEST_F(PartPointsScenario, OnFootTheCouplingBarUncouplesAndTheCrankButtonsMoveTheLegs) {
    ASSERT_NO_FATAL_FAILURE(Rig());
    game::FirstPersonModeUI* panel = game::FirstPersonModeUI::Existing();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(StandIn("EngancheTrailer"));
    ASSERT_TRUE(panel->btnUnhook->gameObject()->activeSelf()) << "the uncouple button beside the fifth wheel";
    // The button only brings out the bar; the trailer lets go when the bar itself is clicked.
    panel->OnClickUnhookTrailerBtn();
    PointPartSelector* bar = First(Kind::BarraEnganche);
    ASSERT_TRUE(bar->gameObject()->activeSelf()) << "the coupling bar to pull";
    bar->OnClick();
    // The hooked flag falls within the click, while the connection status follows later and is
    // waited for below.
    EXPECT_FALSE(trailer->isHooked);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnUnhook->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::NotConnected; }, 8.0f));

    ASSERT_NO_FATAL_FAILURE(StandIn("Malacate"));
    ASSERT_TRUE(panel->btnMalacate->gameObject()->activeSelf()) << "the crank at the legs";
    panel->OnClickMalacateBtn();
    EXPECT_TRUE(panel->isKingpinCameraOn);
    // Mind the names: MalacateMenos raises the legs and MalacateMas lowers them.
    PointPartSelector* up = First(Kind::MalacateMenos);
    PointPartSelector* down = First(Kind::MalacateMas);
    ASSERT_TRUE(up->gameObject()->activeSelf());
    ASSERT_TRUE(down->gameObject()->activeSelf());
    engine::Transform* legs = trailer->legs.go->transform();
    const float before = legs->localPosition().y;
    // Each click moves the legs 0.01 at once, with no frame needed: five up give +0.05, then three
    // down leave +0.02 from the start.
    for (int i = 0; i < 5; ++i) up->OnClick();
    EXPECT_NEAR(legs->localPosition().y, before + 0.05f, 1e-3f) << "five turns up";
    for (int i = 0; i < 3; ++i) down->OnClick();
    EXPECT_NEAR(legs->localPosition().y, before + 0.02f, 1e-3f) << "three turns back down";
}

namespace {

// The parameter is how far to the truck's right it stands, in metres, when it backs under again;
// negative is left.
class PartPointsRecouple : public PartPointsScenario, public ::testing::WithParamInterface<float> {};

}  // namespace

// Uncoupled on foot, the driver gets back in, pulls forward and backs under the trailer again off
// the plate's centre: the kingpin is drawn onto the plate, and the rig drives off with it held.
TEST_P(PartPointsRecouple, BackingUnderAgainOffTheCentreCouplesAndTheRigDrivesOff) {
    const float side = GetParam();
    ASSERT_NO_FATAL_FAILURE(Rig());
    game::FirstPersonModeUI* panel = game::FirstPersonModeUI::Existing();
    ASSERT_NO_FATAL_FAILURE(StandIn("EngancheTrailer"));
    panel->OnClickUnhookTrailerBtn();
    First(Kind::BarraEnganche)->OnClick();
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::NotConnected; }, 8.0f));
    game::CameraManager* cameras = game::CameraManager::Existing();
    // The same toggle as in StandIn(), this time taking him from foot to cab.
    cameras->ClickEnterExitTruckButton();
    ASSERT_FALSE(cameras->isFirstPersonCamera) << "back in the cab";
    // Hands the truck the scripted controls, so that the pedal, gear and steering values set below
    // reach it.
    vehicle->SetInputSource(input);

    // Forward and aside, then straight back under the trailer.
    const engine::Transform* t = vehicle->transform();
    // With side 0.2 the truck lands 3 m ahead, 0.2 m to the right and 5 cm up, to drop onto its
    // wheels. The heading is kept, so reversing straight carries the same sideways error back to
    // the plate.
    vehicle->Teleport(t->position() + t->forward() * 3.0f + t->right() * side + engine::Vector3(0, 0.05f, 0),
                      t->eulerAngles());
    Seconds(2.0f);
    // Forgets what was recorded up to here, so the last check counts only breaks after the truck
    // starts back.
    events.clear();
    ASSERT_TRUE(StartEngine());
    // One gear down selects reverse, so the throttle below drives the truck backwards.
    input->Press(game::ScriptedTruckInput::Request::GearDown);
    Frames(2);
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 0.3f;
    ASSERT_TRUE(RunUntil([&] { return trailer->status == game::ConnectionStatus::Connected; }, 20.0f))
        << "the fifth wheel takes the kingpin";
    input->held.throttleInput = 0.0f;
    input->held.brakeInput = 1.0f;
    Seconds(1.0f);
    // Only the sideways offset is measured. Starting 0.2 or 0.25 off, it can fall under 0.03 only
    // if the kingpin was drawn across.
    EXPECT_LT(KingpinOffsetAcross(), 0.03f) << "the kingpin sits at the plate's centre";

    input->held.brakeInput = 0.0f;
    SelectForward();
    input->held.throttleInput = 0.5f;
    Seconds(8.0f);
    // The throttle stays at 0.5, so the joint is loaded in a bend as well as on the straight.
    input->held.steerInput = 0.3f;
    Seconds(4.0f);
    EXPECT_EQ(trailer->status, game::ConnectionStatus::Connected) << "the joint held";
    EXPECT_TRUE(trailer->isHooked);
    EXPECT_GT(trailer->kmhRigidbody, 5.0f) << "the trailer follows the truck";
    EXPECT_LT(KingpinOffsetAcross(), 0.05f) << "and stays on the plate";
    // Catches a joint that parted and coupled again on the way, which the final status alone would
    // not show.
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("not connected")), 0);
}

// One run dead centre, one 0.2 to the right and one 0.25 to the left, so both directions of the
// pull are tried.
INSTANTIATE_TEST_SUITE_P(Aside, PartPointsRecouple, ::testing::Values(0.0f, 0.2f, -0.25f));
