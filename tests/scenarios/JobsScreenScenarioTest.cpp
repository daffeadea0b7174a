// The maps and jobs screen as the player uses it on the shipped USA-WEST map and catalogue: the
// offers for his truck, the reason of an offer out of reach, the job dialog, accepting a job (which
// the profile on disk keeps), the job under way and its cancel; then the licences screen. Each step
// is looked at in a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/math/Rounding.h"
#include "engine/platform/RewardedAds.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"
#include "game/services/AdsManager.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/ui/UIPlayerMessages.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/jobs/JobAvailableItemUI.h"
#include "game/ui/jobs/JobMapItemUI.h"
#include "game/ui/jobs/JobsAvailablesScroll.h"
#include "game/ui/jobs/ModalJob.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/jobs/UILicense.h"
#include "game/ui/jobs/UILicenses.h"
#include "game/ui/jobs/UIXp.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Works the jobs and licences screens through injected pointer events, then checks both what the
// widgets show and what the player's profile holds. The fixture loads the catalogue, fixes the
// random seed and builds a profile with an owned truck. A click goes through Tap and
// ScrollIntoView to the event system, with Frames running the loop so that it takes effect. Offers
// live per map in the screen's jobsByMap, show as entries of the scroll list, and reach the
// profile's currentJob once the dialog's accept button is pressed. Catalogue, message port and ad
// record are shared by the whole process, so tests must reset them.
constexpr const char* kUsaWestId = "e22aa6621d574284aea00450c480f16a";

// The menu's stage behind the screens: an evening sky over a dark yard.
std::shared_ptr<engine::Texture2D> Backdrop() {
    const int w = 160, h = 90;
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, "MenuBackdrop");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float v = static_cast<float>(y) / h;
            // The sky's blend starts at the horizon, v = 0.35, and is clamped to 0..1. Row 45 has
            // v = 0.5, so it lies (0.5 - 0.35) / 0.65 = 0.23 of the way from the warm colour to
            // the blue one.
            engine::Color c =
                engine::Color::Lerp(engine::Color(0.55f, 0.36f, 0.30f), engine::Color(0.10f, 0.16f, 0.30f),
                                    std::min(1.0f, std::max(0.0f, (v - 0.35f) / 0.65f)));
            // With 90 rows the yard takes rows 0 to 31 (31 / 90 = 0.344) and replaces the sky
            // colour computed above; row 32 (0.356) is the first to keep it.
            if (v < 0.35f)
                c = engine::Color::Lerp(engine::Color(0.07f, 0.07f, 0.08f),
                                        engine::Color(0.16f, 0.14f, 0.15f), v / 0.35f);
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply(false);
    return tex;
}

// Holds the state the tests share: a known player, a loaded catalogue and helpers that act as the
// player's hand. The base fixture supplies bootstrap, player and profile(), so its SetUp must have
// run before anything here touches them.
class JobsScreenScenario : public OffscreenSuite<ProfileTest> {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Unloading first makes Load start afresh, whatever an earlier test in the same process
        // left in the catalogue. The folders must be registered before Load can find its assets.
        DataCatalogue::Unload();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
        bootstrap->globalSettings = DataCatalogue::gameOptions();
        PlayerMessages::SetPort(&messages_);
        Traductor::Instance()->Init();
        // The seed makes the random draws repeat from run to run. Tests that count offers exactly,
        // such as nine with six of them valid, lean on it, so an additional draw before the screen
        // opens can change their figures.
        engine::Random::InitState(7);

        player->profile = std::make_shared<PlayerProfile>();
        PlayerProfile& p = profile();
        p.isPremiumMoneyMigrated = p.isGearboxesMigratedV1 = p.isCorrectedMapNamesMigrated = true;
        p.languageSchemaVersion = 1;
        // Points and licence are two separate fields and have to agree. The licence test also
        // builds on this figure: 1,800 points leave 2,200 to the Hazmat card.
        p.xp = 1800;  // Heavy
        p.license = ResourcesManager::GetLicenseSpec("Heavy");
        p.money = 42000;
        p.currentJob->mapName = "USA-WEST";
        p.currentJob->mapUniqueId = kUsaWestId;
        p.currentJob->truck = OwnedTruck("Kordane_K480_6x2", "own-k480");
        // The truck needs a place on the map as well as a specification, because the job is
        // offered to a truck that already stands somewhere in USA-WEST.
        p.currentJob->truck->mapPosition->position = {606, 0.3f, 304};
        p.lastMapPlayed = "USA-WEST";
        player->SaveProfile();

        engine::Canvas* stage = UICanvas::Create("MenuStage", 0);
        auto* backdrop = UICanvas::Node("Backdrop", stage->transform())->AddComponent<engine::RawImage>();
        backdrop->SetTexture(Backdrop());
        static_cast<engine::RectTransform*>(backdrop->transform())->Stretch();
        Modal::Instance();
    }
    void TearDown() override {
        // The port holds the address of a member of this fixture, so it is cleared while that
        // member still exists. The catalogue goes last, after the base has taken down the objects
        // that may still point into its data.
        PlayerMessages::ClearPort(&messages_);
        ProfileTest::TearDown();
        DataCatalogue::Unload();
    }

    // Each frame advances the game by 0.02 s, so Frames(30) lets 0.6 s pass. Waits in these tests
    // are therefore game time and do not depend on the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle. The
    // cast is unchecked: pass only the transform of a UI element.
    static engine::Vector2 Centre(engine::Transform* t) {
        const auto corners = static_cast<engine::RectTransform*>(t)->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The player turns the wheel over the list holding the control until it is in sight.
    void ScrollIntoView(engine::Component* control) {
        auto* scroll = control->GetComponentInParent<engine::ScrollRect>();
        engine::EventSystem* events = engine::EventSystem::current();
        // A control outside a scroll list needs no scrolling, so buttons of a dialog or modal can
        // go through Tap as well.
        if (!scroll || !scroll->viewport() || !events) return;
        // The limit keeps a control that cannot be brought into view from hanging the test. After
        // 80 turns the method returns without a failure, and the checks that follow the tap have
        // to notice.
        for (int turn = 0; turn < 80; ++turn) {
            const float y = Centre(control->transform()).y;
            const auto view = scroll->viewport()->GetWorldCorners();
            // The middle must be more than 12 units inside both edges. With a view from 100 to
            // 500, a centre at 113 is accepted, while one at 112 still gets another turn of the
            // wheel.
            if (y > view[0].y + 12 && y < view[2].y - 12) return;
            // A centre at or under the lower limit scrolls by -1, otherwise by +1. The frame after
            // it lets the list move before the position is measured again; without it the loop
            // would keep reading the old place.
            events->InjectScroll(-1, Centre(scroll->viewport()), {0, y <= view[0].y + 12 ? -1.0f : 1.0f});
            Frames(1);
        }
    }
    // The player brings the control into sight and clicks its middle.
    void Tap(engine::Component* control) {
        ScrollIntoView(control);
        // Measured only after scrolling, since scrolling moves the control and an earlier position
        // would send the click elsewhere.
        const engine::Vector2 centre = Centre(control->transform());
        engine::EventSystem* events = engine::EventSystem::current();
        // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
        ASSERT_NE(events, nullptr);
        events->InjectPointer(-1, centre, engine::TouchPhase::Began);
        // Press and release fall in separate frames with the same pointer id and position, so they
        // form one click. The two frames after the release give its handlers time to act before
        // the caller looks at the result.
        Frames(1);
        events->InjectPointer(-1, centre, engine::TouchPhase::Ended);
        Frames(2);
    }
    void Save(const std::string& file) {
        // Without a GPU only the picture is left out; the checks on texts, panels and profile
        // still run.
        if (!engine::Graphics::hasGpu()) return;
        auto shot = CaptureShot(file);
        ASSERT_NE(shot, nullptr);
    }
    UIJobs* OpenScreen() {
        auto* screen = engine::GameObject::Create("UIJobs")->AddComponent<UIJobs>();
        screen->Open();
        // The frames let the new widgets be laid out, which matters because Tap aims by their
        // world corners.
        Frames(3);
        return screen;
    }

    // Registered by address in SetUp, so it has to live as long as the fixture.
    UIPlayerMessages messages_;
};

TEST_F(JobsScreenScenario, ThePlayerTakesAJobForHisTruckAndTheProfileKeepsIt) {
    UIJobs* screen = OpenScreen();
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_TRUE(screen->panelWithoutJob->activeSelf());
    EXPECT_FALSE(screen->panelWithJob->activeSelf());
    EXPECT_EQ(screen->descriptionBarText->text(), "USA-WEST");
    EXPECT_EQ(screen->descriptionBarImage->color(), screen->blueBarColor);
    // The official map is listed and selected.
    ASSERT_GT(screen->officialList->children().size(), 0u);
    auto* usaWest = screen->officialList->children().front()->gameObject()->GetComponent<JobMapItemUI>();
    ASSERT_NE(usaWest, nullptr);

    // The local list must outlive the iterators found in it below; they point into this list, not
    // into the screen.
    const auto entries = screen->jobsAvailablesScroll->Entries();
    ASSERT_EQ(entries.size(), 9u);  // six valid and three invalid
    EXPECT_EQ(screen->jobsAvailablesScroll->availableJobsText->text(), "Available Jobs: 9");
    const auto valid = std::find_if(entries.begin(), entries.end(),
                                    [](JobAvailableItemUI* e) { return e->jobMenuData->IsValid(); });
    const auto invalid = std::find_if(entries.begin(), entries.end(),
                                      [](JobAvailableItemUI* e) { return !e->jobMenuData->IsValid(); });
    ASSERT_NE(valid, entries.end());
    ASSERT_NE(invalid, entries.end());
    for (JobAvailableItemUI* entry : entries) {
        EXPECT_TRUE(entry->jobMenuData->ownedTruck);
        EXPECT_EQ(entry->truckSpecs, ResourcesManager::GetTruckSpec("Kordane_K480_6x2"));
        // The mark is compared in both directions: shown on every invalid offer and hidden on
        // every valid one.
        EXPECT_EQ(entry->incompatibleImage->activeSelf(), !entry->jobMenuData->IsValid());
        EXPECT_EQ(entry->totalPayment->text().front(), '$');
        EXPECT_NE(entry->distance->text().find(" km"), std::string::npos);
    }
    Save("jobs_screen_offers.png");

    // An offer out of reach says why.
    Tap((*invalid)->button.get());
    ASSERT_TRUE(Modal::Instance()->IsShown());
    EXPECT_EQ(Modal::Instance()->lastText,
              "You can't do this job: " + *(*invalid)->jobMenuData->invalidMessage);
    Save("jobs_screen_invalid_reason.png");
    ASSERT_EQ(Modal::Instance()->Buttons().size(), 1u);
    Tap(Modal::Instance()->Buttons().front());
    EXPECT_FALSE(Modal::Instance()->IsShown());

    // A valid one opens the dialog with the same figures.
    const JobOffer chosen = (*valid)->jobMenuData;
    Tap((*valid)->button.get());
    ModalJob* dialog = screen->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->payment->text(), (*valid)->totalPayment->text());
    EXPECT_EQ(dialog->from->text(), chosen->job.fromRegion + " - " + chosen->job.fromCompany);
    Save("jobs_screen_dialog.png");

    Tap(dialog->acceptButton.get());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(screen->panelWithJob->activeSelf());
    EXPECT_FALSE(screen->panelWithoutJob->activeSelf());
    // The current-job panel puts a space after the sign. An entry reading "$2,480" loses its first
    // character and becomes "$ 2,480".
    EXPECT_EQ(screen->jobPayment->text(), "$ " + (*valid)->totalPayment->text().substr(1));
    Save("jobs_screen_current_job.png");

    // The profile on disk holds the job.
    Restart();
    // After the restart the options are handed over again, as in SetUp, before Init brings the
    // profile back. From here on only the new player and the kept offer are used, not the old
    // screen.
    bootstrap->globalSettings = DataCatalogue::gameOptions();
    player->Init();
    const CurrentJobSaveData& job = *player->profile->currentJob;
    EXPECT_TRUE(job.acceptedJob);
    EXPECT_EQ(job.toCompany, chosen->job.toCompany);
    EXPECT_EQ(job.payment, chosen->payment);
    EXPECT_EQ(job.truck->uniqueId, "own-k480");
    EXPECT_EQ(job.mapName, "USA-WEST");
}

TEST_F(JobsScreenScenario, ReopeningKeepsTheOffersUntilTheTruckChangesAndACancelBringsThemBack) {
    UIJobs* screen = OpenScreen();
    // A copy of the first offers, so the later lookups in jobsByMap are compared with what the
    // screen held at its first opening.
    const auto first = screen->jobsByMap["USA-WEST"];
    // An empty optional must stop the test here, because front() is reached through it below.
    ASSERT_TRUE(first.has_value());
    screen->Close();
    EXPECT_FALSE(screen->IsOpen());
    screen->Open();
    EXPECT_EQ(screen->jobsByMap["USA-WEST"]->front(), first->front());

    // Another truck of his own: new offers for it.
    profile().currentJob->truck = OwnedTruck("Tessaro_Cava_380", "own-tipper");
    // The truck was changed in the profile behind the screen's back; closing and opening it is
    // what makes it draw offers again.
    screen->Close();
    screen->Open();
    ASSERT_TRUE(screen->jobsByMap["USA-WEST"].has_value());
    EXPECT_NE(screen->jobsByMap["USA-WEST"]->front(), first->front());
    for (const JobOffer& offer : *screen->jobsByMap["USA-WEST"])
        EXPECT_EQ(offer->truck, ResourcesManager::GetTruckSpec("Tessaro_Cava_380"));

    // A job under way, cancelled from the screen.
    const auto entries = screen->jobsAvailablesScroll->Entries();
    const auto valid = std::find_if(entries.begin(), entries.end(),
                                    [](JobAvailableItemUI* e) { return e->jobMenuData->IsValid(); });
    ASSERT_NE(valid, entries.end());
    Tap((*valid)->button.get());
    Frames(2);
    Tap(screen->jobsAvailablesScroll->modalJob->acceptButton.get());
    ASSERT_TRUE(profile().currentJob->acceptedJob);
    screen->OnClickCancelJob();
    Frames(2);
    ASSERT_EQ(Modal::Instance()->Buttons().size(), 2u);
    Tap(Modal::Instance()->Buttons().back());  // yes
    EXPECT_FALSE(profile().currentJob->acceptedJob);
    // Cancelling clears the job but leaves the truck chosen for it.
    EXPECT_EQ(profile().currentJob->truck->uniqueId, "own-tipper");
    EXPECT_TRUE(screen->panelWithoutJob->activeSelf());
}

TEST_F(JobsScreenScenario, TheRefreshButtonWatchesALocalAdAndBringsNewOffers) {
    // The ad record and the queued outcomes are static. They are reset here as well as at the end,
    // since a failed ASSERT would skip the reset on the last line.
    engine::RewardedAds::Reset();
    engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    UIJobs* screen = OpenScreen();
    Modal* modal = Modal::Instance();
    const auto first = screen->jobsByMap["USA-WEST"];
    ASSERT_TRUE(first.has_value());

    // Before the privacy panel is answered there is no ad.
    screen->OnClickRefresh();
    Frames(30);
    EXPECT_EQ(modal->lastText, "There are no ads to show at the moment. Please try again later.");
    EXPECT_TRUE(engine::RewardedAds::shown().empty());
    Tap(modal->Buttons().back());  // ok
    Frames(30);

    // Both answers are false, and ads still become available: it counts that the panel was
    // answered, not how.
    PrivacyAndDisclaimer::Instance()->OnAcceptClicked(false, false);
    // The outcome is queued before the ad is asked for and serves the first ad only. The second
    // one has nothing queued and counts as watched.
    engine::RewardedAds::QueueOutcome(engine::RewardedAds::Outcome::Skipped);
    screen->OnClickRefresh();
    Frames(30);
    EXPECT_EQ(modal->lastText, "Do you want to view an Ad and refresh job list now?");
    Tap(modal->Buttons().back());  // yes
    Frames(30);
    // An ad is recorded even when skipped, which is why the list holds two names after the second
    // round.
    EXPECT_EQ(engine::RewardedAds::shown(), std::vector<std::string>{"Jobs_Refresh"});
    EXPECT_EQ(screen->jobsByMap["USA-WEST"]->front(), first->front()) << "a skipped ad refreshes nothing";

    screen->OnClickRefresh();
    Frames(30);
    EXPECT_EQ(modal->lastText, "Do you want to view an Ad and refresh job list now?");
    Tap(modal->Buttons().back());
    Frames(30);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma between the two names.
    EXPECT_EQ(engine::RewardedAds::shown(), (std::vector<std::string>{"Jobs_Refresh", "Jobs_Refresh"}));
    ASSERT_TRUE(screen->jobsByMap["USA-WEST"].has_value());
    // Whole lists are compared, so one differing offer is enough; a new draw may repeat some of
    // the old ones.
    EXPECT_FALSE(*screen->jobsByMap["USA-WEST"] == *first) << "a watched ad brings new offers";
    engine::RewardedAds::Reset();
}

TEST_F(JobsScreenScenario, ABulkCargoMayBeOverloadedForMorePayWhereTheTuningAllowsIt) {
    profile().currentJob->truck = OwnedTruck("Tessaro_Cava_380", "own-tipper");
    UIJobs* screen = OpenScreen();
    const auto entries = screen->jobsAvailablesScroll->Entries();
    // The load specification is tested for null before its bulk flag is read, as an entry may have
    // none.
    const auto bulk = std::find_if(entries.begin(), entries.end(), [](JobAvailableItemUI* e) {
        return e->jobMenuData->IsValid() && e->loadSpecs && e->loadSpecs->isAGranel;
    });
    ASSERT_NE(bulk, entries.end());
    const JobOffer offer = (*bulk)->jobMenuData;
    Tap((*bulk)->button.get());
    ModalJob* dialog = screen->jobsAvailablesScroll->modalJob.get();
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(dialog->overloadPanel->activeSelf());
    EXPECT_FALSE(dialog->alertOverloaded->gameObject()->activeSelf());
    Frames(2);
    // One press adds one per cent, so five presses give the 5% checked next.
    for (int press = 0; press < 5; ++press) Tap(dialog->overloadButtonMore.get());
    EXPECT_EQ(dialog->overloadAmount->text(), "5%");
    EXPECT_TRUE(dialog->alertOverloaded->gameObject()->activeSelf());
    // 5 % more, the whole amount rounded half to even.
    const float overload = static_cast<float>(offer->payment) * 0.05f;
    // Half to even matters when the sum ends in .5: a payment of 2,450 gains 122.5, and 2,572.5
    // becomes 2,572, where rounding half up would give 2,573.
    const int pay =
        static_cast<int>(engine::RoundHalfEvenToInt(offer->payment + static_cast<double>(overload)));
    EXPECT_EQ(dialog->payment->text(), "$" + UIMoney::Grouped(pay));
    EXPECT_NE(dialog->paymentXkm->text().find(" x km"), std::string::npos);
    Save("jobs_screen_overload.png");
    Tap(dialog->acceptButton.get());
    EXPECT_EQ(profile().currentJob->payment, static_cast<float>(pay));
    // The whole overloaded weight rides on the rig: on the truck alone, or shared with a drawbar
    // trailer by their capacities, as the board drew the offer.
    EXPECT_EQ(profile().currentJob->truckLoadWeight + profile().currentJob->trailerLoadWeight,
              offer->loadWeight + offer->loadWeight * 5 / 100);

    // A tuning without overload shows no overload, and pressing more changes nothing.
    screen->CancelJobConfirm(false);
    GameOptions* options = ResourcesManager::Options();
    // The options are shared, not a copy, so the old limit is kept and put back below. Use only
    // EXPECT checks in between: a failed ASSERT would leave the test with the limit still at 0.
    const int most = options->maxOverloadPercentage;
    options->maxOverloadPercentage = 0;
    dialog->Open(offer);
    EXPECT_FALSE(dialog->overloadPanel->activeSelf());
    // Called directly because the panel with its button is hidden; the limit has to hold in the
    // method itself.
    dialog->IncreaseOverload();
    EXPECT_EQ(dialog->totals.overloadPercentage, 0);
    EXPECT_FALSE(dialog->alertOverloaded->gameObject()->activeSelf());
    options->maxOverloadPercentage = most;
    dialog->Close();
}

TEST_F(JobsScreenScenario, TheExperienceLabelFollowsThePlayersPoints) {
    auto* text =
        UICanvas::Label(UICanvas::Create("XpCanvas", 5)->transform(), "", 20, engine::Color::white());
    auto* label = text->gameObject()->AddComponent<UIXp>();
    label->prefix = "XP ";
    label->ForceUpdate();
    EXPECT_EQ(text->text(), "XP 1,800");
    // No frame and no ForceUpdate follows, so the label must react to the change of points itself:
    // 1,800 + 250 = 2,050.
    player->AddXp(250);
    EXPECT_EQ(text->text(), "XP 2,050");
    // Destroyed at once rather than at the end of the frame, so the next call already finds no
    // player. The label then shows a dash and ignores the 5 it is given. Nothing later in the test
    // may use player.
    engine::Object::DestroyImmediate(player->gameObject());
    label->UpdateLabel(5);
    EXPECT_EQ(text->text(), "XP -");
}

TEST_F(JobsScreenScenario, TheLicencesShowTheBandsReachedAndTheLessonsUnlocked) {
    profile().isLesson1OK = true;
    profile().isLesson2OK = true;
    auto* screen = engine::GameObject::Create("UILicenses")->AddComponent<UILicenses>();
    screen->Open();
    Frames(3);
    ASSERT_EQ(screen->license.size(), 5u);
    // 1800 points: Rookie and Regional full, Heavy a tenth in, Hazmat and Master locked.
    const float expected[] = {100, 100, 12, 0, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(screen->license[i]->amount, expected[i], 0.01f) << i;
    EXPECT_FALSE(screen->license[2]->lockImage->activeSelf());
    EXPECT_TRUE(screen->license[3]->lockImage->activeSelf());
    EXPECT_TRUE(screen->license[4]->lockImage->activeSelf());  // the last one needs 9 000
    ASSERT_EQ(screen->lesson.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Lessons 0 and 1 are done, and lesson 2 is the next one: it can be pressed but keeps the
        // locked colour. From lesson 3 on the buttons are dead.
        const bool pressable = i < 3;
        EXPECT_EQ(screen->lesson[i]->picture->GetComponent<engine::Button>()->interactable(), pressable) << i;
        EXPECT_EQ(screen->lesson[i]->picture->color(),
                  i < 2 ? screen->lessonUnlockedColor : screen->lessonLockedColor)
            << i;
    }
    Save("licenses_screen.png");

    // The player's own points beside the cards' requirements.
    EXPECT_EQ(screen->progressLabel->text(),
              "Your experience: ★ 1,800. 2,200 more for the Hazmat license.");

    // A new player: every band empty, and the line says how far the first licence is.
    profile().xp = 0;
    // Opening again without closing must recompute the cards from the changed points.
    screen->Open();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(screen->license[i]->amount, 0) << i;
    EXPECT_EQ(screen->progressLabel->text(),
              "Your experience: ★ 0. 400 more for the Regional license.");
    Frames(2);
    Save("licenses_screen_new_player.png");

    // Exactly at a licence's points: that card locked and empty, the one below full.
    profile().xp = 400;
    screen->Open();
    EXPECT_NEAR(screen->license[0]->amount, 100, 0.01f);
    EXPECT_FALSE(screen->license[0]->lockImage->activeSelf());
    // Reaching the requirement exactly does not open the card: at 400 points Regional is still
    // locked, and only a higher figure would start to fill it.
    EXPECT_EQ(screen->license[1]->amount, 0);
    EXPECT_TRUE(screen->license[1]->lockImage->activeSelf());
}

}  // namespace
}  // namespace game::test
