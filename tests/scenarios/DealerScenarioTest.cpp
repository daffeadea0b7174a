// The dealer and the fleet screen as a player meets them from the main menu: the stock kept between
// runs, buying with the shop discount and driving the bought truck, the refresh by its wait or an
// ad, and the fleet's select, deselect and sell rules. Headless, with the shipped catalogue.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "LevelScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/script/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Epoch.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/data/LicenseSpecs.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/DiagnosisTab.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/TyreInflatorComponentUI.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/dealer/ScrollOwnedTrucks.h"
#include "game/dealer/UIGarage.h"
#include "game/dealer/UIVehicleStore.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PrivacyAndDisclaimer.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/presentation/VehicleVisuals.h"
#include "engine/physics/WheelCollider.h"
#include "engine/data/JsonRecord.h"
#include "game/data/WheelSaveData.h"
#include "game/truck/Wheel.h"
#include "game/data/TyreSpecs.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/core/FadeInOutManager.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/translator/Traductor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/truck/EngineModelTemplates.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/CameraOrbit.h"
#include "game/jobs/InteractableZone.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace {

// Expected strings go through the same translator the screens use, so a comparison does not depend
// on the wording or language of the loaded texts. Where a test compares with a raw English literal
// instead, the screen is expected to show exactly that literal.
std::string Text(const char* id) {
    return game::Traductor::Instance()->Translate(id);
}

// Whether the segment from `a` to `b` passes through the box.
bool SegmentCrosses(const engine::Bounds& box, const engine::Vector3& a, const engine::Vector3& b) {
    // The direction is normalised so that the entry value is a distance and can be compared with
    // the segment's length. From z 0 to z 4, a box starting at z 3 is entered at 3 and counts; one
    // starting at z 6 is hit by the endless ray but at 6, beyond 4, and does not. Both points have
    // to be in the space the box is measured in.
    const engine::Vector3 along = b - a;
    float entry = 0.0f;
    if (!box.IntersectRay(engine::Ray(a, along.normalized()), entry)) return false;
    return entry <= along.magnitude();
}

// Corners 0 and 2 are diagonally opposite, so their midpoint is the centre. The cast is unchecked:
// pass only components that sit on a RectTransform. Click feeds the result straight to the mouse,
// so the corners have to be in screen pixels.
engine::Vector2 CentreOf(engine::Component* c) {
    const auto corners = static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Hidden buttons are skipped because the tests aim at what a player could press, and a name may
// also exist on a closed panel. Null means that no visible button has the name; the trailer test
// relies on this to show that there is no engine button.
engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
}

// Stocks are compared by id because a stock read back from storage consists of new objects, which
// pointer comparison would call different. Vector equality also makes the order count, so a
// reshuffled stock fails as well.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<game::TruckSaveData>>& trucks) {
    std::vector<std::string> ids;
    for (const auto& t : trucks) ids.push_back(t->uniqueId);
    return ids;
}

std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<game::TrailerSaveData>>& trailers) {
    std::vector<std::string> ids;
    for (const auto& t : trailers) ids.push_back(t->uniqueId);
    return ids;
}

// Warnings the game wrote while the test ran.
class WarningSink : public engine::LogSink {
  public:
    // Keeps exactly the Warning level; errors and plain messages pass by. Each line is copied into
    // a string of its own, since the view is only borrowed for the length of the call.
    void Write(engine::LogLevel level, std::string_view line) override {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    }
    std::vector<std::string> warnings;
};

}  // namespace

// Drives the menu as a player would. SetUp leaves the main page open with a scripted mouse
// attached; a test opens a screen with OpenStore or OpenFleet, presses buttons by name or
// component, answers the message box, and then checks three places against each other: the
// screen's labels, the player's profile and the stock stored in PlayerPrefs. Some steps call a
// screen's handlers directly where the mouse path is not the point. RestartGame repeats the start,
// so what is read after it can only come from storage.
class DealerScenario : public LevelScenario {
  protected:
    // The base class builds the game first. The scripted input is added before the 30 frames run,
    // so it is in place for the first click, and those frames give the menu time to come up before
    // its manager is looked for.
    void SetUp() override {
        LevelScenario::SetUp();
        engine::RewardedAds::Reset();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        Frames(30);
        menu = game::MenuManager::Existing();
        ASSERT_NE(menu, nullptr);
        // The licence is looked up in the shipped catalogue, and the check after it stops the
        // set-up if the entry is gone, before any screen is opened with a profile that has none.
        player->profile->license = game::DataCatalogue::Find<game::LicenseSpecs>("Rookie");
        ASSERT_TRUE(player->profile->license);
        CloseNews();
    }
    // The rewarded ads, the menu hooks and the input backends are reached through statics, so they
    // outlive a test. They are put back here, before the base class takes the game down; a queued
    // ad outcome or an old script left behind would act in the next test.
    void TearDown() override {
        engine::RewardedAds::Reset();
        game::MenuHooks::Get() = {};
        engine::Input::Reset();
        LevelScenario::TearDown();
    }

    // The first start's news and the loading cover go before the player clicks.
    void CloseNews() {
        // A click while the loading cover is up would not reach the menu, so the cover is waited
        // out first, for up to three seconds.
        ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 3.0f));
        // The news panel and a message box are each closed only if present, so this works both on
        // a first start and after a restart, when either may be absent. Ending on the main page
        // gives every test the same starting point.
        if (auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
            news && news->panelWhatsNew && news->panelWhatsNew->activeSelf())
            news->ClosePanel();
        if (game::Modal* box = game::Modal::Existing(); box && box->IsShown()) Answer(0);
        menu->OnClickMain();
        Frames(2);
    }
    static game::Modal* Box() { return game::Modal::Existing(); }
    static bool BoxShown() { return Box() && Box()->IsShown(); }
    // Fires the button's click event directly, without the mouse. A box must exist, so check
    // BoxShown first. An index past the last button fails the assertion and presses nothing; that
    // assertion leaves only this helper, and the calling test runs on.
    static void Answer(size_t index) {
        std::vector<engine::Button*> buttons = Box()->Buttons();
        ASSERT_LT(index, buttons.size());
        buttons[index]->onClick.Invoke();
    }
    // The message box's Yes (its second button).
    static void Yes() { Answer(1); }
    // The same button as Answer(0). The tests write No for a question and Answer(0) for a notice
    // that only needs to be dismissed.
    static void No() { Answer(0); }
    // Move, press and release get a frame each, so the interface sees the pointer arrive before
    // the button goes down and sees it go up separately. Called at frame 100, it moves at 101,
    // presses at 102 and releases at 103, and the four frames run past the release, so the handler
    // has run on return. The press goes by position, so the target must be visible and laid out by
    // then.
    void Click(engine::Component* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->gameObject()->activeInHierarchy()) << target->gameObject()->name();
        const engine::Vector2 at = CentreOf(target);
        script->AtFrame(engine::Time::frameCount() + 1).MouseMove(at);
        script->AtFrame(engine::Time::frameCount() + 2).MouseButton(0, true);
        script->AtFrame(engine::Time::frameCount() + 3).MouseButton(0, false);
        Frames(4);
    }
    void ClickNamed(const std::string& name) {
        engine::Button* button = ButtonNamed(name);
        // When the button is missing, the failure message lists every button, hidden ones
        // included, with a plus for visible and a minus for hidden. That tells a renamed button
        // from one on a panel that did not open.
        if (!button) {
            std::string all;
            for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
                all += b->gameObject()->name() + (b->gameObject()->activeInHierarchy() ? "+ " : "- ");
            FAIL() << name << " not among " << all;
        }
        Click(button);
    }
    // Uses EXPECT because the fatal ASSERT macros only work in functions that return void. A
    // failed opening can therefore still return null or a closed store, which is why callers check
    // the pointer before using it.
    game::UIVehicleStore* OpenStore() {
        ClickNamed("BtnStore");
        game::UIVehicleStore* store = game::UIVehicleStore::Find();
        EXPECT_TRUE(store && store->IsOpen()) << (store ? "closed" : "none") << " box "
                                              << (BoxShown() ? Box()->lastText : "");
        return store;
    }
    game::UIGarage* OpenFleet() {
        ClickNamed("BtnFleet");
        game::UIGarage* garage = game::UIGarage::Find();
        EXPECT_TRUE(garage && garage->IsOpen());
        return garage;
    }
    // The script, the player and the menu all belong to the run that has ended, so each is
    // replaced here, and the new script needs its own registration. The same goes for what a test
    // holds: screens, viewer contents and profile references from before the restart have to be
    // fetched again, while a record held by shared pointer stays readable for comparison.
    void RestartGame() {
        StartAgainOnTheMenu();
        script = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddBackend(script);
        Frames(30);
        player = game::PlayerManager::Existing();
        menu = game::MenuManager::Existing();
        CloseNews();
    }
    // Parses what is in PlayerPrefs at this moment into a fresh object, bypassing the store
    // screen's memory. Comparing the two shows that a change was really saved; a snapshot kept
    // from here does not change when the store later does.
    static game::SaveDataStore Stored() {
        game::SaveDataStore stored;
        engine::FromJsonString(engine::PlayerPrefs::GetString(game::UIVehicleStore::kStoreKey), stored);
        return stored;
    }
    static game::MenuTruckViewer* Viewer() { return game::MenuTruckViewer::Instance(); }
    // The front left wheel of the truck on the stage, once it is held there.
    static game::Wheel* HeldFrontLeftWheel() {
        // Returns the address of a wheel inside the stage model's axle list, so it is good only
        // while that truck stays on the stage. Waiting until the truck is held keeps the tests
        // from changing a wheel on a vehicle that is still arriving. Failures are added by hand
        // and null is returned, because ASSERT cannot be used in a function with a result.
        if (!Until([] { return Viewer()->isHeld(); }, 6.0f)) {
            ADD_FAILURE() << "the stage never held its truck";
            return nullptr;
        }
        game::VehicleConcessionary* truck = Viewer()->ViewedTruckMenu();
        if (!truck || truck->axles.empty()) {
            ADD_FAILURE() << "no truck with axles on the stage";
            return nullptr;
        }
        return &truck->axles.front().leftWheel;
    }
    // The dealer's first offer under the diagnosis, and the stage's tyre inflator there.
    game::TyreInflatorComponentUI* InspectTheOffer() {
        // Returns the inflator even though it is still hidden, as no tyre has been chosen. Null
        // means the store was missing or the diagnosis did not open.
        game::UIVehicleStore* store = OpenStore();
        if (!store) return nullptr;
        Click(store->btnInspect.get());
        game::Diagnosis* diagnosis = game::Diagnosis::Find();
        EXPECT_TRUE(diagnosis && diagnosis->IsOpen());
        return diagnosis && diagnosis->IsOpen() ? diagnosis->tyreInflator.get() : nullptr;
    }

    // The first offer under the diagnosis, its truck held on the stage, and that truck's part points.
    void InspectTheOfferOnTheStage(game::VehicleConcessionary*& truck, game::VehiclePartSelector*& selector) {
        // The results come back through reference parameters so that the function can return void
        // and use ASSERT. Callers wrap it in ASSERT_NO_FATAL_FAILURE; without that, a failure here
        // would let them go on with null pointers.
        ASSERT_NE(InspectTheOffer(), nullptr);
        ASSERT_TRUE(Until([] { return Viewer()->isHeld(); }, 6.0f));
        truck = Viewer()->ViewedTruckMenu();
        ASSERT_NE(truck, nullptr);
        selector = truck->GetComponent<game::VehiclePartSelector>();
        ASSERT_NE(selector, nullptr);
    }
    // A part's point: the engine's, or the tyre's on `axle` and that side.
    static game::PointPartSelector* PointOf(const game::VehiclePartSelector& selector, game::PointPartSelectorType type,
                                            int axle, bool left) {
        // Axle and side are compared for tyres only; for any other type they are ignored and the
        // first point of that type is returned, so the values passed with the engine type do not
        // matter. Empty slots in the list are skipped, and null means no match.
        for (const auto& p : selector.points)
            if (p && p->type == type &&
                (type != game::PointPartSelectorType::Tyre || (p->axleIndex == axle && p->isLeftWheel == left)))
                return p.get();
        return nullptr;
    }

    // Shared with the input system, which plays it frame by frame while the tests keep adding
    // events to it.
    std::shared_ptr<engine::ScriptedInput> script;
    game::MenuManager* menu = nullptr;
};

TEST_F(DealerScenario, TheFirstOpeningStoresAStockThatAReopenAndARestartShowAgain) {
    // The test means something only if it starts without a stored stock; otherwise the opening
    // would load one and prove nothing about the first time.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("DataStore"));
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("DataStore")) << "the first opening stores its stock";
    // A copy taken from storage, against which every later step is measured: paging, reopening and
    // restarting may not change it.
    const game::SaveDataStore first = Stored();
    EXPECT_EQ(int(first.generatedTrucks.size()), store->amountTrucks);
    EXPECT_EQ(int(first.generatedTrailers.size()), store->amountTrailers);
    // The clock runs on between saving and checking, so the time is compared with a few seconds of
    // slack.
    EXPECT_NEAR(double(first.lastSavedTime), double(game::Epoch::Current()), 5.0);
    // The first truck stands on the stage, and the labels name it.
    ASSERT_TRUE(Viewer()->shownVehicle());
    EXPECT_EQ(Viewer()->ViewedTruckSaveData->uniqueId, first.generatedTrucks.front()->uniqueId);
    EXPECT_EQ(store->labelIndex->text(), "1 / " + std::to_string(store->amountTrucks));
    const game::TruckSpecs* specs = first.generatedTrucks.front()->GetSpecs();
    EXPECT_EQ(store->labelTitle->text(), specs->Brand + " " + specs->Model);
    EXPECT_NE(store->labelBuy->text().find("<sprite name=money>"), std::string::npos);

    // Paging with the arrows, then the trailers' tab.
    ClickNamed("Btn_Next");
    // The index counts from 0 and the label from 1, so index 1 reads as "2 / n".
    EXPECT_EQ(store->currentIndex, 1);
    EXPECT_EQ(Viewer()->ViewedTruckSaveData->uniqueId, first.generatedTrucks[1]->uniqueId);
    EXPECT_EQ(store->labelIndex->text(), "2 / " + std::to_string(store->amountTrucks));
    ClickNamed("Btn_Prev");
    EXPECT_EQ(store->currentIndex, 0);
    EXPECT_FALSE(store->btnPrev->gameObject()->activeSelf()) << "nothing before the first";
    ClickNamed("Btn_dealer_trailers");
    ASSERT_TRUE(Viewer()->ViewedTrailerMenu());
    EXPECT_EQ(Viewer()->ViewedTrailerSaveData->uniqueId, first.generatedTrailers.front()->uniqueId);
    EXPECT_FALSE(Viewer()->shownVehicle()) << "one vehicle on the stage at a time";
    EXPECT_FALSE(store->panelDistance->activeSelf()) << "a trailer shows no distance";
    // The tab opens on the first trailer, so one click fewer than there are trailers reaches the
    // last: with five trailers, four clicks. One more would fail, because the Next button is
    // hidden there and ClickNamed finds visible buttons only.
    for (int i = 1; i < store->amountTrailers; ++i) ClickNamed("Btn_Next");
    EXPECT_FALSE(store->btnNext->gameObject()->activeSelf());
    EXPECT_TRUE(store->btnRefreshForNext->gameObject()->activeSelf()) << "after the last: a new stock";

    // Back on the main menu and in again: the same stock, untouched.
    menu->OnClickMain();
    Frames(3);
    EXPECT_FALSE(store->IsOpen());
    OpenStore();
    EXPECT_EQ(IdsOf(store->dataStore.generatedTrucks), IdsOf(first.generatedTrucks));
    // An unchanged time stamp shows that reopening did not store a new stock. Matching ids in the
    // store's memory alone would not show whether the refresh wait had been started again.
    EXPECT_EQ(Stored().lastSavedTime, first.lastSavedTime);

    // And after a restart.
    RestartGame();
    store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(IdsOf(store->dataStore.generatedTrucks), IdsOf(first.generatedTrucks));
    EXPECT_EQ(IdsOf(store->dataStore.generatedTrailers), IdsOf(first.generatedTrailers));
    EXPECT_EQ(Viewer()->ViewedTruckSaveData->uniqueId, first.generatedTrucks.front()->uniqueId);
}

TEST_F(DealerScenario, EveryStockListsItsUsedVehiclesFirstThenTheNewOnes) {
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The numbers of new and used vehicles are drawn at random, so the ordering is checked for
    // several stocks. Setting the seed before each refresh makes a failure repeatable, and the
    // trace names the seed that caused it.
    for (int seed : {1, 7, 42, 1234}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        store->RefreshStore();
        const auto& trucks = store->dataStore.generatedTrucks;
        ASSERT_EQ(int(trucks.size()), store->amountTrucks);
        // The range is half open: the minimum can occur, the maximum cannot. With 2 and 5, a stock
        // has 2, 3 or 4 new trucks.
        EXPECT_GE(store->amountNewTrucks, store->minAmountNewTrucks);
        EXPECT_LT(store->amountNewTrucks, store->maxAmountNewTrucks);
        // A used truck carries its devaluation; a new one none.
        for (size_t i = 0; i < trucks.size(); ++i) {
            // Used vehicles fill the front of the list, so the index alone tells what a record
            // must be. With six used trucks out of ten, 0 to 5 carry a devaluation and 6 to 9 do
            // not. The trailers below follow the same order, but say so with their isNew flag.
            const bool used = int(i) < store->amountUsedTrucks;
            EXPECT_EQ(trucks[i]->usedVehicleDevalPercent > 0, used) << "truck " << i;
            EXPECT_FALSE(trucks[i]->isOwned);
        }
        const auto& trailers = store->dataStore.generatedTrailers;
        ASSERT_EQ(int(trailers.size()), store->amountTrailers);
        for (size_t i = 0; i < trailers.size(); ++i)
            EXPECT_EQ(trailers[i]->isNew, int(i) >= store->amountUsedTrailers) << "trailer " << i;
        // What is shown is what is stored.
        EXPECT_EQ(IdsOf(Stored().generatedTrucks), IdsOf(trucks));
    }
}

TEST_F(DealerScenario, AStockThatCannotBeReadIsKeptAsideAndANewOneIsMade) {
    auto sink = std::make_shared<WarningSink>();
    // The sink listens only while the store opens. It is removed before the first assertion that
    // could leave the test, so it never stays registered for the tests that follow.
    engine::Log::AddSink(sink);
    // The text stops in the middle of a string value, as a save cut short would, so it cannot be
    // parsed as JSON at all.
    const std::string broken = "{\"generatedTrucks\": [ {\"truckSpecsId\": \"Kordane_K4";
    engine::PlayerPrefs::SetString("DataStore", broken);
    game::UIVehicleStore* store = OpenStore();
    engine::Log::RemoveSink(sink);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(BoxShown()) << "the dealer opens as usual";
    EXPECT_EQ(int(store->dataStore.generatedTrucks.size()), store->amountTrucks);
    EXPECT_EQ(int(Stored().generatedTrucks.size()), store->amountTrucks) << "the new stock is stored";
    // The unreadable text has to survive byte for byte under its own key, because the new stock is
    // written over the original one.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataStore.unreadable"), broken) << "what was stored is kept";
    EXPECT_TRUE(std::any_of(sink->warnings.begin(), sink->warnings.end(),
                            [](const std::string& w) { return w.find("[UIStore]") != std::string::npos; }));
    ASSERT_TRUE(Viewer()->shownVehicle());
}

TEST_F(DealerScenario, BuyingWithTheShopDiscountChargesTheDiscountedPriceAndTheTruckIsDrivenNext) {
    game::PlayerProfile& profile = *player->profile;
    // The balance has to cover a truck and then a trailer, since both are bought with it. The
    // discount flag is set before the store opens, so the first labels already show the lower
    // price.
    profile.money = 1000000;
    profile.bonus->discountShopVehicles = true;
    const int bonus = game::ResourcesManager::Options()->menuShopVehiclesBonus;
    ASSERT_GT(bonus, 0);
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->discountBadge->activeSelf());
    const std::shared_ptr<game::TruckSaveData> offered = store->dataStore.generatedTrucks.front();
    // Whole-number arithmetic: the discount is cut down to a whole amount, so the price paid
    // rounds up. At 15 percent, 99999 gives 1499985 / 100 = 14999 off and a price of 85000. The
    // label and the charge are both compared with this figure, so a different rounding in the game
    // would show as a difference of one.
    const int price = offered->shopPrice - offered->shopPrice * bonus / 100;
    ASSERT_LT(price, offered->shopPrice);
    EXPECT_NE(store->labelBuy->text().find(game::UIMoney::Grouped(price)), std::string::npos)
        << store->labelBuy->text();

    // No answers no.
    Click(store->btnBuy.get());
    ASSERT_TRUE(BoxShown());
    EXPECT_NE(Box()->lastText.find(Text("buy_truck_question")), std::string::npos);
    No();
    EXPECT_EQ(profile.money, 1000000);
    EXPECT_TRUE(profile.storedTrucks.empty());

    Click(store->btnBuy.get());
    ASSERT_TRUE(BoxShown());
    Yes();
    Frames(2);
    EXPECT_EQ(profile.money, 1000000 - price) << "the discounted price";
    ASSERT_EQ(profile.storedTrucks.size(), 1u);
    // Compares the pointers, not the ids: the profile must hold the very object that was on offer.
    // A copy would let later changes to one go unseen by the other.
    EXPECT_EQ(profile.storedTrucks.front(), offered) << "the stock's own record moves into the profile";
    EXPECT_TRUE(offered->isOwned);
    EXPECT_FALSE(profile.bonus->discountShopVehicles) << "a purchase uses up the discount";
    EXPECT_FALSE(store->discountBadge->activeSelf());
    EXPECT_EQ(store->labelBuy->text(), Text("owned"));
    const auto stored = IdsOf(Stored().generatedTrucks);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), offered->uniqueId), 0) << "gone from the stored stock";
    // The next purchase pays the full price.
    store->OnClickTrailers();
    // Read before buying, because the current trailer changes once it is sold. The undiscounted
    // shop price is what the balance check expects, since the truck has used up the discount.
    const int trailerPrice = store->currentTrailer->shopPrice;
    Click(store->btnBuy.get());
    Yes();
    EXPECT_EQ(profile.money, 1000000 - price - trailerPrice);

    // Saved: a restart keeps the bought truck, which the fleet then selects for the drive.
    RestartGame();
    ASSERT_EQ(player->profile->storedTrucks.size(), 1u);
    EXPECT_EQ(player->profile->storedTrucks.front()->uniqueId, offered->uniqueId);
    game::UIGarage* garage = OpenFleet();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->list->entryCount(), 1);
    ClickNamed("Truck_" + offered->uniqueId);
    game::CurrentJobSaveData& job = *player->profile->currentJob;
    // Choosing a truck in the fleet moves its record from the stored list into the current job. A
    // truck is in one place or the other, never both, which is why the stored list is empty
    // afterwards.
    ASSERT_TRUE(job.HasTruckSelected());
    EXPECT_EQ(job.truck->uniqueId, offered->uniqueId);
    EXPECT_TRUE(player->profile->storedTrucks.empty());

    // The handler writes into a local variable, so it is removed right after the level has started
    // and before the assertion that may end the test. Left registered, it would write to a
    // variable that no longer exists when the next truck loads.
    std::string driven;
    auto handle = game::VehicleLoader::OnTruckLoadedForGame +=
        [&driven](const game::TruckSaveData& record, game::Vehicle&) { driven = record.uniqueId; };
    job.mapName = "USA-WEST";
    job.isOfficialMap = true;
    const bool ready = StartLevel();
    game::VehicleLoader::OnTruckLoadedForGame -= handle;
    ASSERT_TRUE(ready) << (returnedWith.empty() ? "" : returnedWith.front());
    EXPECT_EQ(driven, offered->uniqueId) << "the level drives the bought truck";

    // A diagnosis in the level reads the level's truck; standing in no service zone it sees nothing,
    // and says so.
    EXPECT_EQ(game::MenuTruckViewer::ViewedTruckGame.get(), game::LevelManager::Existing()->currentVehicle.get());
    // A tab made on its own, outside any diagnosis panel, needs just a node to hold its rows. The
    // kind is then switched by hand, so the one object stands in for levels, specs and part status
    // in turn. The engine data comes from the job's truck, so there is something to read and only
    // the zone decides whether it is shown.
    auto* tab = engine::GameObject::Create("LevelDiagnosisTab")->AddComponent<game::DiagnosisTab>();
    tab->scroll = game::UICanvas::Node("Rows", tab->transform())->transform();
    game::DiagnosisPart part;
    part.engine = player->profile->currentJob->truck->engineData;
    tab->OnSelectedPart(part);
    EXPECT_EQ(tab->shownLines(), std::vector<std::string>{"Sorry, we cant check levels here."});
    tab->kind = game::DiagnosisTab::Kind::Specs;
    tab->OnSelectedPart(part);
    EXPECT_TRUE(tab->shownLines().empty());
    // At a pump the levels may be read, the part status not.
    engine::GameObject* lane = engine::GameObject::Create("PumpLane");
    // The zone is placed at the truck, a little below its origin, so that the truck is inside it.
    // It is noticed only as the game runs, hence the wait until the pump is reported as the
    // truck's zone before the tab is asked again.
    lane->transform()->SetPosition(game::LevelManager::Existing()->currentVehicle->transform()->position() - engine::Vector3(0, 0.5f, 0));
    game::InteractableZone* pump = game::InteractableZone::Build(*lane, game::InteractableZoneType::Surtidor);
    ASSERT_TRUE(Until([pump] { return game::InteractableZone::TruckZone() == pump; }, 2.0f));
    tab->kind = game::DiagnosisTab::Kind::Levels;
    tab->OnSelectedPart(part);
    ASSERT_EQ(tab->shownLines().size(), 2u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the line begins with the translated word, whatever value follows it.
    EXPECT_EQ(tab->shownLines()[0].rfind(Text("oil"), 0), 0u) << tab->shownLines()[0];
    tab->kind = game::DiagnosisTab::Kind::PartStatus;
    tab->OnSelectedPart(part);
    EXPECT_EQ(tab->shownLines(), std::vector<std::string>{"Sorry, we can check status here."});
}

TEST_F(DealerScenario, TheRefreshFollowsTheWaitOrACompletedAdAndRefusesOtherwise) {
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    using Outcome = engine::RewardedAds::Outcome;
    // One row is one way of pressing refresh. The yes field is the answer given to the ad question
    // and counts only when that question appears; the outcome is what the ad would report if it
    // were shown. In the free row and the row with no ad ready, the queued outcome is never used.
    struct Case {
        const char* name;
        bool waitOver;
        bool adReady;
        bool yes;
        Outcome outcome;
        bool renewed;
        const char* message;  // the box shown first, or none
    };
    const Case cases[] = {
        {"the wait is over: free", true, true, false, Outcome::Completed, true, nullptr},
        {"an ad watched to the end", false, true, true, Outcome::Completed, true, "view_ad_to_refresh_store"},
        {"an ad skipped", false, true, true, Outcome::Skipped, false, "view_ad_to_refresh_store"},
        {"an ad that failed", false, true, true, Outcome::Failed, false, "view_ad_to_refresh_store"},
        {"no to the ad", false, true, false, Outcome::Completed, false, "view_ad_to_refresh_store"},
        {"no ad to show", false, false, false, Outcome::Completed, false, "no_ads_to_show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RewardedAds::Reset();
        engine::RewardedAds::SetReady(c.adReady);
        engine::RewardedAds::QueueOutcome(c.outcome);
        // Moves the last save into the past instead of waiting. A minute past the full wait makes
        // the refresh free; a minute after saving leaves nearly all of it to go. The remaining
        // time is derived from this stamp, so it has to be updated before the button is pressed.
        store->dataStore.lastSavedTime =
            game::Epoch::Current() - (c.waitOver ? store->maxSecondsToRefresh + 60 : 60);
        store->UpdateTimeToRefresh();
        const auto before = IdsOf(store->dataStore.generatedTrucks);
        // The counter tells how many boxes have been opened so far. Growing by exactly one rules
        // out a second box hidden behind the first, which the text alone would not reveal.
        const int shown = Box() ? Box()->shownCount : 0;
        Click(store->btnRefresh.get());
        if (c.message) {
            ASSERT_TRUE(BoxShown());
            EXPECT_EQ(Box()->shownCount, shown + 1);
            EXPECT_EQ(Box()->lastText, Text(c.message));
            if (std::string(c.message) == "no_ads_to_show") {
                Answer(0);
            } else if (c.yes) {
                Yes();
            } else {
                No();
            }
        } else {
            EXPECT_FALSE(BoxShown()) << "a free refresh asks nothing";
        }
        // The ad's result and the refresh that follows it get a few frames to arrive before the
        // stocks are compared.
        Frames(10);
        const auto after = IdsOf(store->dataStore.generatedTrucks);
        EXPECT_EQ(after != before, c.renewed);
        EXPECT_EQ(IdsOf(Stored().generatedTrucks), after) << "what is shown is stored";
        if (c.renewed) EXPECT_NEAR(double(Stored().lastSavedTime), double(game::Epoch::Current()), 5.0);
        // An ad may run only if the question was asked and answered yes. The count is checked in
        // every row, so an ad played on a free refresh, after a no or with none ready fails too.
        const bool askedAd = c.message && std::string(c.message) == "view_ad_to_refresh_store" && c.yes;
        EXPECT_EQ(engine::RewardedAds::shown().size(), askedAd ? 1u : 0u);
        if (askedAd) EXPECT_EQ(engine::RewardedAds::shown().front(), "TruckStore_Refresh");
        EXPECT_FALSE(BoxShown());
    }
    // A fresh stock's countdown reads the whole wait.
    store->RefreshStore();
    EXPECT_NEAR(double(store->timeRemaining), double(store->maxSecondsToRefresh), 2.0);
    EXPECT_EQ(store->labelCountdown->text(), game::Epoch::ToStringHours(store->timeRemaining));
}

TEST_F(DealerScenario, InspectingMarksTheVehicleAndTheTabsFillFromTheChosenPart) {
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    const auto truck = store->currentTruck;
    ASSERT_TRUE(truck);
    // The inspection is to set this flag, so it has to be clear first. The same flag is then
    // looked for in memory and in the stored stock, whose first entry is this truck because the
    // store opens on index 0.
    EXPECT_FALSE(truck->isDetailsRevealed);
    Click(store->btnInspect.get());
    game::Diagnosis* diagnosis = game::Diagnosis::Find();
    ASSERT_TRUE(diagnosis && diagnosis->IsOpen());
    EXPECT_TRUE(truck->isDetailsRevealed);
    EXPECT_TRUE(Stored().generatedTrucks.front()->isDetailsRevealed) << "the inspection is stored";
    EXPECT_FALSE(store->bottomPanel->activeSelf()) << "the browsing goes while the panel is up";
    ClickNamed("Part_engine_0");
    // The tabs sit in a fixed order: 0 levels, 1 part status, 2 specs. Choosing a part fills them
    // all at once, which is why the later ones have their lines as soon as they are brought
    // forward.
    game::DiagnosisTab* levels = diagnosis->tabs[0].get();
    ASSERT_EQ(levels->shownLines().size(), 2u);
    EXPECT_EQ(levels->shownLines()[0].rfind(Text("oil"), 0), 0u) << levels->shownLines()[0];
    ClickNamed("Btn_status");
    EXPECT_EQ(diagnosis->shownTab(), 1);
    EXPECT_EQ(diagnosis->tabs[1]->shownLines().size(), 10u);
    // Built while their tab was hidden, the rows show their bars once it comes to the front.
    Frames(2);
    const auto rows = diagnosis->tabs[1]->scroll->gameObject()->GetComponentsInChildren<game::BarComponentUI>();
    ASSERT_EQ(rows.size(), 10u);
    for (const game::BarComponentUI* row : rows)
        EXPECT_TRUE(row->primaryBar && row->primaryBar->gameObject()->activeInHierarchy());
    ClickNamed("Btn_specs");
    const auto& specs = diagnosis->tabs[2]->shownLines();
    ASSERT_FALSE(specs.empty());
    EXPECT_EQ(specs.front(), Text("engine"));
    ClickNamed("Btn_close");
    EXPECT_FALSE(diagnosis->IsOpen());
    EXPECT_TRUE(store->bottomPanel->activeSelf());
    EXPECT_TRUE(diagnosis->tabs[0]->shownLines().empty()) << "closing clears the tabs";
}

TEST_F(DealerScenario, TheFleetSelectsDeselectsAndSellsUnderTheJobAndTrailerRules) {
    game::PlayerProfile& profile = *player->profile;
    // Two owned trucks, a trailer one of them pulls and one it cannot.
    const auto* tractor = game::DataCatalogue::Find<game::TruckSpecs>(kTractor);
    ASSERT_NE(tractor, nullptr);
    const game::TrailerSpecs* fits = nullptr;
    const game::TrailerSpecs* misfits = nullptr;
    // Takes the first trailer the tractor can pull and the first it cannot. The catalogue may have
    // none of the second kind, so the misfit stays optional and every step that uses it is
    // guarded; a missing match ends the test.
    for (const game::TrailerSpecs* t : game::DataCatalogue::All<game::TrailerSpecs>()) {
        const bool pulls = std::count(t->compatibleTruckType.begin(), t->compatibleTruckType.end(), tractor->type) > 0;
        if (pulls && !fits) fits = t;
        if (!pulls && !misfits) misfits = t;
    }
    ASSERT_NE(fits, nullptr);
    const game::TruckSpecs* other = nullptr;
    for (const game::TruckSpecs* t : game::DataCatalogue::All<game::TruckSpecs>())
        if (t != tractor) other = t;
    ASSERT_NE(other, nullptr);
    // A generic lambda, so the same few words mark both truck and trailer records as owned. The
    // generator's results are owned by nobody until this is set, and the fleet rules depend on it.
    auto own = [](auto record) {
        record->isOwned = true;
        return record;
    };
    const auto first = own(game::VehicleGenerator::GenerateUsedTruck(*tractor));
    const auto second = own(game::VehicleGenerator::GenerateNewTruck(*other));
    const auto trailer = own(game::VehicleGenerator::GenerateNewTrailer(*fits));
    profile.storedTrucks = {first, second};
    profile.storedTrailers = {trailer};
    if (misfits) profile.storedTrailers.push_back(own(game::VehicleGenerator::GenerateNewTrailer(*misfits)));
    // Empty records, not null pointers, stand for nothing selected; HasTruckSelected and
    // HasTrailerSelected tell the two states apart. The profile is saved before the fleet opens,
    // so that screen and storage start out alike.
    profile.currentJob->truck = std::make_shared<game::TruckSaveData>();
    profile.currentJob->trailer = std::make_shared<game::TrailerSaveData>();
    player->SaveProfile();

    game::UIGarage* garage = OpenFleet();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->list->entryCount(), 2);
    EXPECT_FALSE(Viewer()->shownVehicle()) << "no truck selected: an empty stage";
    // A trailer without a truck is refused.
    ClickNamed("Btn_dealer_trailers");
    ClickNamed("Trailer_" + trailer->uniqueId);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(Box()->lastText, Text("no_truck_to_drive"));
    Answer(0);
    // Choosing a truck selects it, and the list puts it first.
    ClickNamed("Btn_dealer_trucks");
    ClickNamed("Truck_" + first->uniqueId);
    game::CurrentJobSaveData& job = *profile.currentJob;
    EXPECT_EQ(job.truck, first);
    // Exactly the other truck is left, so the chosen one has moved out of the list and not been
    // copied. Had the job held a truck before, that one would be expected back here too.
    EXPECT_EQ(profile.storedTrucks, std::vector<std::shared_ptr<game::TruckSaveData>>{second});
    EXPECT_EQ(garage->labelVehicleShowed->text(), tractor->Brand + " " + tractor->Model);
    EXPECT_TRUE(garage->btnSell->gameObject()->activeSelf());
    // The trailers: the one it cannot pull is refused, the other selected.
    ClickNamed("Btn_dealer_trailers");
    if (misfits) {
        // The misfit was appended after the fitting trailer, so it is the last in the list. This
        // works only while no trailer has been selected, as a selection takes its record out of
        // the list.
        ClickNamed("Trailer_" + profile.storedTrailers.back()->uniqueId);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(Box()->lastText, Text("trailer_incompatible_with_truck"));
        Answer(0);
        EXPECT_FALSE(job.HasTrailerSelected());
    }
    ClickNamed("Trailer_" + trailer->uniqueId);
    EXPECT_EQ(job.trailer, trailer);
    ASSERT_TRUE(Viewer()->ViewedTrailerMenu()) << "the trailer stands on the stage";

    // During a job another truck may be looked at, not driven, and nothing is sold.
    job.acceptedJob = true;
    ClickNamed("Btn_dealer_trucks");
    ClickNamed("Truck_" + second->uniqueId);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(Box()->lastText, Text("only_can_see_but_not_drive"));
    Answer(0);
    EXPECT_EQ(job.truck, first);
    EXPECT_FALSE(garage->btnSell->gameObject()->activeSelf());
    // Deselecting asks first; no keeps everything.
    ClickNamed("Truck_" + first->uniqueId);
    Click(garage->btnNone.get());
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(Box()->lastText, Text("if_deselect_truck_job_canceled"));
    No();
    EXPECT_EQ(job.truck, first);
    Click(garage->btnNone.get());
    Yes();
    Frames(2);
    // The job is fetched from the profile again after the cancellation, so the checks look at the
    // current object even if cancelling put a new one in place of the old.
    game::CurrentJobSaveData& after = *profile.currentJob;
    EXPECT_FALSE(after.acceptedJob) << "the job is cancelled";
    EXPECT_FALSE(after.HasTruckSelected());
    EXPECT_FALSE(after.HasTrailerSelected()) << "a trailer goes with its truck";
    EXPECT_EQ(profile.storedTrucks.size(), 2u);
    EXPECT_EQ(std::count(profile.storedTrailers.begin(), profile.storedTrailers.end(), trailer), 1);

    // Selling pays the valuation the question showed, and the truck is gone everywhere.
    ClickNamed("Truck_" + second->uniqueId);
    ASSERT_EQ(profile.currentJob->truck, second);
    const int money = profile.money;
    Click(garage->btnSell.get());
    ASSERT_TRUE(BoxShown());
    // The valuation is worked out while the truck is still owned and selected, before the answer
    // is given. The same number must appear in the question and in the balance, so a price that
    // changes between asking and paying would be caught.
    const int value = game::VehicleGenerator::GetTruckUsedValuation(*second);
    EXPECT_EQ(Box()->lastText, Text("sell_truck_question") + "\n<sprite name=money> " + game::UIMoney::Grouped(value));
    Yes();
    Frames(2);
    EXPECT_EQ(profile.money, money + value);
    EXPECT_FALSE(profile.currentJob->HasTruckSelected());
    EXPECT_EQ(profile.storedTrucks, std::vector<std::shared_ptr<game::TruckSaveData>>{first});
    EXPECT_FALSE(Viewer()->shownVehicle()) << "the sold truck leaves the stage";
    EXPECT_EQ(garage->list->entryCount(), 1);
}

TEST_F(DealerScenario, CancellingTheJobToSellPaysOnlyAnOwnedVehiclesValuation) {
    game::PlayerProfile& profile = *player->profile;
    const auto* tractor = game::DataCatalogue::Find<game::TruckSpecs>(kTractor);
    ASSERT_NE(tractor, nullptr);
    game::UIGarage* garage = OpenFleet();
    ASSERT_NE(garage, nullptr);
    struct Case {
        const char* name;
        bool owned;
    };
    // The lent truck comes first and must add nothing to the balance; the owned one adds its
    // valuation. In both rows the job ends, the truck is deselected and the stored list stays
    // empty, so a lent truck is not kept and a sold one does not come back.
    for (const Case& c : {Case{"a lent truck", false}, Case{"an owned truck", true}}) {
        SCOPED_TRACE(c.name);
        auto truck = c.owned ? game::VehicleGenerator::GenerateUsedTruck(*tractor)
                             : game::VehicleGenerator::GenerateUsedTruckForCompany(*tractor);
        truck->isOwned = c.owned;
        profile.currentJob->truck = truck;
        profile.currentJob->acceptedJob = true;
        const int money = profile.money;
        const int value = c.owned ? game::VehicleGenerator::GetTruckUsedValuation(*truck) : 0;
        // Called directly on the open fleet screen, because the rule being checked is what is
        // paid, not the question that comes before it. The expected value is computed beforehand,
        // while the truck still belongs to the job.
        garage->CancelJobAndConfirmSell(truck);
        EXPECT_FALSE(profile.currentJob->acceptedJob);
        EXPECT_EQ(profile.money, money + value);
        EXPECT_FALSE(profile.currentJob->HasTruckSelected());
        EXPECT_TRUE(profile.storedTrucks.empty());
    }
}

TEST_F(DealerScenario, WhenEveryTruckIsBoughtTheTabIsEmptyAndOffersANewStock) {
    player->profile->money = 5000000;
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The count is fixed before buying, as the list loses one truck with each purchase. A loop
    // that compared with the current size would stop halfway: with ten trucks, after five.
    const size_t count = store->dataStore.generatedTrucks.size();
    for (size_t i = 0; i < count; ++i) {
        // Reopening the tab puts a remaining truck on view again after each sale, so the next
        // purchase has something to act on.
        store->OnClickTrucks();
        ASSERT_TRUE(store->IsViewingTruck());
        store->OnClickBuy();
        ASSERT_TRUE(BoxShown());
        Yes();
    }
    EXPECT_EQ(player->profile->storedTrucks.size(), count);
    store->OnClickTrucks();
    EXPECT_FALSE(store->IsViewingTruck());
    EXPECT_FALSE(Viewer()->shownVehicle()) << "nothing left to show";
    EXPECT_EQ(store->labelIndex->text(), "0 / 0");
    EXPECT_TRUE(store->btnRefreshForNext->gameObject()->activeSelf());
    EXPECT_FALSE(store->btnBuy->interactable());
    // The trailers are still there.
    store->OnClickTrailers();
    EXPECT_TRUE(store->IsViewingTrailer());
    // Reopened, the stock of trailers alone still reads.
    menu->OnClickMain();
    Frames(2);
    OpenStore();
    EXPECT_TRUE(store->dataStore.generatedTrucks.empty());
    // A stock with trailers but no trucks is valid. If an empty truck list were taken for damage,
    // the stored text would have been set aside under this key.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DataStore.unreadable"));
}

TEST_F(DealerScenario, APurchaseIsCountedInAnalyticsOnlyWhileThePlayerAllowsIt) {
    // The acquisitions analytics kept, as its file in the data folder holds them.
    auto acquired = [] {
        // Reads the file again on each call and keeps the lines about acquisitions, so other
        // events written in the meantime do not disturb the count. With no file the stream reads
        // nothing and the list is empty, which is the expected result when analytics is refused.
        std::vector<std::string> events;
        std::ifstream in(game::AnalyticsManager::FilePath());
        for (std::string line; std::getline(in, line);)
            if (line.find("_acquired") != std::string::npos) events.push_back(line);
        return events;
    };
    std::filesystem::remove(game::AnalyticsManager::FilePath());
    player->profile->money = 5000000;
    game::AnalyticsManager::Instance();
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "analytics allowed" : "analytics refused");
        // Each round starts without a file, so the events counted belong to that round. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(game::AnalyticsManager::FilePath());
        // The second argument is the consent to analytics, the one that differs between the two
        // rounds. It is given before the store opens, so both purchases fall under it.
        game::PrivacyAndDisclaimer::Instance()->OnAcceptClicked(false, allowed);
        game::UIVehicleStore* store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->OnClickTrucks();
        ASSERT_TRUE(store->IsViewingTruck());
        // The id is copied before buying, since the store moves on to another vehicle afterwards
        // and the current one can no longer be asked.
        const std::string truck = store->currentTruck->truckSpecsId;
        Click(store->btnBuy.get());
        ASSERT_TRUE(BoxShown());
        Yes();
        store->OnClickTrailers();
        ASSERT_TRUE(store->IsViewingTrailer());
        const std::string trailer = store->currentTrailer->trailerSpecsId;
        Click(store->btnBuy.get());
        ASSERT_TRUE(BoxShown());
        Yes();
        const std::vector<std::string> events = acquired();
        if (!allowed) {
            EXPECT_TRUE(events.empty()) << events.front();
        } else {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_NE(events[0].find("\"truck_acquired\""), std::string::npos) << events[0];
            // The id is searched for together with its quotation marks, so that it must match as a
            // whole: an id that is merely the beginning of a longer one does not count. The truck
            // was bought first, so its event is the first line.
            EXPECT_NE(events[0].find("\"" + truck + "\""), std::string::npos) << events[0];
            EXPECT_NE(events[1].find("\"trailer_acquired\""), std::string::npos) << events[1];
            EXPECT_NE(events[1].find("\"" + trailer + "\""), std::string::npos) << events[1];
        }
        // Back to the main page, because the next round opens the store with a button that is
        // found there.
        menu->OnClickMain();
        Frames(2);
    }
}

// The stage's inflator, from a tyre chosen in the diagnosis: the aim moves in steps of ten within
// 0..170 PSI, the set button lets the air out or in on the tyre of the truck on show while the
// reading blinks and the buttons rest, and it ends on the aimed pressure with the buttons back.
TEST_F(DealerScenario, TheStagesInflatorBringsTheChosenTyreToTheAimedPressure) {
    game::TyreInflatorComponentUI* inflator = InspectTheOffer();
    ASSERT_NE(inflator, nullptr);
    EXPECT_FALSE(inflator->gameObject()->activeInHierarchy()) << "no tyre is chosen yet";
    ClickNamed("Part_engine_0");
    EXPECT_FALSE(inflator->gameObject()->activeInHierarchy()) << "the engine has no air";
    game::Wheel* held = HeldFrontLeftWheel();
    ASSERT_NE(held, nullptr);
    game::Wheel& wheel = *held;
    // The fraction shows how the reading is made: 95.7 is cut to 95, not rounded to 96. The
    // pressure is set on the stage's wheel before the tyre is chosen, because the inflator takes
    // its starting value at that moment.
    wheel.airPressure = 95.7f;
    wheel.hasMigredFromPressureToVolume = false;  // as an older record keeps it
    ClickNamed("Part_tyre_5");
    ASSERT_TRUE(inflator->gameObject()->activeInHierarchy());
    EXPECT_EQ(inflator->wheel, &wheel);
    EXPECT_EQ(inflator->currentPsi, 95) << "the reading is cut to whole PSI";
    EXPECT_EQ(inflator->txtPsiViewer->text(), "95");

    struct Steps {
        const char* button;
        int clicks;
        int aimed;
    };
    // Each row starts where the one before ended. From 95, eight steps up would give 175 and stop
    // at 170; from there 17 steps down reach 0, and the 18th shows that it goes no lower; seven
    // steps up then give 70. The last row leaves the aim that the rest of the test uses.
    for (const Steps& steps : {Steps{"Btn_psi_up", 8, 170}, Steps{"Btn_psi_down", 18, 0},
                               Steps{"Btn_psi_up", 7, 70}}) {
        for (int i = 0; i < steps.clicks; ++i) ClickNamed(steps.button);
        EXPECT_EQ(inflator->currentPsi, steps.aimed) << steps.button;
    }
    // The truck inflates its own tyre and says so through its own events, not the trailer's.
    int started = 0, changes = 0, stopped = 0, trailers = 0;
    auto a = game::VehicleConcessionary::OnTyreAirStartChange += [&](game::Wheel& w) { started += &w == &wheel; };
    auto b = game::VehicleConcessionary::OnTyreAirChange += [&](game::Wheel& w, bool) { changes += &w == &wheel; };
    auto c = game::VehicleConcessionary::OnTyreAirStopChange += [&](game::Wheel& w) { stopped += &w == &wheel; };
    auto d = game::TrailerConcessionary::OnTyreAirStartChange += [&](game::Wheel&) { ++trailers; };
    ClickNamed("Btn_apply");
    ASSERT_TRUE(inflator->isInflating);
    EXPECT_TRUE(Viewer()->ViewedTruckMenu()->IsInflatingTyre());
    game::MenuSound* sound = game::MenuSound::Existing();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPumping()) << "the pump runs with the air";
    EXPECT_FALSE(inflator->setPSI->interactable());
    EXPECT_EQ(inflator->txtPsiViewer->text(), "--");
    ClickNamed("Btn_psi_up");
    EXPECT_EQ(inflator->currentPsi, 70) << "the aim stays while the air moves";
    ASSERT_TRUE(Until([&] { return !inflator->isInflating; }, 12.0f));
    game::VehicleConcessionary::OnTyreAirStartChange -= a;
    game::VehicleConcessionary::OnTyreAirChange -= b;
    game::VehicleConcessionary::OnTyreAirStopChange -= c;
    game::TrailerConcessionary::OnTyreAirStartChange -= d;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_GT(changes, 5);
    EXPECT_EQ(trailers, 0);
    EXPECT_FALSE(Viewer()->ViewedTruckMenu()->IsInflatingTyre());
    EXPECT_FALSE(sound->isPumping());
    EXPECT_TRUE(inflator->setPSI->interactable());
    EXPECT_EQ(inflator->txtPsiViewer->text(), "70");
    EXPECT_GE(wheel.airPressure, 70.0f);
    EXPECT_LT(wheel.airPressure, 72.0f);
    ASSERT_TRUE(wheel.wc && wheel.tyreSpecs);
    // Within this range the radius follows the pressure in a straight line, from the deflated
    // radius at 40 PSI to the full one at 80. At 70 PSI the share is (70 - 40) / 40 = 0.75, so the
    // wheel stands three quarters of the way up. The formula uses the pressure actually reached,
    // not the aim, as the tyre may end a little above 70.
    const float fullness = (wheel.airPressure - 40.0f) / 40.0f;
    EXPECT_NEAR(wheel.wc->radius(),
                wheel.tyreSpecs->radiusDeflated + (wheel.tyreSpecs->radius - wheel.tyreSpecs->radiusDeflated) * fullness,
                1e-4f)
        << "the softer tyre sinks towards its rim";
    EXPECT_GT(Viewer()->ViewedTruckSaveData->axles().front()->tyreL->airPressure, 90.0f)
        << "the stage's air is its own, not the record's";
}

// A tyre burst to its rim takes no air, and a truck that leaves the stage while its tyre fills ends
// the inflation and its sound instead of filling a tyre that is gone.
TEST_F(DealerScenario, TheInflatorRefusesABurstTyreAndStopsWhenTheTruckLeavesTheStage) {
    game::TyreInflatorComponentUI* inflator = InspectTheOffer();
    ASSERT_NE(inflator, nullptr);
    game::Wheel* held = HeldFrontLeftWheel();
    ASSERT_NE(held, nullptr);
    game::Wheel& burst = *held;
    burst.status = game::WheelStatus::SoloLlanta;
    ClickNamed("Part_tyre_5");
    ClickNamed("Btn_psi_up");
    ClickNamed("Btn_apply");
    EXPECT_FALSE(inflator->isInflating);
    EXPECT_EQ(game::LiveMessageManager::Instance()->ShownText(), Text("not_have_tire"));

    // A tyre's button is followed by its rim's, so the next tyre after 5 is 7. The check after it
    // makes sure that this is a different wheel from the burst one, which would only refuse again.
    ClickNamed("Part_tyre_7");
    ASSERT_NE(inflator->wheel, &burst);
    ClickNamed("Btn_psi_down");
    ClickNamed("Btn_apply");
    // The air must really be moving and the pump heard before the truck is taken away, or the stop
    // below would prove nothing. No wheel taken from the truck may be read after the viewer has
    // been emptied.
    ASSERT_TRUE(inflator->isInflating);
    game::MenuSound* sound = game::MenuSound::Existing();
    ASSERT_TRUE(sound && sound->isPumping());
    Viewer()->EmptyViewer();
    Frames(3);
    EXPECT_FALSE(sound->isPumping()) << "the pump stops with the truck gone";
    ASSERT_TRUE(Until([&] { return !inflator->isInflating; }, 6.0f));
    EXPECT_TRUE(inflator->setPSI->interactable());
}

// The engine chosen in the diagnosis opens the held truck's hood (or tilts its cab) all the way,
// and closing the panel closes it again.
TEST_F(DealerScenario, ChoosingTheEngineOpensTheHeldTrucksHoodAndClosingThePanelShutsIt) {
    ASSERT_NE(InspectTheOffer(), nullptr);
    ASSERT_TRUE(Until([] { return Viewer()->isHeld(); }, 6.0f));
    game::VehicleConcessionary* visuals = Viewer()->ViewedTruckMenu();
    ASSERT_NE(visuals, nullptr);
    // Without the hinge nothing could move, and starting from closed is what makes the later wait
    // for open meaningful. The movement takes time, so both directions are waited for; if one
    // never finishes, the message shows the state it stopped in.
    ASSERT_TRUE(visuals->hoodToOpen.joint) << "the cab's hinge";
    ASSERT_EQ(visuals->hoodToOpen.status, game::HoodStatus::Closed);
    ClickNamed("Part_engine_0");
    EXPECT_TRUE(Until([&] { return visuals->hoodToOpen.status == game::HoodStatus::Open; }, 6.0f))
        << static_cast<int>(visuals->hoodToOpen.status);
    ClickNamed("Btn_close");
    EXPECT_TRUE(Until([&] { return visuals->hoodToOpen.status == game::HoodStatus::Closed; }, 6.0f))
        << static_cast<int>(visuals->hoodToOpen.status);
}

// A chosen tyre's pressure bar reads the stage model's air: it moves while the inflator lets the air
// out and ends on what the tyre holds, while the record keeps its own.
TEST_F(DealerScenario, AChosenTyresPressureBarMovesWithTheStagesInflator) {
    game::TyreInflatorComponentUI* inflator = InspectTheOffer();
    ASSERT_NE(inflator, nullptr);
    game::Wheel* held = HeldFrontLeftWheel();
    ASSERT_NE(held, nullptr);
    game::Wheel& wheel = *held;
    wheel.airPressure = 95.7f;
    wheel.hasMigredFromPressureToVolume = false;
    const auto record = Viewer()->ViewedTruckSaveData->axles().front()->tyreL;
    // A copy by value, beside the shared record itself. At the end both are turned into JSON and
    // compared as text, so a change to any saved field is noticed, not just one to the pressure.
    const game::TyreSaveData recorded = *record;
    ClickNamed("Part_tyre_5");
    game::DiagnosisTab* levels = game::Diagnosis::Find()->tabs[0].get();
    const auto reading = [levels] { return levels->shownLines().empty() ? std::string() : levels->shownLines().front(); };
    const auto psi = [](long value) { return Text("pressure") + " " + std::to_string(value) + " PSI"; };
    EXPECT_EQ(reading(), psi(95)) << "the stage's tyre, not the record's";
    EXPECT_EQ(reading(), psi(inflator->currentPsi)) << "the tab and the inflator read alike";
    // Four steps of ten from 95 aim at 55, far enough down for the reading to pass through many
    // whole values on the way.
    for (int i = 0; i < 4; ++i) ClickNamed("Btn_psi_down");
    ASSERT_EQ(inflator->currentPsi, 55);
    ClickNamed("Btn_apply");
    ASSERT_TRUE(inflator->isInflating);
    std::set<std::string> seen{reading()};
    ASSERT_TRUE(Until(
        [&] {
            // The reading is sampled each time the wait checks its condition. The set keeps every
            // text once, so its size is the number of different values shown: a bar that only
            // jumped from the first to the last would give two.
            seen.insert(reading());
            return !inflator->isInflating;
        },
        12.0f));
    EXPECT_GT(seen.size(), 10u) << "the reading follows the air going out";
    EXPECT_LT(wheel.airPressure, 58.0f);
    EXPECT_EQ(reading(), psi(game::BarComponentUI::WholePsi(wheel.airPressure)));
    EXPECT_EQ(engine::ToJsonString(*record), engine::ToJsonString(recorded)) << "the record is not touched";
}

// The dealer's trailer under the diagnosis: each of its wheels has a tyre and a rim to choose, whose
// tabs fill from that wheel's record, and the inflator works on the stage trailer's own tyre.
TEST_F(DealerScenario, ATrailersEveryWheelIsChosenInTheDiagnosisAndItsTabsFillFromItsRecord) {
    game::UIVehicleStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    ClickNamed("Btn_dealer_trailers");
    ASSERT_TRUE(store->currentTrailer);
    ASSERT_TRUE(Until([] { return Viewer()->ViewedTrailerMenu() && Viewer()->isHeld(); }, 8.0f));
    game::TrailerConcessionary* trailer = Viewer()->ViewedTrailerMenu();
    const auto& axles = store->currentTrailer->axlesData;
    ASSERT_EQ(axles.size(), trailer->axles.size());
    ASSERT_FALSE(axles.empty());
    // Every tyre worn to its own share of its life, so each button shows its own record.
    std::vector<std::shared_ptr<game::TyreSaveData>> tyres;
    // Left and right go in axle by axle, so entry i is on axle i / 2 and even entries are left:
    // entry 3 is the right tyre of the second axle. The loop further down turns the index back
    // into a wheel in the same way.
    for (const auto& axle : axles) tyres.insert(tyres.end(), {axle->tyreL, axle->tyreR});
    for (size_t i = 0; i < tyres.size(); ++i) {
        const game::TyreSpecs* specs = tyres[i]->GetSpecs();
        ASSERT_NE(specs, nullptr);
        // The divisor is one more than the number of tyres, so none is new and none worn out. With
        // four tyres the wear is 1/5, 2/5, 3/5 and 4/5, and the remaining life reads 80, 60, 40
        // and 20 percent. It is set before the inspection, so the tabs are filled from the changed
        // records.
        tyres[i]->kms = specs->usefulLife * (static_cast<double>(i) + 1) / (static_cast<double>(tyres.size()) + 1);
    }
    Click(store->btnInspect.get());
    game::Diagnosis* diagnosis = game::Diagnosis::Find();
    ASSERT_TRUE(diagnosis && diagnosis->IsOpen());
    EXPECT_EQ(ButtonNamed("Part_engine_0"), nullptr) << "a trailer has no engine";
    for (size_t i = 0; i < tyres.size(); ++i) {
        const size_t axle = i / 2;
        const bool left = i % 2 == 0;
        SCOPED_TRACE("axle " + std::to_string(axle) + (left ? " left" : " right"));
        // With no engine in the list the numbering starts at 0 with the first tyre, and each tyre
        // is followed by its rim: wheel i has tyre button 2i and rim button 2i + 1.
        ClickNamed("Part_tyre_" + std::to_string(i * 2));
        game::Wheel& live = left ? trailer->axles[axle].leftWheel : trailer->axles[axle].rightWheel;
        EXPECT_EQ(diagnosis->tyreInflator->wheel, &live);
        const auto& levels = diagnosis->tabs[0]->shownLines();
        const auto& status = diagnosis->tabs[1]->shownLines();
        if (tyres[i]->status == game::WheelStatus::SoloLlanta) {
            // A used trailer's burst tyre: nothing to read but its rim.
            EXPECT_TRUE(levels.empty());
            EXPECT_TRUE(status.empty());
        } else {
            ASSERT_EQ(levels.size(), 1u);
            EXPECT_EQ(levels[0], Text("pressure") + " " + std::to_string(game::BarComponentUI::WholePsi(live.airPressure)) + " PSI");
            ASSERT_EQ(status.size(), 2u);
            const long life = std::lround(100.0 - 100.0 * (static_cast<double>(i) + 1) /
                                                      (static_cast<double>(tyres.size()) + 1));
            EXPECT_EQ(status[0], Text("useful_life") + " " + std::to_string(life) + "%");
        }
        const auto& specs = diagnosis->tabs[2]->shownLines();
        ASSERT_GE(specs.size(), 2u);
        EXPECT_EQ(specs[0], Text("tyre"));
        EXPECT_EQ(specs[1], tyres[i]->GetSpecs()->Name);
        ClickNamed("Part_rim_" + std::to_string(i * 2 + 1));
        EXPECT_FALSE(diagnosis->tyreInflator->gameObject()->activeInHierarchy()) << "a rim holds no air";
        ASSERT_FALSE(diagnosis->tabs[2]->shownLines().empty());
        EXPECT_EQ(diagnosis->tabs[2]->shownLines()[0], Text("rim"));
    }
    // The last right tyre filled on the stage: its bar follows it.
    ClickNamed("Part_tyre_" + std::to_string(tyres.size() * 2 - 2));
    game::Wheel& last = trailer->axles.back().rightWheel;
    // A used trailer may come with this tyre burst, and a burst tyre takes no air, so it is made
    // whole before the inflator is started.
    last.status = game::WheelStatus::Normal;
    game::TyreInflatorComponentUI* inflator = diagnosis->tyreInflator.get();
    // Two steps of ten, held at the inflator's upper limit: from 95 the aim is 115, while from 160
    // it is 170 and not 180.
    const int aim = std::min(inflator->currentPsi + 20, game::TyreInflatorComponentUI::kMostPsi);
    ClickNamed("Btn_psi_up");
    ClickNamed("Btn_psi_up");
    ClickNamed("Btn_apply");
    ASSERT_TRUE(inflator->isInflating);
    ASSERT_TRUE(Until([&] { return !inflator->isInflating; }, 12.0f));
    // It stops on the last reading short of the aim.
    EXPECT_NEAR(last.airPressure, static_cast<float>(aim), 3.0f);
    EXPECT_GT(last.airPressure, static_cast<float>(aim - 20 + 5));
    EXPECT_EQ(diagnosis->tabs[0]->shownLines().front(),
              Text("pressure") + " " + std::to_string(game::BarComponentUI::WholePsi(last.airPressure)) + " PSI");
}

// The dealer's truck under the diagnosis shows its part points; the player taps them on the stage:
// the engine point is marked, opens the hood, brings the camera to it and fills the three tabs from
// the engine; a tyre point then marks itself instead, closes the hood and shows its pressure; closing
// the diagnosis hides the points again.
TEST_F(DealerScenario, TappingThePartPointsOfTheStagesTruckFillsTheDiagnosis) {
    game::VehicleConcessionary* truck = nullptr;
    game::VehiclePartSelector* selector = nullptr;
    ASSERT_NO_FATAL_FAILURE(InspectTheOfferOnTheStage(truck, selector));
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Engine), 1) << "the diagnosis shows them";
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Tyre), static_cast<int>(2 * truck->axles.size()));
    const auto pointOf = [selector](game::PointPartSelectorType type, int axle, bool left) {
        return PointOf(*selector, type, axle, left);
    };
    // Like Click, but for an object in the world: its position is projected through the main
    // camera when the tap is made. If the camera is still moving, the point will have left that
    // spot by the time the button goes down.
    const auto tap = [this](game::PointPartSelector* point) {
        ASSERT_NE(point, nullptr);
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(point->transform()->position());
        script->AtFrame(engine::Time::frameCount() + 1).MouseMove({at.x, at.y});
        script->AtFrame(engine::Time::frameCount() + 2).MouseButton(0, true);
        script->AtFrame(engine::Time::frameCount() + 3).MouseButton(0, false);
        Frames(4);
    };
    game::Diagnosis* diagnosis = game::Diagnosis::Find();
    game::PointPartSelector* engineAt = pointOf(game::PointPartSelectorType::Engine, 0, true);
    ASSERT_NE(engineAt, nullptr);
    // The cab-over's engine is reached at the front: its point stands before the windscreen, not in
    // the cab where the body hides it.
    engine::Transform* root = truck->transform();
    engine::Transform* windshield = nullptr;
    for (engine::Transform* t : truck->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == "Windshield") windshield = t;
    ASSERT_NE(windshield, nullptr);
    // Both positions are turned into the truck's own space, where z runs forward, so the
    // comparison holds however the turntable has turned the truck.
    EXPECT_GT(root->InverseTransformPoint(engineAt->transform()->position()).z,
              root->InverseTransformPoint(windshield->position()).z);
    // From the stage's camera every marker stays a finger's size on screen.
    Frames(2);
    engine::Camera* eye = engine::Camera::main();
    for (game::PointPartSelector* point : {engineAt, pointOf(game::PointPartSelectorType::Tyre, 0, true)}) {
        const engine::Vector3 centre = point->transform()->position();
        // The marker's size on screen is measured by projecting its centre and a point one radius
        // to the camera's right. The depth is dropped before the distance is taken, so the result
        // is in pixels and can be compared with the smallest size allowed.
        const float radius = game::PointPartSelector::kRadius * point->transform()->lossyScale().x;
        const engine::Vector3 a = eye->WorldToScreenPoint(centre);
        const engine::Vector3 b = eye->WorldToScreenPoint(centre + eye->transform()->right() * radius);
        EXPECT_GE(engine::Vector3::Distance(engine::Vector3(a.x, a.y, 0), engine::Vector3(b.x, b.y, 0)), 9.5f)
            << static_cast<int>(point->type);
    }
    tap(engineAt);
    ASSERT_TRUE(engineAt->IsSelected()) << "the tap reached the point";
    // Aimed at the engine under the point; the turntable holds still while the part is looked at.
    game::CameraOrbit* camera = game::CameraOrbit::Instance();
    ASSERT_NE(camera, nullptr);
    const engine::Transform* engineBlock = truck->transform()->FindDeep(game::EngineModelTemplates::kBlock);
    ASSERT_NE(engineBlock, nullptr);
    // The block's rendered bounds are used instead of its transform, whose origin need not lie in
    // the middle of the mesh.
    EXPECT_LT(engine::Vector3::Distance(camera->targetPos,
                                        engineBlock->GetComponent<engine::MeshRenderer>()->bounds().center),
              0.1f)
        << "the camera comes to the engine";
    EXPECT_TRUE(Viewer()->isTurntableHeld());
    EXPECT_EQ(engineAt->engineSaveData, Viewer()->ViewedTruckSaveData->engineData) << "the shown record's engine";
    ASSERT_EQ(diagnosis->tabs[0]->shownLines().size(), 2u);
    EXPECT_EQ(diagnosis->tabs[0]->shownLines()[0].rfind(Text("oil"), 0), 0u);
    EXPECT_EQ(diagnosis->tabs[1]->shownLines().size(), 10u);
    ASSERT_FALSE(diagnosis->tabs[2]->shownLines().empty());
    EXPECT_EQ(diagnosis->tabs[2]->shownLines().front(), Text("engine"));
    EXPECT_TRUE(Until([&] { return truck->hoodToOpen.status == game::HoodStatus::Open; }, 6.0f));
    // The cab tilted forward over the engine leaves the engine's points in the open: none lies in
    // the cab, and the camera's line to each passes clear of it.
    engine::Transform* cabin = truck->transform()->FindDeep("Cabin");
    ASSERT_NE(cabin, nullptr);
    // The mesh's bounds are in the cab's own space and do not turn with it. Camera and points are
    // therefore brought into that space instead, which keeps the box tight around the cab even
    // when it is tilted; a box aligned to the world would swell and take in points that are really
    // outside.
    const engine::Bounds cabBox = cabin->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
    const engine::Vector3 eyeInCab = cabin->InverseTransformPoint(engine::Camera::main()->transform()->position());
    for (game::PointPartSelectorType type : {game::PointPartSelectorType::Engine, game::PointPartSelectorType::Limiter,
                                            game::PointPartSelectorType::PenteTurbina}) {
        game::PointPartSelector* point = pointOf(type, 0, true);
        ASSERT_NE(point, nullptr);
        const float radius = game::PointPartSelector::kRadius * point->transform()->lossyScale().x;
        const engine::Vector3 at = cabin->InverseTransformPoint(point->transform()->position());
        engine::Bounds padded = cabBox;
        // Extents are half sizes, so adding the radius widens the box by that much on every side.
        // A centre outside the padded box then means that the whole marker, and not just its
        // middle, is clear of the cab. The line of sight below is checked against the unpadded
        // box.
        padded.extents += engine::Vector3(radius, radius, radius);
        EXPECT_FALSE(padded.Contains(at)) << static_cast<int>(type);
        EXPECT_FALSE(SegmentCrosses(cabBox, at, eyeInCab)) << static_cast<int>(type);
    }
    // The engine itself is seen from beside the truck, clear of the tilted cab, and the radiator on
    // the frame before it stands outside the cab.
    const auto centreInCab = [&](const char* name) {
        const engine::Transform* piece = truck->transform()->FindDeep(name);
        EXPECT_NE(piece, nullptr) << name;
        const auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
        // A missing piece has already failed the expectation above; the zero only lets the lambda
        // return something, and the test goes on to its other checks.
        return renderer ? cabin->InverseTransformPoint(renderer->bounds().center) : engine::Vector3::zero();
    };
    const engine::Vector3 block = centreInCab(game::EngineModelTemplates::kBlock);
    EXPECT_FALSE(cabBox.Contains(block));
    EXPECT_FALSE(SegmentCrosses(cabBox, block, eyeInCab)) << "the tilted cab hides the engine";
    EXPECT_FALSE(cabBox.Contains(centreInCab(game::EngineModelTemplates::kRadiator))) << "the radiator is in the cab";
    const engine::Vector3 nose = truck->transform()->forward();
    const engine::Vector3 toEye =
        engine::Camera::main()->transform()->position() - cabin->TransformPoint(block);
    // Height is left out, so the angle is the one seen from above: 0 is straight ahead of the nose
    // and 90 directly beside the truck. Between 45 and 120 the camera is at the side, neither in
    // front of the bumper nor far behind.
    const float fromNose = engine::Vector3::Angle(engine::Vector3(nose.x, 0, nose.z), engine::Vector3(toEye.x, 0, toEye.z));
    EXPECT_GT(fromNose, 45.0f) << "the camera stands before the bumper";
    EXPECT_LT(fromNose, 120.0f);

    // The camera moved: the tyre is tapped where it stands now.
    Seconds(1.0f);
    game::PointPartSelector* tyre = pointOf(game::PointPartSelectorType::Tyre, 0, true);
    tap(tyre);
    ASSERT_TRUE(tyre->IsSelected());
    EXPECT_FALSE(engineAt->IsSelected()) << "one point is marked at a time";
    ASSERT_EQ(diagnosis->tabs[0]->shownLines().size(), 1u);
    EXPECT_EQ(diagnosis->tabs[0]->shownLines()[0].rfind(Text("pressure"), 0), 0u);
    EXPECT_EQ(diagnosis->tyreInflator->wheel, &truck->axles.front().leftWheel) << "the stepper takes that tyre";
    EXPECT_TRUE(Until([&] { return truck->hoodToOpen.status == game::HoodStatus::Closed; }, 6.0f));

    ClickNamed("Btn_close");
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Engine), 0);
    EXPECT_EQ(selector->ShownCount(game::PointPartSelectorType::Tyre), 0);
}

// The diagnosis's part buttons do what the part's point does: the Engine button marks the engine's
// point, tilts the cab, holds the turntable and turns the camera to the engine block; a tyre's button
// then marks that tyre's point instead, brings the camera to it and lowers the cab. Closing the
// diagnosis lets the turntable turn again.
TEST_F(DealerScenario, TheDiagnosisPartButtonsDoWhatTappingTheirPointsDoes) {
    game::VehicleConcessionary* truck = nullptr;
    game::VehiclePartSelector* selector = nullptr;
    ASSERT_NO_FATAL_FAILURE(InspectTheOfferOnTheStage(truck, selector));
    const auto pointOf = [selector](game::PointPartSelectorType type, bool left) {
        return PointOf(*selector, type, 0, left);
    };
    game::PointPartSelector* engineAt = nullptr;
    for (const auto& p : selector->points)
        if (p && p->type == game::PointPartSelectorType::Engine) engineAt = p.get();
    ASSERT_NE(engineAt, nullptr);
    game::CameraOrbit* camera = game::CameraOrbit::Instance();
    ASSERT_NE(camera, nullptr);
    const engine::Transform* engineBlock = truck->transform()->FindDeep(game::EngineModelTemplates::kBlock);
    ASSERT_NE(engineBlock, nullptr);
    const engine::Vector3 blockCentre = engineBlock->GetComponent<engine::MeshRenderer>()->bounds().center;
    // The camera must not be aimed at the engine yet, and the turntable must not be held;
    // otherwise the checks after the click would pass even if the button did nothing.
    ASSERT_GT(engine::Vector3::Distance(camera->targetPos, blockCentre), 0.1f) << "the stage's view first";
    ASSERT_FALSE(Viewer()->isTurntableHeld());
    game::Diagnosis* diagnosis = game::Diagnosis::Find();

    ClickNamed("Part_engine_0");
    EXPECT_TRUE(engineAt->IsSelected()) << "the engine's point is marked";
    EXPECT_TRUE(Viewer()->isTurntableHeld());
    EXPECT_LT(engine::Vector3::Distance(camera->targetPos, blockCentre), 0.1f) << "the camera comes to the engine";
    ASSERT_FALSE(diagnosis->tabs[2]->shownLines().empty());
    EXPECT_EQ(diagnosis->tabs[2]->shownLines().front(), Text("engine"));
    EXPECT_TRUE(Until([&] { return truck->hoodToOpen.status == game::HoodStatus::Open; }, 6.0f));
    // The turntable stood still while the cab tilted: the camera's aim still meets the engine.
    EXPECT_LT(engine::Vector3::Distance(camera->targetPos,
                                        engineBlock->GetComponent<engine::MeshRenderer>()->bounds().center),
              0.1f);

    // The first axle's left tyre (its rim's button comes after it).
    ClickNamed("Part_tyre_5");
    game::PointPartSelector* tyre = pointOf(game::PointPartSelectorType::Tyre, true);
    ASSERT_NE(tyre, nullptr);
    EXPECT_TRUE(tyre->IsSelected());
    EXPECT_FALSE(engineAt->IsSelected()) << "one point is marked at a time";
    // For a tyre the camera does not aim at the point itself but a fixed drop below it, so that
    // drop is subtracted before the positions are compared.
    EXPECT_LT(engine::Vector3::Distance(camera->targetPos,
                                        tyre->transform()->position() -
                                            engine::Vector3(0, game::PointPartSelector::kMenuTargetDrop, 0)),
              0.1f)
        << "the camera comes to the tyre";
    EXPECT_EQ(diagnosis->tyreInflator->wheel, &truck->axles.front().leftWheel);
    EXPECT_TRUE(Viewer()->isTurntableHeld());
    EXPECT_TRUE(Until([&] { return truck->hoodToOpen.status == game::HoodStatus::Closed; }, 6.0f));

    ClickNamed("Btn_close");
    // Closing has to undo both things the buttons did, the hold on the turntable and the mark on
    // the last chosen point. Otherwise the stage would stand still for the rest of the browsing.
    EXPECT_FALSE(Viewer()->isTurntableHeld()) << "the stage turns again";
    EXPECT_FALSE(tyre->IsSelected());
}
