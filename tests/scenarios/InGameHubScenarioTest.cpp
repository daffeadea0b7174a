// The driving level's interface hub on USA-WEST as the player meets it: the level opens behind the
// fader with the sound muted and the HUD hidden, the road-assistance panel tows the rig to the
// nearest workshop and takes its price, and the zones' load goes through the hub's sequence.

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelScenarioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FadeInOutManager.h"
#include "game/data/Bonus.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/ParkZoneHost.h"
#include "game/jobs/TowPrices.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/SoundManager.h"
#include "game/trailer/TrailerWeight.h"
#include "game/trailer/TriggerPlato.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/UITow.h"
#include "game/ui/ingame/UIManager.h"

namespace {

// Plays the level's interface hub from start to finish: the opening, two tows, a cargo load and a
// body repair. Each test first writes the rig, job and money into the save, because the level
// takes them up when it starts, then acts through the hub or its panels and steps time until a
// flag changes. The HUD's flags tell when a sequence runs, and the profile, truck and trailer show
// what it did. Distances between places are measured on the ground plane, so a vehicle settling on
// its suspension does not count as displaced.
float Horizontal(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Both pointers are borrowed from the running level and stay null until Drive() has succeeded, so
// a test has to assert its result before using them.
class InGameHubScenario : public LevelScenario {
  protected:
    // The level is up and the opening fade has handed the HUD back.
    bool Drive() {
        // Gives false when the level does not start, when either manager is missing or when the
        // HUD is not back within 15 s. Rig and job must be chosen before the call.
        if (!StartLevel()) return false;
        hud = game::CanvasManager::Existing();
        level = game::LevelManager::Existing();
        return hud && level &&
               Until([this] { return hud->truckModeUI && hud->truckModeUI->activeSelf(); }, 15.0f);
    }
    game::CanvasManager* hud = nullptr;
    game::LevelManager* level = nullptr;
};

TEST_F(InGameHubScenario, TheLevelOpensBehindTheFaderAndTheHubIsInitialisedOnceBeforeTheWorld) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    // What the hub's Init left, read at once after it.
    bool coverShown = false, hudHidden = false;
    float masterDb = 0;
    // Subscribed before the start, because the hub's Init happens during it. The listener reads
    // the state on the spot, since the opening fade soon changes all three values. The two flags
    // begin as false, so an Init that never came fails the test.
    auto handle = game::LevelManager::onManagerInit += [&](const std::string& name) {
        if (name != "UIManager") return;
        const game::FadeInOutManager* fader = game::FadeInOutManager::Existing();
        coverShown = fader && fader->gameObject()->activeSelf() && fader->coverShown();
        const game::CanvasManager* canvas = game::CanvasManager::Existing();
        hudHidden = canvas && canvas->truckModeUI && !canvas->truckModeUI->activeSelf();
        masterDb = game::SoundManager::MixerValue("MasterVol");
    };
    const bool started = StartLevel();
    // Removed before the first assertion that can leave the test: the listener holds references to
    // this function's locals and must not outlive them.
    game::LevelManager::onManagerInit -= handle;
    ASSERT_TRUE(started) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "UIManager") << "before the world is built";
    EXPECT_EQ(std::count(log.begin(), log.end(), "UIManager"), 1);
    EXPECT_TRUE(coverShown);
    EXPECT_TRUE(hudHidden);
    EXPECT_FLOAT_EQ(masterDb, game::SoundManager::kMutedDb);

    // The opening: the HUD comes back only after the level began its fade to the game, then the sound.
    game::CanvasManager* canvas = game::CanvasManager::Existing();
    game::LevelManager* lvl = game::LevelManager::Existing();
    ASSERT_TRUE(canvas && lvl);
    // Read in the very step that first finds the HUD active. Read any later, it could be true even
    // if the fade had begun after the HUD came back.
    bool fadeStartedWhenShown = false;
    ASSERT_TRUE(Until(
        [&] {
            if (!canvas->truckModeUI->activeSelf()) return false;
            fadeStartedWhenShown = lvl->fadeToGameStarted;
            return true;
        },
        15.0f));
    EXPECT_TRUE(fadeStartedWhenShown);
    // 0 dB is full volume; the small margin allows for a fade that ends just short of it.
    ASSERT_TRUE(Until([] { return game::SoundManager::MixerValue("MasterVol") >= -0.01f; }, 4.0f))
        << "the sound fades back in";
    EXPECT_FALSE(game::FadeInOutManager::Existing()->coverShown()) << "the picture is back";
}

TEST_F(InGameHubScenario, ATowToTheWorkshopChargesItsPriceMovesTheRigAndFadesBackOnceItStands) {
    // The coupled rig stands at the first job's loading place.
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    const std::optional<game::SaveCheckpoint> from = TakeLoadingPlace(job, "USA-WEST");
    ASSERT_TRUE(from);
    ParkCoupledRig(job, *from, kTractor);
    // Money and discount are set before the level starts, so the panel meets them as part of the
    // player's save.
    player->profile->money = 5000;
    player->profile->bonus->discountTow = true;
    ASSERT_TRUE(Drive());
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer);
    // The kingpin stands over the fifth wheel: couple, and leave the plate as it leaves itself after
    // taking a kingpin (disarmed until the next uncoupling's re-arm).
    game::TriggerPlato* plate = game::TriggerPlato::Of(*truck);
    ASSERT_NE(plate, nullptr);
    trailer->HookTrailer(*truck);
    plate->status = game::HookStatus::NotReady;
    ASSERT_TRUE(Until([&] { return truck->chasis.trailer.get() == trailer; }, 5.0f)) << "the rig is coupled";
    Seconds(1.0f);

    // The HUD's tow button opens the panel, priced from the straight line to the nearest workshop.
    hud->ShowPanelTow(true);
    game::UITow* tow = game::UITow::Existing();
    ASSERT_NE(tow, nullptr);
    EXPECT_TRUE(tow->panelTow->activeSelf());
    EXPECT_TRUE(tow->bonusImage->activeSelf()) << "the discount shows";
    ASSERT_TRUE(tow->truckTallerMain && tow->truckTallerSecondary);
    EXPECT_EQ(tow->truckTallerMain->name(), "spawn_truck1") << "the workshop's own spawn points";
    EXPECT_EQ(tow->truckTallerSecondary->name(), "spawn_truck2");
    const game::GameOptions& options = *game::ResourcesManager::Options();
    // The expected price goes through the same helpers as the game's, so what is tested is that
    // the panel feeds them the right distance and options: first whole kilometres, then the tow
    // price, then the discount on that price.
    const int km = game::TowPrices::Kilometres(
        engine::Vector3::Distance(truck->transform()->position(), tow->truckTallerMain->position()));
    EXPECT_EQ(tow->kmToTaller, km);
    const int price = game::TowPrices::Discounted(game::TowPrices::Tow(km, options), options.menuTowBonus);
    EXPECT_EQ(tow->priceToTaller, price);
    EXPECT_EQ(tow->tallerCost->text(), "$" + std::to_string(price));
    EXPECT_TRUE(tow->battBlocker->activeSelf()) << "a full battery needs no charge";

    // No frame is stepped between the click and the checks after it, so payment, spent discount
    // and closed panel must all be done within the click itself.
    tow->buttonTaller->onClick.Invoke();
    EXPECT_EQ(player->profile->money, 5000 - price);
    EXPECT_FALSE(player->profile->bonus->discountTow) << "the discount is used up";
    EXPECT_TRUE(hud->isTowing);
    EXPECT_FALSE(tow->panelTow->activeSelf());

    // Behind the black screen the rig moves; the picture comes back only once it stands.
    float clock = 0, moveEnded = -1, fadedBack = -1;
    bool moveStarted = false;
    ASSERT_TRUE(Until(
        [&] {
            clock += kDt;
            // Remembers that the move has begun. The moving flag is also false before the move,
            // and without this the very first step would be taken for its end.
            moveStarted = moveStarted || tow->isMoving;
            if (moveStarted && !tow->isMoving && moveEnded < 0) moveEnded = clock;
            if (!hud->isTowing && fadedBack < 0) fadedBack = clock;
            return fadedBack >= 0;
        },
        40.0f));
    ASSERT_TRUE(moveStarted);
    ASSERT_GE(moveEnded, 0);
    // Equal times are allowed, as both flags may drop within the same step.
    EXPECT_GE(fadedBack, moveEnded) << "the fade back waits for the move";
    std::printf("tow of %d km for $%d: moved by %.2f s, faded back at %.2f s\n", km, price, moveEnded,
                fadedBack);
    EXPECT_TRUE(hud->truckModeUI->activeSelf());
    // Time for the rig to settle on its wheels before its place, brake and ground contact are
    // checked.
    Seconds(2.0f);
    EXPECT_LT(Horizontal(truck->transform()->position(), tow->truckTallerMain->position()), 1.5f)
        << "the truck stands at the workshop";
    EXPECT_LT(Horizontal(trailer->transform()->position(), tow->truckTallerSecondary->position()), 1.5f)
        << "its trailer behind it";
    EXPECT_EQ(truck->chasis.trailer.get(), nullptr) << "uncoupled for the tow";
    EXPECT_GT(truck->chasis.wheelsGrounded, 2);
    EXPECT_FALSE(truck->brake.isParkBrakeActive) << "the brake set for the move is let go";
    EXPECT_FALSE(truck->engine.isOn);
}

TEST_F(InGameHubScenario, ATowToTheGasStationLeavesFuelToDriveAndAnUncoupledTrailerWhereItStands) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    ASSERT_TRUE(Drive());
    game::Vehicle* truck = level->currentVehicle.get();
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_TRUE(truck && trailer);
    ASSERT_EQ(truck->chasis.trailer.get(), nullptr) << "the rig stands apart at home";
    game::GameMapManager* map = game::GameMapManager::Existing();
    // The trailer is compared by its offset from the home point, not by its position: if the whole
    // world is shifted during the tow, both points move alike and the offset stays the same.
    const engine::Vector3 trailerFromHome = trailer->transform()->position() - map->trailerHome->position();
    // Nearly empty on purpose. The tow must bring it to about 2, so at least some 1.5 is added,
    // and the trip's consumption must not fall by that amount.
    truck->chasis.fuelLeft = 0.5f;
    Frames(2);
    const game::OnboardComputer* trip = truck->GetComponent<game::OnboardComputer>();
    ASSERT_NE(trip, nullptr);
    const float usedBefore = trip->fuelConsumed;
    const int money = player->profile->money;
    hud->ShowPanelTow(true);
    game::UITow* tow = game::UITow::Existing();
    ASSERT_TRUE(tow && tow->truckFuelMain);
    // Read before the click, so that the sum taken is compared with the price the player was
    // shown.
    const int price = tow->priceToFuel;
    tow->buttonFuel->onClick.Invoke();
    EXPECT_EQ(player->profile->money, money - price);
    ASSERT_TRUE(Until([&] { return !hud->isTowing; }, 40.0f));
    Seconds(1.0f);
    EXPECT_LT(Horizontal(truck->transform()->position(), tow->truckFuelMain->position()), 1.5f);
    EXPECT_GE(truck->chasis.fuelLeft, 2.0f - 0.01f) << "enough to reach the pump";
    EXPECT_GE(trip->fuelConsumed, usedBefore - 0.01f) << "the fuel put in does not count against the trip";
    EXPECT_LT(Horizontal(trailer->transform()->position() - map->trailerHome->position(), trailerFromHome),
              0.5f)
        << "the trailer was not coupled: it stays at home";
}

TEST_F(InGameHubScenario, TheZonesLoadThroughTheHubAndTheCargoGoesOnAtItsTime) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/true);
    AcceptFirstJob("USA-WEST");
    // Has to be set before the level starts, as the sequence later loads this weight.
    job.trailerLoadWeight = 18000;
    ASSERT_TRUE(Drive());
    game::Trailer* trailer = level->currentTrailer.get();
    ASSERT_NE(trailer, nullptr);
    ASSERT_EQ(trailer->weight.loadStatus, game::LoadStatus::Empty);
    game::ParkZoneHost::StartLoadSequence(game::LoadDistribution::OnlyTrailer);
    EXPECT_TRUE(hud->isHandleLoad);
    EXPECT_FALSE(hud->truckModeUI->activeSelf());
    // Together with the 0.4 s below this brackets the moment of loading: still empty at 2.8 s,
    // loaded by 3.2 s.
    Seconds(2.8f);
    EXPECT_EQ(trailer->weight.loadStatus, game::LoadStatus::Empty) << "not before the screen is black";
    Seconds(0.4f);
    EXPECT_EQ(trailer->weight.loadStatus, game::LoadStatus::Loaded);
    // Only the sum is fixed; how the weight is shared between the two parts is left open, so 10000
    // and 8000 would do as well as 9000 and 9000.
    EXPECT_EQ(trailer->weight.load0 + trailer->weight.load1, 18000);
    game::FadeInOutManager* fader = game::FadeInOutManager::Existing();
    EXPECT_TRUE(fader->mainTextGo->activeSelf());
    EXPECT_EQ(fader->mainText->text(), "Loading the truck...");
    ASSERT_TRUE(Until([&] { return !hud->isHandleLoad; }, 18.0f));
    EXPECT_TRUE(hud->truckModeUI->activeSelf());
}

}  // namespace

namespace {

TEST_F(InGameHubScenario, ABodyRepairChargesTheBodyworksPriceAndRepairsBehindTheFader) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    player->profile->money = 90000;
    ASSERT_TRUE(Drive());
    game::Vehicle* truck = level->currentVehicle.get();
    truck->bodywork.totalDamage = 40.0f;
    // Asked for after the damage is set, since the cost depends on it. A price of 0 would make the
    // payment check below pass without any payment, hence the assertion that follows.
    const int price = truck->bodywork.GetRepairCost();
    ASSERT_GT(price, 0);
    game::UIManager* hub = game::UIManager::Instance();
    // The money is checked with no frame in between, so the sequence has to pay in its first
    // stretch, before it waits for anything.
    hub->Run(hub->FadeOutBodyRepair(/*withCost=*/true));
    EXPECT_EQ(player->profile->money, 90000 - price) << "paid before anything shows";
    // Waiting for the start comes first: the flag is also false before the repair begins, so the
    // second wait alone could end at once.
    ASSERT_TRUE(Until([&] { return hud->isRepairing; }, 2.0f));
    ASSERT_TRUE(Until([&] { return !hud->isRepairing; }, 8.0f));
    EXPECT_FLOAT_EQ(truck->bodywork.totalDamage, 0.0f);
    EXPECT_TRUE(hud->firstPersonModeUI->activeSelf()) << "the driver stands at the workshop";
}

}  // namespace
