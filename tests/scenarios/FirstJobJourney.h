#pragma once

// A new player's first job, as the README walks him through it, for one seed of the game's random
// generator (the job offers, the company's rig and its wear all follow from it): a first start
// from an empty data folder, the names typed in, the first lesson of the licences screen, USA-WEST
// and an offer with a company rig on the maps and jobs screen, the bonus panel's drive button, and
// in the level the lent truck started with the key, backed under the lent trailer, and driven
// along the navigator's route to the client, the unload and the end-of-job screen, back in the menu
// with the pay and the experience, and a new start that keeps them. Menus by the mouse and the
// keyboard, the truck through its input; the scenario test and the bench play the same journey.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JobLoopFixture.h"
#include "DrivingSchoolPlayer.h"
#include "KeyboardDriver.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AdsManager.h"
#include "game/services/PrivacyPanel.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/jobs/JobAvailableItemUI.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/ui/jobs/UIBonus.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicense.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/world/AStarNode.h"
#include "game/world/GPS.h"

// How far one seed's journey went.
struct FirstJobOutcome {
    uint32_t seed = 0;
    std::string step;        // the step reached; the one that failed when not delivered
    bool delivered = false;  // paid, and the pay and experience kept over a new start
    double gameMinutes = 0;  // min of game time from the drive button to the pay
    int paid = 0;            // money units the job paid
    int xp = 0;              // experience points after the job
    std::string job;         // from where to where
};

class FirstJob : public JobLoop {
  public:
    // The seeds every run plays: any of them failing fails the run.
    static constexpr uint32_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};

  protected:
    void SetUp() override {
        // Before the boot: the menu's first draws follow from the seed too.
        engine::Random::InitState(int(seed_));
        termsAcceptedBefore = false;  // a first start: the privacy panel comes first
        JobLoop::SetUp();
        mouse = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(mouse);
        Frames(30);
    }
    void TearDown() override {
        keyboard.reset();
        undrawn.reset();
        engine::Input::Reset();
        JobLoop::TearDown();
    }

    // What the player sees at each step, for the windowed run's pictures.
    std::function<void(const std::string& step)> onStep;
    void Step(const std::string& name) {
        outcome.step = name;
        if (onStep) onStep(name);
    }

    // The mouse over the middle of a control, a click; true when the button heard it.
    static engine::Vector2 CentreOf(engine::Component* c) {
        const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void ClickAt(const engine::Vector2& at) {
        const int64_t now = engine::Time::frameCount();
        mouse->AtFrame(now + 1).MouseMove(at);
        mouse->AtFrame(now + 2).MouseButton(0, true);
        mouse->AtFrame(now + 3).MouseButton(0, false);
        Frames(5);
    }
    bool Click(engine::Button* button) {
        if (!button || !button->gameObject()->activeInHierarchy()) return false;
        bool clicked = false;
        engine::EventHandle heard = button->onClick += [&clicked] { clicked = true; };
        ClickAt(CentreOf(button));
        button->onClick -= heard;
        return clicked;
    }
    bool ClickNamed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && Click(go->GetComponent<engine::Button>());
    }
    void Type(const std::string& text) {
        mouse->AtFrame(engine::Time::frameCount() + 1).Text(text);
        Frames(2);
    }
    void Key(engine::KeyCode key) {
        mouse->AtFrame(engine::Time::frameCount() + 1).KeyDown(key);
        mouse->AtFrame(engine::Time::frameCount() + 2).KeyUp(key);
        Frames(3);
    }

    // The long drives play undrawn: nothing in the simulation waits for a frame to be drawn.
    struct Undrawn {
        Undrawn() { engine::Graphics::UnregisterLoopHooks(); }
        ~Undrawn() { engine::Graphics::RegisterLoopHooks(); }
    };

    // ---- The menu ------------------------------------------------------------------------------

    // A first start: a new player with what the game gives him, nothing set by hand.
    void MeetTheMenu() {
        Step("menu");
        ASSERT_EQ(SceneName(), "Menu");
        const game::PlayerProfile& profile = *player->profile;
        EXPECT_EQ(profile.xp, 0);
        EXPECT_FALSE(profile.license) << "a new player holds no licence";
        EXPECT_FALSE(profile.currentJob->HasTruckSelected()) << "and owns no truck";
        EXPECT_TRUE(profile.storedTrucks.empty() && profile.storedTrailers.empty());
        EXPECT_FALSE(profile.currentJob->acceptedJob);
        moneyAtStart = profile.money;
        // The loading cover fades off the menu before anything takes a click.
        ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 5.0f));
        // The privacy terms over everything: accepted as they stand, both choices off.
        auto* privacy = engine::FindObjectOfType<game::PrivacyPanel>();
        ASSERT_TRUE(privacy && privacy->panel && privacy->panel->activeSelf())
            << "the privacy panel at a first start";
        ASSERT_TRUE(Click(privacy->acceptButton.get())) << "the privacy panel's accept";
        EXPECT_FALSE(privacy->panel->activeSelf());
        EXPECT_TRUE(game::AdsManager::IsRewardedReady()) << "ads start once the terms are accepted";
        // The news of the version cover the menu at a first start: closed first.
        auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
        if (news && news->panelWhatsNew && news->panelWhatsNew->activeSelf()) {
            ASSERT_TRUE(Click(news->closeButton.get())) << "the news' close button";
        }
    }

    void TypeTheNames() {
        Step("names");
        game::UIMainMenu* screen = game::UIMainMenu::Existing();
        ASSERT_TRUE(screen && screen->inputPlayerName && screen->inputCompanyName);
        engine::InputField* name = screen->inputPlayerName.get();
        ClickAt(CentreOf(name));
        ASSERT_TRUE(name->isFocused()) << "the driver's name field takes the keys";
        name->SelectAll();
        Type("Rosa Marquez");
        Key(engine::KeyCode::Return);
        engine::InputField* company = screen->inputCompanyName.get();
        ClickAt(CentreOf(company));
        ASSERT_TRUE(company->isFocused());
        company->SelectAll();
        Type("Ruta 40 Freight");
        Key(engine::KeyCode::Return);
        EXPECT_EQ(player->profile->displayName, "Rosa Marquez");
        EXPECT_EQ(player->profile->companyName, "Ruta 40 Freight");
    }

    // The bulb of the toolbar, then the first lesson, driven in the driving school: the Rookie
    // licence when it is passed, back on the licences screen.
    void TakeTheFirstLesson() {
        Step("licences");
        ASSERT_TRUE(ClickNamed("BtnLicenses")) << "the licences button";
        Frames(3);
        DrivingSchoolPlayer school(mouse);
        ASSERT_TRUE(school.TakeLesson(1, [] {
            const game::LevelManager* level = game::LevelManager::Existing();
            return SceneName() == "Level" && level && level->readyToPlay;
        })) << "the first lesson's level";
        // The lesson as he sees it: faded in, with its first help shown.
        DrivingSchoolPlayer::UntilHelp("tut_1_press_engine_button");
        Seconds(1.0f);
        Step("lesson1");
        ASSERT_TRUE(school.PlayLessonOne());
        ASSERT_TRUE(Until([] { return SceneName() == "Menu" && game::MenuManager::Existing() &&
                                      !game::FadeInOutManager::Instance()->coverShown(); },
                          30.0f))
            << "back in the menu after the lesson";
        auto* licences = engine::FindObjectOfType<game::UILicenses>(true);
        ASSERT_TRUE(licences && licences->IsOpen()) << "the menu opens on the licences after a lesson";
        const game::PlayerProfile& profile = *player->profile;
        ASSERT_TRUE(profile.license) << "the first lesson gives the first licence";
        EXPECT_EQ(profile.license->name(), "Rookie");
        EXPECT_GT(profile.xp, 0);
        xpBeforeTheJob = profile.xp;
        // How far he is from the next licence: the Rookie card's band, part reached.
        ASSERT_FALSE(licences->license.empty());
        const game::UILicense* rookie = licences->license.front().get();
        ASSERT_TRUE(rookie && rookie->license == profile.license.get());
        EXPECT_GT(rookie->amount, 0.0f);
        EXPECT_LT(rookie->amount, 100.0f);
        // The box that comes with the licence names it as the cards do; "Work" takes him to the
        // jobs, with a word that the other lessons are still there.
        game::Modal* box = game::Modal::Existing();
        ASSERT_TRUE(box && box->IsShown()) << "the first licence's box";
        EXPECT_NE(box->lastText.find(profile.license->LicenseName), std::string::npos) << box->lastText;
        Step("licence_rookie");
        // A box's buttons go with the box, so they are clicked where they stand, not held.
        std::vector<engine::Button*> options = box->Buttons();
        ASSERT_EQ(options.size(), 2u);
        const int shown = box->shownCount;
        ClickAt(CentreOf(options[1]));
        Frames(3);
        ASSERT_EQ(box->shownCount, shown + 1) << "Work answers with a reminder of the lessons";
        ASSERT_TRUE(box->IsShown());
        options = box->Buttons();
        ASSERT_EQ(options.size(), 1u);
        ClickAt(CentreOf(options.front()));
        Frames(3);
        EXPECT_FALSE(box->IsShown());
    }

    // The map button, USA-WEST, and among the offers the list shows without scrolling the shortest
    // one he may take: every offer of a player without a truck comes with a company rig.
    void AcceptAnOffer() {
        // "Work" on the licence's box opened the jobs already; otherwise the map button does.
        game::UIJobs* screen = game::UIJobs::Find();
        if (!screen || !screen->IsOpen()) {
            ASSERT_TRUE(ClickNamed("BtnJobs")) << "the maps and jobs button";
            Frames(3);
            screen = game::UIJobs::Find();
        }
        Step("jobs");
        ASSERT_TRUE(screen && screen->IsOpen());
        game::JobMapItemUI* usaWest = nullptr;
        for (engine::Transform* child : screen->officialList->children())
            if (auto* entry = child->gameObject()->GetComponent<game::JobMapItemUI>();
                entry && entry->currentMetadata && entry->currentMetadata->name == "USA-WEST")
                usaWest = entry;
        ASSERT_TRUE(usaWest) << "USA-WEST among the maps";
        ASSERT_TRUE(Click(usaWest->button.get())) << "the map's entry";
        Frames(3);
        ASSERT_EQ(player->profile->currentJob->mapName, "USA-WEST");
        engine::ScrollRect* list = screen->jobsAvailablesScroll->scrollRect.get();
        const auto view = static_cast<engine::RectTransform*>(list->transform())->GetWorldCorners();
        const engine::Vector2 middle = CentreOf(list);
        game::JobAvailableItemUI* chosen = nullptr;
        int valid = 0;
        // The shortest offer he may take in sight; none in sight, the wheel scrolls the list on.
        auto inSight = [&] {
            chosen = nullptr;
            valid = 0;
            for (game::JobAvailableItemUI* entry : screen->jobsAvailablesScroll->Entries()) {
                EXPECT_FALSE(entry->jobMenuData->ownedTruck || entry->jobMenuData->ownedTrailer)
                    << "he owns nothing";
                if (!entry->jobMenuData->IsValid()) continue;
                ++valid;
                const engine::Vector2 at = CentreOf(entry->button.get());
                if (at.y < view[0].y + 20 || at.y > view[2].y - 20) continue;
                if (!chosen || entry->jobMenuData->job.distance < chosen->jobMenuData->job.distance)
                    chosen = entry;
            }
            return chosen != nullptr;
        };
        for (int notch = 0; notch < 40 && !inSight() && valid > 0; ++notch) {
            const int64_t now = engine::Time::frameCount();
            mouse->AtFrame(now + 1).MouseMove(middle);
            mouse->AtFrame(now + 2).Scroll({0, -1});
            Frames(4);
        }
        ASSERT_GT(valid, 0) << "a Rookie without a truck gets offers he may take";
        ASSERT_TRUE(chosen) << "an offer he may take in sight";
        offer = chosen->jobMenuData->job;
        char text[240];
        std::snprintf(text, sizeof text, "%s (%s) to %s (%s), %.0f", offer.fromCompany.c_str(),
                      offer.fromRegion.c_str(), offer.toCompany.c_str(), offer.toRegion.c_str(), offer.distance);
        outcome.job = text;
        ASSERT_TRUE(Click(chosen->button.get())) << "the offer";
        game::ModalJob* dialog = screen->jobsAvailablesScroll->modalJob.get();
        ASSERT_TRUE(dialog && dialog->IsOpen());
        ASSERT_TRUE(Click(dialog->acceptButton.get())) << "accept";
        const game::CurrentJobSaveData& job = *player->profile->currentJob;
        ASSERT_TRUE(job.acceptedJob);
        EXPECT_EQ(job.fromCompany, offer.fromCompany);
        EXPECT_EQ(job.toCompany, offer.toCompany);
        ASSERT_TRUE(job.HasTruckSelected() && job.HasTrailerSelected()) << "the company lends a rig";
        EXPECT_FALSE(job.truck->isOwned || job.trailer->isOwned);
        EXPECT_TRUE(job.trailer->isLoaded) << "the lent trailer waits loaded at the loading yard";
        EXPECT_TRUE(screen->panelWithJob->activeSelf());
        Step("offer_accepted");
    }

    // The drive button in the lower right, still in sight over the jobs screen; the bonus panel's
    // drive, the loading screen, the level.
    void Drive() {
        ASSERT_TRUE(ClickNamed("BtnDrive")) << "the drive button";
        Frames(2);
        auto* bonus = engine::FindObjectOfType<game::UIBonus>(true);
        ASSERT_TRUE(bonus && bonus->driveButton && bonus->gameObject()->activeInHierarchy())
            << "the bonus panel";
        Step("bonus");
        drivePressedAt = engine::Time::timeAsDouble();
        ASSERT_TRUE(Click(bonus->driveButton.get())) << "the bonus panel's drive";
        Frames(10);
        Step("loading");
        ASSERT_TRUE(UntilLevelReady(120.0f)) << (returnedWith.empty() ? "timed out" : returnedWith.front());
        Seconds(2.0f);
        Step("level_start");
    }

    // ---- The level -----------------------------------------------------------------------------

    Vector3 MapOf(engine::Transform* t) const { return Map(t->position()); }
    std::string Where() {
        const Vector3 t = MapOf(Truck()->transform());
        char text[200];
        const game::Vehicle& v = *Truck();
        std::snprintf(text, sizeof text, "truck at %.1f %.1f heading %.0f, %.1f km/h, engine %s %d rpm, gear %d",
                      t.x, t.z, joblooptools::Heading(*v.transform()) * 57.3f, v.kmhRigidbody,
                      v.engine.isOn ? "on" : "off", v.engine.engineRPM, v.gearBox.currentGear);
        std::string out = text;
        if (TrailerOf()) {
            const Vector3 k = MapOf(TrailerOf()->transform());
            std::snprintf(text, sizeof text, ", trailer at %.1f %.1f heading %.0f", k.x, k.z,
                          joblooptools::Heading(*TrailerOf()->transform()) * 57.3f);
            out += text;
        }
        // What the driver keeps his distance from: the gaps he sees and the traffic close by.
        std::snprintf(text, sizeof text, "; gap to traffic %.0f m, to a red light %.0f m", TrafficGapAhead(),
                      StopLineGapAhead(0));
        out += text;
        if (const game::TrafficManager2* traffic = game::TrafficManager2::Existing())
            for (const game::IAVehicle* car : traffic->runningVehicles())
                if (const Vector3 c = MapOf(car->transform()); (c - t).magnitude() < 40.0f) {
                    std::snprintf(text, sizeof text, "; traffic at %.1f %.1f heading %.0f", c.x, c.z,
                                  joblooptools::Heading(*car->transform()) * 57.3f);
                    out += text;
                }
        return out;
    }

    // The lent rig stands in the loading bay as one driven in nose first: the trailer with its
    // kingpin at the bay's head, the truck beside it. The key, the starter, the park brake off.
    void StartTheLentTruck() {
        Step("engine");
        game::LevelManager* level = game::LevelManager::Existing();
        ASSERT_TRUE(level && Truck() && TrailerOf());
        EXPECT_FALSE(level->currentVehicleData->isOwned);
        EXPECT_NE(TrailerOf()->status, game::ConnectionStatus::Connected);
        ASSERT_TRUE(level->unloadZone) << "the client's bay";
        unloading = level->unloadZone->GetComponent<game::InteractableZoneParkDescarga>();
        ASSERT_TRUE(unloading);
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.gearboxMode = game::GearboxMode::Auto;
        // At the keyboard the truck keeps the level's own input and hears the keys.
        if (byKeys)
            keyboard = std::make_unique<KeyboardDriver>(input, mouse);
        else
            Truck()->SetInputSource(input);
        ASSERT_TRUE(StartEngine()) << "the lent truck's engine starts with I, I: engine "
                                   << (Truck()->engine.isOn ? "on" : "off");
        gps = game::GPS::OfLevelTruck();
        ASSERT_TRUE(gps && gps->isOn) << "the navigator is on";
        EXPECT_EQ(gps->gpsMode, game::GPSMode::ToJob);
    }

    // Out of the bay beside the trailer, forward round its nose into line ahead of it short of the
    // warehouse's dock, and back until the fifth wheel takes the kingpin.
    void CoupleTheTrailer() {
        Step("to_trailer");
        const Vector3 kingpin = MapOf(TrailerOf()->transform());
        const float heading = joblooptools::Heading(*TrailerOf()->transform());  // into the bay
        const Vector3 in(std::sin(heading), 0, std::cos(heading));
        const Vector3 right(in.z, 0, -in.x);
        const Vector3 at = MapOf(Truck()->transform());
        const float side = Vector3::Dot(at - kingpin, right) > 0 ? 1.0f : -1.0f;
        const float across = std::abs(Vector3::Dot(at - kingpin, right));
        // Back down the bay beside the trailer to make room for the turn.
        ASSERT_TRUE(Reverse(
            at, joblooptools::Wrapped(heading), [&] { return Vector3::Dot(MapOf(Truck()->transform()) - at, in) < -8.0f; },
            30.0f))
            << "backed down beside the trailer: " << Where();
        ASSERT_TRUE(StopRig());
        std::vector<Vector3> round;
        for (const auto& [along, share] : std::vector<std::pair<float, float>>{
                 {-6, 1}, {-1, 0.92f}, {3, 0.7f}, {6.5f, 0.35f}, {9, 0.1f}, {11, 0}, {12.5f, 0}})
            round.push_back(kingpin + in * along + right * (side * across * share));
        ASSERT_TRUE(JobLoop::Drive(round, 60.0f)) << "into line ahead of the trailer: " << Where();
        ASSERT_TRUE(StopRig());
        ASSERT_TRUE(BackUnder(kingpin, heading, 40.0f)) << "under the trailer: " << Where();
        ASSERT_TRUE(StopRig());
        EXPECT_TRUE(TrailerOf()->isHooked);
        Step("coupled");
    }

    // Coupled, the navigator leads to the client: out of the bay and round in the yard to its
    // gate, where the navigator meets the road and finds the route; its lanes, and nose first into
    // the client's bay until all five markers are in.
    void DriveToTheClient() {
        Step("to_client");
        const GearboxKept gearbox;
        const Vector3 bay = offer.fromCheckpointPos;
        const float out = offer.fromCheckpointRot.y * 3.14159265f / 180.0f;
        const Vector3 outward(std::sin(out), 0, std::cos(out));
        ASSERT_TRUE(Reverse(
            bay, joblooptools::Wrapped(out + 3.14159265f),
            [&] { return Vector3::Dot(MapOf(Truck()->transform()) - bay, outward) > 16.0f; }, 40.0f))
            << "backed out of the bay: " << Where();
        ASSERT_TRUE(StopRig());
        std::vector<Vector3> yard;
        AddYardPoints(yard, bay, offer.fromCheckpointRot.y, offer.fromGPSPos, kTurnInTheYard);
        ASSERT_TRUE(JobLoop::Drive(yard, 120.0f)) << "round the yard to its gate: " << Where();
        ASSERT_TRUE(StopRig());

        ASSERT_TRUE(Until([this] { return !gps->completePath.empty(); }, 5.0f))
            << "a route to the client at the yard's gate: " << gps->statusText << "; " << Where();
        ASSERT_TRUE(gps->endNode);
        game::LevelManager* level = game::LevelManager::Existing();
        EXPECT_LT(Vector3::Distance(gps->endNode->transform()->position(), level->unloadZone->transform()->position()),
                  200.0f)
            << "the navigator leads to the client";
        std::vector<Vector3> route;
        std::vector<float> lanes;
        for (const auto& node : gps->completePath) {
            if (!node) continue;
            const Vector3 p = MapOf(node->transform());
            const Vector3 flat(p.x, 0, p.z);
            // The yards are driven by their own points.
            if (Vector3::Distance(flat, offer.fromCheckpointPos) > 48.0f &&
                Vector3::Distance(flat, offer.toCheckpointPos) > 48.0f) {
                route.push_back(p);
                lanes.push_back(node->laneOffset);
            }
        }
        ASSERT_GT(route.size(), 2u) << "the navigator's route";
        KeepRight(route, lanes, offer.toGPSPos);
        AddYardPoints(route, offer.toCheckpointPos, offer.toCheckpointRot.y, offer.toGPSPos, kNoseIn);
        Step("driving");
        ASSERT_TRUE(JobLoop::Drive(route, 1500.0f, [&] { return unloading->isFullParked; }))
            << "to the client's bay: " << Where();
        ASSERT_TRUE(StopRig());
        EXPECT_TRUE(unloading->isFullParked) << unloading->parkingPercent;
        Step("unloading");
    }

    // The navigator's nodes stand on the road's middle; a driver keeps to the middle of the
    // right-hand lane for his way, or his rig's left side meets the oncoming traffic. Round a right
    // turn, and before the right turn into the client's gate, he swings out towards the road's
    // middle, or the trailer cuts the corner into the building or the gate's post there.
    static void KeepRight(std::vector<Vector3>& points, const std::vector<float>& lanes, const Vector3& gate) {
        constexpr float kSwingOut = 25.0f;   // m of road either side of a right turn driven out of the lane
        constexpr float kRightTurn = 30.0f;  // degrees of turn that is a corner
        const std::vector<Vector3> centre = points;
        const size_t n = centre.size();
        auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
        std::vector<float> along(n, 0.0f);  // m from the first point
        for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(flat(centre[i]), flat(centre[i - 1]));
        std::vector<float> corners;  // m along the route of its right turns
        for (size_t i = 1; i + 1 < n; ++i)
            if (Vector3::SignedAngle(flat(centre[i] - centre[i - 1]), flat(centre[i + 1] - centre[i]), Vector3::up()) >
                kRightTurn)
                corners.push_back(along[i]);
        if (Vector3::SignedAngle(flat(centre[n - 1] - centre[n - 2]), flat(gate - centre[n - 1]), Vector3::up()) > kRightTurn)
            corners.push_back(along[n - 1]);
        for (size_t i = 0; i < n; ++i) {
            Vector3 dir = flat(centre[std::min(i + 1, n - 1)] - centre[i > 0 ? i - 1 : 0]);
            if (dir.sqrMagnitude() < 1e-6f) continue;
            dir = dir.normalized();
            float share = 1.0f;
            for (float c : corners) share = std::min(share, std::fabs(along[i] - c) / kSwingOut);
            points[i] = points[i] + Vector3(dir.z, 0, -dir.x) * (lanes[i] * share);
        }
    }

    // Engine off in the client's bay: the pay, the end-of-job screen accepted, back in the menu.
    void UnloadAndGoBackToTheMenu() {
        const int moneyBefore = player->profile->money;
        ASSERT_TRUE(StopEngine());
        game::UIJobFinish* screen = UntilJobFinishShown(5.0f);
        ASSERT_TRUE(screen) << "the end-of-job screen";
        outcome.gameMinutes = (engine::Time::timeAsDouble() - drivePressedAt) / 60.0;
        outcome.paid = screen->settlement.results.totalMoney;
        EXPECT_GT(outcome.paid, 0);
        EXPECT_EQ(player->profile->money, moneyBefore + outcome.paid) << "paid before the screen shows";
        ASSERT_TRUE(Until([&] { return screen->btnShowXP->gameObject()->activeSelf(); }, 10.0f));
        EXPECT_EQ(screen->settlement.xpAfter, screen->settlement.xpBefore + screen->settlement.results.totalXP);
        EXPECT_GT(screen->settlement.results.totalXP, 0);
        ASSERT_TRUE(Click(screen->btnShowXP.get())) << "the experience";
        ASSERT_TRUE(Until([&] { return screen->btnAccept->gameObject()->activeSelf(); }, 30.0f));
        Step("job_finished");
        ASSERT_TRUE(Click(screen->btnAccept.get())) << "accept";
        // A company's rig goes back to it: the fader's words, then the menu.
        ASSERT_TRUE(Until([] { return SceneName() == "Menu" && game::UIMainMenu::Existing(); }, 30.0f))
            << "back in the menu";
        Seconds(2.0f);
        player = game::PlayerManager::Existing();
        ASSERT_TRUE(player && player->profile);
        const game::PlayerProfile& profile = *player->profile;
        EXPECT_EQ(profile.money, moneyAtStart + outcome.paid);
        EXPECT_GT(profile.xp, xpBeforeTheJob);
        EXPECT_FALSE(profile.currentJob->acceptedJob);
        EXPECT_FALSE(profile.currentJob->HasTruckSelected()) << "the lent truck went back";
        outcome.xp = profile.xp;
        Step("menu_paid");
    }

    // A new start from the same data folder keeps the pay and the experience.
    void StartAgain() {
        const int money = player->profile->money;
        const int xp = player->profile->xp;
        const game::LicenseSpecs* licence = player->profile->license.get();
        game::StopGame();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Close();
        engine::AssetLoader::Reset();
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        engine::AssetCatalog::AddDefaultFolders();
        engine::RegisterModules();
        engine::AppOptions options;
        options.scene = "Menu";
        game::StartGame(options);
        Frames(30);
        player = game::PlayerManager::Existing();
        ASSERT_TRUE(player && player->profile);
        EXPECT_EQ(player->profile->money, money);
        EXPECT_EQ(player->profile->xp, xp);
        ASSERT_TRUE(player->profile->license);
        EXPECT_EQ(player->profile->license->name(), licence ? licence->name() : "");
        EXPECT_EQ(player->profile->displayName, "Rosa Marquez");
        EXPECT_FALSE(player->profile->currentJob->acceptedJob);
        auto* privacy = engine::FindObjectOfType<game::PrivacyPanel>(true);
        ASSERT_TRUE(privacy && privacy->panel);
        EXPECT_FALSE(privacy->panel->activeSelf()) << "accepted terms are not asked again";
        Step("restarted");
    }

    // The whole journey; `outcome` says how far it went.
    void Play(uint32_t seed) {
        outcome = {};
        outcome.seed = seed;
        const auto steps = {&FirstJob::MeetTheMenu,       &FirstJob::TypeTheNames,     &FirstJob::TakeTheFirstLesson,
                            &FirstJob::AcceptAnOffer,     &FirstJob::Drive,            &FirstJob::StartTheLentTruck,
                            &FirstJob::CoupleTheTrailer,  &FirstJob::DriveToTheClient, &FirstJob::UnloadAndGoBackToTheMenu,
                            &FirstJob::StartAgain};
        for (auto step : steps) {
            // The level's drives undrawn; the end-of-job screen and the menu drawn again.
            if (step == &FirstJob::StartTheLentTruck) undrawn.emplace();
            if (step == &FirstJob::UnloadAndGoBackToTheMenu) undrawn.reset();
            if (step == &FirstJob::StartAgain) keyboard.reset();
            (this->*step)();
            if (HasFatalFailure() || HasNonfatalFailure()) break;
        }
        undrawn.reset();
        keyboard.reset();
        outcome.delivered = !HasFatalFailure() && !HasNonfatalFailure();
    }

    std::optional<Undrawn> undrawn;  // while the level's drives play undrawn
    bool byKeys = false;             // the truck worked with the keys rather than its input
    std::unique_ptr<KeyboardDriver> keyboard;

    static inline uint32_t seed_ = 1;
    FirstJobOutcome outcome;
    std::shared_ptr<engine::ScriptedInput> mouse;
    game::MapJob offer;
    game::GPS* gps = nullptr;
    game::InteractableZoneParkDescarga* unloading = nullptr;
    int moneyAtStart = 0;
    int xpBeforeTheJob = 0;
    double drivePressedAt = 0;
};
