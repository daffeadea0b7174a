// The weigh station of USA-WEST as a player meets it: driving the new player's truck onto the
// platform, following the operator's requests, reading the ticket; then driving off and back on for
// a second weighing, which starts again from the greeting.

#include <gtest/gtest.h>

#include <vector>

#include "JobLoopFixture.h"
#include "LevelShots.h"
#include "engine/render/Camera.h"
#include "game/core/PlayerMessages.h"
#include "game/jobs/Balanza2.h"
#include "game/ui/hud/UITutorial.h"

namespace {

using game::BalanzaStatus;

class WeighStation : public LevelPictureScenarioOf<JobLoop> {
  protected:
    void SetUp() override {
        LevelPictureScenarioOf<JobLoop>::SetUp();
        // The steps of the weighings; the station starts switched off when the map is built.
        entered = game::Balanza2::onStatusEntered += [this](game::Balanza2* station, BalanzaStatus status) {
            scale = station;
            if (status != BalanzaStatus::Off || !steps.empty()) steps.push_back(status);
        };
    }
    void TearDown() override {
        game::Balanza2::onStatusEntered -= entered;
        LevelPictureScenarioOf<JobLoop>::TearDown();
    }

    // A point of the station's cell in its own frame (+z from its drive towards the booth), on the map.
    Vector3 Site(float x, float z, float y = 0) const {
        return origin + engine::Quaternion::Euler(0, yaw, 0) * Vector3(x, y, z);
    }
    // Straight back along the drive until the front axle is at `z` of the station's frame.
    bool ReverseTo(float z, float limit) {
        input->Press(Request::GearDown);
        Frames(2);
        input->held.brakeInput = 0;
        for (int i = 0; i < int(limit / kDt); ++i) {
            const Vector3 local =
                engine::Quaternion::Euler(0, -yaw, 0) * (Map(Truck()->transform()->position()) - origin);
            if (local.z <= z) break;
            input->held.throttleInput = Speed() < 4.0f ? 0.3f : 0.0f;
            input->held.steerInput = std::clamp(0.4f * local.x, -1.0f, 1.0f);
            engine::PlayerLoop::RunFrame(kDt);
        }
        return StopRig();
    }
    bool UntilStatus(BalanzaStatus status, float limit) {
        return Until([&] { return scale && scale->status == status; }, limit);
    }

    Vector3 origin;
    float yaw = 0;
    game::Balanza2* scale = nullptr;
    std::vector<BalanzaStatus> steps;
    engine::EventHandle entered;
};

TEST_F(WeighStation, TheOperatorTalksTheDriverThroughAWeighingAndASecondOneStartsAgain) {
    const game::SaveEscenario world = ReadWorld("USA-WEST");
    const auto station = std::find_if(world.edificios.begin(), world.edificios.end(),
                                      [](const auto& b) { return b.gamePrefab == "balanza_camiones"; });
    ASSERT_NE(station, world.edificios.end()) << "USA-WEST has its weigh station";
    origin = station->pos;
    yaw = station->eulerRot.y;

    // The new player's truck, alone, at the foot of the station's drive facing the platform.
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    job.truck->shouldSpawnFromHome = false;
    job.truck->mapPosition->position = Site(0, -27, 1.0f);
    job.truck->mapPosition->rotation = engine::Quaternion::Euler(0, yaw, 0);
    const GearboxKept gearbox;
    player->SaveProfile();
    ASSERT_TRUE(StartLevelUndrawn()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    Seconds(2.0f);
    input = std::make_shared<game::ScriptedTruckInput>();
    input->held.inputMode = game::ControllerMode::External;
    input->held.gearboxMode = game::GearboxMode::Auto;
    Truck()->SetInputSource(input);
    ASSERT_TRUE(StartEngine());

    // Onto the platform, front axle near its far end, and stop.
    ASSERT_TRUE(Drive({Site(0, -20), Site(0, -12), Site(0, 2)}, 60.0f));
    ASSERT_NE(scale, nullptr) << "the station noticed the truck";
    ASSERT_TRUE(UntilStatus(BalanzaStatus::EsperandoEngineOff, 5.0f)) << "status " << int(scale->status);
    EXPECT_EQ(steps.front(), BalanzaStatus::Initializing);
    EXPECT_EQ(scale->alreadyEnteredTruckAxles.size(), Truck()->chasis.axles.size());
    Seconds(2.5f);
    EXPECT_EQ(scale->uiOperarioSpeech->text(), game::PlayerMessages::Translate("scale_engine_off"));
    ASSERT_TRUE(StopEngine());
    ASSERT_TRUE(UntilStatus(BalanzaStatus::EsperandoParkBrake, 3.0f));
    game::CanvasManager::Instance()->EngageParkBrake();
    ASSERT_TRUE(UntilStatus(BalanzaStatus::Finished, 8.0f));
    const std::vector<BalanzaStatus> lastSteps(steps.end() - 4, steps.end());
    EXPECT_EQ(lastSteps, (std::vector<BalanzaStatus>{BalanzaStatus::EsperandoEngineOff,
                                                      BalanzaStatus::EsperandoParkBrake,
                                                      BalanzaStatus::ImprimiendoPapel, BalanzaStatus::Finished}));

    // The ticket: the weight of the rig from its axles.
    float axles = 0;
    for (int i = 0; i < scale->TruckAxleCount(); ++i) {
        EXPECT_GT(scale->TruckAxleKg(i), 1500.0f) << "axle " << i;
        axles += scale->TruckAxleKg(i);
    }
    const float mass = Truck()->rb->mass();
    EXPECT_NEAR(scale->currentWeight, mass, 0.06f * mass);
    EXPECT_NEAR(scale->currentWeight, axles, 0.03f * axles);
    const std::string ticket = scale->uiOperarioSpeech->text();
    EXPECT_EQ(ticket, game::PlayerMessages::Translate("scale_your_weight") + " " +
                          game::Balanza2::WeightText(scale->currentWeight));
    EXPECT_NE(scale->uiWeight->text(), "0 KG");
    if (reason_.empty()) {
        // The board as the driver sees it beside the platform's head.
        engine::GameObject* eye = engine::GameObject::Create("BoardCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition(World(Site(-1.2f, 2.0f, 2.6f)));
        eye->transform()->LookAt(World(Site(-3.6f, 5.5f, 2.6f)));
        ASSERT_TRUE(Shoot("weigh_station_ticket.png", camera));
        engine::Object::Destroy(eye);
        // The basic tasks' list over the same drive: the engine was started and stopped.
        game::UITutorial* tasks = game::CanvasManager::Instance()->uiTutorial.get();
        ASSERT_NE(tasks, nullptr);
        EXPECT_TRUE(tasks->IsLearned(game::UITutorial::TurnOnOffEngine));
        EXPECT_FALSE(tasks->IsLearned(game::UITutorial::OpenMap));
        tasks->tasksPanel->SetActive(true);
        tasks->buttons[game::UITutorial::SetGPS]->onClick.Invoke();
        ASSERT_TRUE(Shoot("task_list.png", nullptr, false));
        tasks->learnPanel->SetActive(false);
        tasks->tasksPanel->SetActive(false);
    }

    // Off the platform onto the forecourt: the station switches off.
    ASSERT_TRUE(StartEngine());
    ASSERT_TRUE(Drive({Site(0, 4), Site(0, 16)}, 40.0f));
    ASSERT_TRUE(UntilStatus(BalanzaStatus::Off, 3.0f)) << "status " << int(scale->status);
    EXPECT_FALSE(scale->uiWeight->gameObject()->activeSelf());

    // Back onto it: a new weighing from the greeting, which waits for its own ticket.
    steps.clear();
    ASSERT_TRUE(ReverseTo(0.0f, 60.0f));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), BalanzaStatus::Initializing);
    ASSERT_TRUE(UntilStatus(BalanzaStatus::EsperandoEngineOff, 5.0f)) << "status " << int(scale->status);
    ASSERT_TRUE(StopEngine());
    ASSERT_TRUE(UntilStatus(BalanzaStatus::EsperandoParkBrake, 3.0f));
    game::CanvasManager::Instance()->EngageParkBrake();
    ASSERT_TRUE(UntilStatus(BalanzaStatus::ImprimiendoPapel, 3.0f));
    Seconds(3.0f);
    EXPECT_EQ(scale->status, BalanzaStatus::ImprimiendoPapel) << "the first ticket does not end the second";
    ASSERT_TRUE(UntilStatus(BalanzaStatus::Finished, 4.0f));
    EXPECT_NE(scale->uiWeight->text(), "0 KG");
}

}  // namespace
