// The basic tasks' list of the level: which of the game's events mark which task, the learned colour
// and the explanation pages.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/control/FirstPersonController.h"
#include "game/control/OnFootServices.h"
#include "game/core/FadeInOutManager.h"
#include "game/jobs/JobEvents.h"
#include "game/truck/Engine.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/UITutorial.h"
#include "game/ui/map/MapViewer.h"
#include "game/world/GPS.h"

namespace game::test {
namespace {

// Raises the game's events by hand and reads what the tutorial panel made of them, without
// building a truck, a map or a driver. The panel must exist before an event is raised, so SetUp
// builds it right after the reset. Learned() gathers the marked tasks in the order of their
// values, and the table compares that whole list, so an extra task fails a case just as a missing
// one does. The remaining tests cover when the list is visible, which explanation page is open,
// and the approval once every task is learned.
class UITutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        panel = UITutorial::Build(*UICanvas::Create("Hud", 0)->transform());
    }
    void TearDown() override { engine::Runtime::Reset(); }
    std::vector<UITutorial::Task> Learned() const {
        std::vector<UITutorial::Task> tasks;
        for (int i = 0; i < UITutorial::kTasks; ++i)
            if (panel->IsLearned(UITutorial::Task(i))) tasks.push_back(UITutorial::Task(i));
        return tasks;
    }
    UITutorial* panel = nullptr;
};

TEST_F(UITutorialTest, EachTaskIsLearnedByItsOwnEventsOnly) {
    using T = UITutorial;
    struct Case {
        const char* what;
        std::function<void()> events;
        std::vector<UITutorial::Task> learned;
    };
    // Each expected list must follow the order of the Task values, because Learned() builds its
    // list that way. An empty list means the event marks nothing.
    const std::vector<Case> cases = {
        {"entering alone", [] { FirstPersonController::onEnterTruck.Invoke(); }, {}},
        {"leaving then entering",
         [] {
             FirstPersonController::onExitTruck.Invoke();
             FirstPersonController::onEnterTruck.Invoke();
         },
         {T::EnterExitTruck}},
        {"entering then leaving",
         [] {
             // The reverse of the case above gives the same result: the task needs both events, in
             // either order.
             FirstPersonController::onEnterTruck.Invoke();
             FirstPersonController::onExitTruck.Invoke();
         },
         {T::EnterExitTruck}},
        {"starting alone", [] { Engine::onTurnOn.Invoke(); }, {}},
        {"stopping then starting",
         [] {
             // The stop comes first here; the case above shows that a start with no stop before it
             // teaches nothing.
             Engine::onTurnOff.Invoke();
             Engine::onTurnOn.Invoke();
         },
         {T::TurnOnOffEngine}},
        {"the map", [] { MapViewer::onOpen.Invoke(); }, {T::OpenMap}},
        {"a GPS target", [] { GPS::onModeSet.Invoke(GPSMode::ToGasStation); }, {T::SetGPS}},
        {"fuel", [] { OnFootServices::onStartChargeOf.Invoke(PropActionType::ChargeFuel); }, {T::ChargeGasoil}},
        {"engine oil", [] { OnFootServices::onStartChargeOf.Invoke(PropActionType::ChargeEngineOil); }, {T::ChargeOil}},
        {"coolant", [] { OnFootServices::onStartChargeOf.Invoke(PropActionType::ChargeEngineCoolant); }, {}},
        {"premium fuel", [] { OnFootServices::onStartChargeOf.Invoke(PropActionType::ChargeFuelPremium); }, {}},
        {"cargo on the truck", [] { JobEvents::onTruckLoaded.Invoke(); }, {T::LoadTruck}},
        {"cargo on the trailer", [] { JobEvents::onTrailerLoaded.Invoke(); }, {}},
        {"a delivery", [] { JobEvents::onLoadDelivered.Invoke(); }, {T::UnloadTruck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Learned tasks stay with the panel, so each case gets a new one. The old panel is
        // destroyed before SetUp, called by hand, resets the runtime and points the member at the
        // replacement.
        engine::Object::DestroyImmediate(panel->gameObject());
        SetUp();
        c.events();
        EXPECT_EQ(Learned(), c.learned);
        for (UITutorial::Task task : c.learned) {
            // Buttons are indexed by the task's value, so their order in the panel has to match
            // the enum.
            const engine::Image* image = panel->buttons[std::size_t(task)]->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->color(), panel->colorTaskLearned);
        }
    }
}

TEST_F(UITutorialTest, TheListShowsInTheDrivingSchoolHidesForTheMapAndComesBackAfterIt) {
    EXPECT_FALSE(panel->tasksPanel->activeSelf()) << "hidden when made";
    // The test selects no game mode before this event, and in that state the end of the fade must
    // leave the list hidden.
    FadeInOutManager::onFinishFadeToGame.Invoke();
    EXPECT_FALSE(panel->tasksPanel->activeSelf()) << "a gameplay level has no task list";
    MapViewer::onOpen.Invoke();
    EXPECT_FALSE(panel->tasksPanel->activeSelf());
    // The list was hidden before the map opened, so closing the map does not just restore the
    // earlier state; it turns the list on.
    MapViewer::onClose.Invoke();
    EXPECT_TRUE(panel->tasksPanel->activeSelf()) << "closing the map shows it in any mode";
}

TEST_F(UITutorialTest, AButtonOpensItsOwnExplanationAndAllEightApproveTheList) {
    panel->buttons[UITutorial::SetGPS]->onClick.Invoke();
    EXPECT_TRUE(panel->learnPanel->activeSelf());
    // Checks every page, not just the requested one: exactly the page whose index equals SetGPS
    // may be active.
    for (int i = 0; i < UITutorial::kTasks; ++i)
        EXPECT_EQ(panel->panels[std::size_t(i)]->activeSelf(), i == UITutorial::SetGPS) << i;
    // Pressed with the first page still open, so the switch itself must close the old page.
    panel->buttons[UITutorial::LoadTruck]->onClick.Invoke();
    EXPECT_FALSE(panel->panels[UITutorial::SetGPS]->activeSelf());
    EXPECT_TRUE(panel->panels[UITutorial::LoadTruck]->activeSelf());

    // Marks every task but the last one. The single call further down completes the set only while
    // UnloadTruck has the highest value.
    for (int i = 0; i < UITutorial::kTasks - 1; ++i) panel->SetLearned(UITutorial::Task(i));
    // A frame runs before this check as well, so a false result means a task is missing and not
    // that the panel had no chance to update.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FALSE(panel->approvedTutorial);
    panel->SetLearned(UITutorial::UnloadTruck);
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_TRUE(panel->approvedTutorial);
}

}  // namespace
}  // namespace game::test
