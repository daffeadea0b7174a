/*
 * Runs the dealer's shop screen: it makes or restores a stock of trucks and trailers, puts one at
 * a time on the menu stage, and sells it. Open loads the stored stock or generates one, then asks
 * MenuTruckViewer to load a vehicle. The load event comes back to OnTruckLoaded or
 * OnTrailerLoaded, which fill the labels, prices and buttons. The current vehicle is an object
 * shared with the stock, so marking it inspected or owned changes what the next save writes.
 * currentIndex must be set before a vehicle is shown, because the load handlers read it.
 */
#include "game/dealer/UIVehicleStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/AdsManager.h"
#include "game/core/Epoch.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/menu/MenuVehicleNews.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

using engine::Log;

constexpr int kSortingOrder = 110;

// Inside this namespace a plain Text is this translation helper, so the widget type is written
// engine::Text throughout.
std::string Text(const char* id) {
    return Traductor::Instance()->Translate(id);
}

// Gives a borrowed pointer into the player manager, or null while there is no manager or no
// profile. Callers test it before use.
PlayerProfile* Profile() {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile.get() : nullptr;
}

// Without options the bonus is 0 percent, which makes FinalPrice return the full shop price even
// when a discount is held.
int ShopBonusPercent() {
    const GameOptions* options = ResourcesManager::Options();
    return options ? options->menuShopVehiclesBonus : 0;
}

bool DiscountHeld() {
    const PlayerProfile* profile = Profile();
    return profile && profile->bonus && profile->bonus->discountShopVehicles;
}

// The upper bound of Range is exclusive, so a list of 12 gives an index from 0 to 11. The list
// must not be empty; both generators check that first. Draws are independent, so one model can
// appear several times in a stock.
template <class Specs>
const Specs* Draw(const std::vector<const Specs*>& templates) {
    return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    DealerLook::Show(go.get(), shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    DealerLook::Show(button.get(), shown);
}

}  // namespace

UIVehicleStore* UIVehicleStore::Find() {
    return Existing();  // registered when made
}

// Integer arithmetic drops the fraction of the reduction, not of the price. With a price of 999
// and 15 percent, 14985 / 100 gives 149, so the result is 850.
int UIVehicleStore::FinalPrice(int shopPrice, bool discountHeld, int bonusPercent) {
    return discountHeld ? shopPrice - shopPrice * bonusPercent / 100 : shopPrice;
}

void UIVehicleStore::Awake() {
    FillTemplates();
    // BuildLayout runs only when no root exists yet. The next line needs root_, so the layout has
    // to come before it.
    if (!root_) BuildLayout();
    root_->SetActive(false);
}

// The button handlers made in BuildLayout capture this object, so the canvas holding those buttons
// goes away together with it.
void UIVehicleStore::OnDestroy() {
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

void UIVehicleStore::OnEnable() {
    // The += runs first and returns the handle, which is then stored so that OnDisable can
    // unsubscribe. All four handlers test IsOpen, so a vehicle loaded or a diagnosis opened while
    // this screen is hidden leaves its state alone.
    truckLoaded_ = MenuVehicleNews::OnTruckLoadedForMenu += [this](const TruckSaveData& data) {
        if (IsOpen()) OnTruckLoaded(data);
    };
    trailerLoaded_ = MenuVehicleNews::OnTrailerLoadedForMenu += [this](const TrailerSaveData& data) {
        if (IsOpen()) OnTrailerLoaded(data);
    };
    diagnosisOpened_ = Diagnosis::OnOpenDiagnosis += [this] {
        if (IsOpen()) OnOpenDiagnosis();
    };
    diagnosisClosed_ = Diagnosis::OnCloseDiagnosis += [this] {
        if (IsOpen()) OnCloseDiagnosis();
    };
}

// Each handler captures this, so the four handles taken in OnEnable must be given back here, or
// the static events would go on calling into a disabled screen.
void UIVehicleStore::OnDisable() {
    MenuVehicleNews::OnTruckLoadedForMenu -= truckLoaded_;
    MenuVehicleNews::OnTrailerLoadedForMenu -= trailerLoaded_;
    Diagnosis::OnOpenDiagnosis -= diagnosisOpened_;
    Diagnosis::OnCloseDiagnosis -= diagnosisClosed_;
}

// Every model of the catalogue is sold new and used.
void UIVehicleStore::FillTemplates() {
    // Lists are filled only when both of a pair are empty. If either one was set beforehand, both
    // stay as they are, and an empty one simply yields no vehicles of its kind.
    if (truckTemplatesNews.empty() && truckTemplatesUsed.empty()) {
        for (const TruckSpecs* specs : DataCatalogue::All<TruckSpecs>()) {
            truckTemplatesNews.push_back(specs);
            truckTemplatesUsed.push_back(specs);
        }
    }
    if (trailerTemplatesNew.empty() && trailerTemplatesUsed.empty()) {
        for (const TrailerSpecs* specs : DataCatalogue::All<TrailerSpecs>()) {
            trailerTemplatesNew.push_back(specs);
            trailerTemplatesUsed.push_back(specs);
        }
    }
}

// ---- Open and close ----

bool UIVehicleStore::IsOpen() const {
    // False until the layout exists, so this can be asked before Awake has run.
    return root_ && root_->activeSelf();
}

void UIVehicleStore::Open() {
    Log::Info("[UIStore] Open");
    // The root has to be active before any vehicle is loaded. The load handlers check IsOpen and
    // would otherwise ignore the first vehicle, leaving the labels blank.
    root_->SetActive(true);
    if (showWidgetTruckTrailer) showWidgetTruckTrailer(false);
    if (showMoneyPanel) showMoneyPanel(true);
    // Opening starts on the trucks tab. ShowFirstOfTab reads this flag further down, so it is set
    // before the stock is loaded.
    trailersTab_ = false;
    DealerLook::MarkTab(tabTrucks.get(), true);
    DealerLook::MarkTab(tabTrailers.get(), false);
    // Forgetting the previous vehicle also makes IsViewingTruck and IsViewingTrailer false until
    // the viewer reports a new one.
    currentTruck.reset();
    currentTrailer.reset();
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        viewer->EmptyViewer();
        viewer->ShowViewer();
    }
    Show(bottomPanel, true);
    if (labelIndex) labelIndex->SetText("0 / 0");
    // Both paths set currentIndex to 0 and show the first vehicle. LoadDataStore keeps the stored
    // generation time, while RefreshStore starts a new wait.
    if (!LoadDataStore()) RefreshStore();
    Show(discountBadge, DiscountHeld());
    if (IsViewingTruck()) SetTruckFinalPrice();
    UpdateTimeToRefresh();
    // RefreshStore may have started the countdown already, and the flag keeps a second one from
    // running beside it.
    if (!countdownRunning_) StartCoroutine(Countdown(), "Countdown");
    onOpen.Invoke();
}

void UIVehicleStore::Close() {
    // Hiding the root first makes IsOpen false, so a close event raised by the diagnosis panel
    // below no longer reaches OnCloseDiagnosis.
    if (root_) root_->SetActive(false);
    StopCoroutine("Countdown");
    // A stopped routine never gets to its own last line, so the flag is cleared here. If it stayed
    // true, the next Open would not start the countdown.
    countdownRunning_ = false;
    if (Diagnosis* panel = diagnosis.get()) panel->Close();
    onClose.Invoke();
}

// ---- The stock ----

bool UIVehicleStore::LoadDataStore() {
    // Returns false when there is nothing usable, and the caller then generates a stock. The text
    // is parsed into a local object, so dataStore is untouched unless the whole load succeeds.
    if (!engine::PlayerPrefs::HasKey(kStoreKey)) return false;
    const std::string stored = engine::PlayerPrefs::GetString(kStoreKey);
    SaveDataStore read;
    bool readable = engine::FromJsonString(stored, read, kStoreKey);
    // A vehicle of a model the catalogue no longer has cannot stand on the stage.
    size_t unknown = 0;
    if (readable) {
        // erase_if returns how many entries it removed, which adds up to the count in the warning
        // below. Null entries are removed as well, so later code can dereference every stock
        // pointer.
        unknown += std::erase_if(read.generatedTrucks, [](const auto& t) { return !t || !t->GetSpecs(); });
        unknown += std::erase_if(read.generatedTrailers, [](const auto& t) { return !t || !t->GetSpecs(); });
        // One filled list is enough. If both are empty, whether stored that way or after the
        // removal above, the load fails and a new stock follows.
        readable = !read.generatedTrucks.empty() || !read.generatedTrailers.empty();
    }
    if (!readable) {
        // What was stored is kept aside, and the dealer starts over with a new stock.
        engine::PlayerPrefs::SetString(kUnreadableStoreKey, stored);
        engine::PlayerPrefs::Save();
        Log::Warningf(
            "[UIStore] The stored stock could not be read; it is kept as '{}' and a new stock is made.",
            kUnreadableStoreKey);
        return false;
    }
    if (unknown > 0) Log::Warningf("[UIStore] {} stored vehicles of unknown models were left out.", unknown);
    dataStore = std::move(read);
    Log::Info("Loaded Data Store");
    // ShowFirstOfTab leads to the load handlers, which build the position label and the arrows
    // from currentIndex, so it is reset first.
    currentIndex = 0;
    ShowFirstOfTab();
    return true;
}

// Only a newly generated stock passes true. Buying and inspecting pass false, since moving
// lastSavedTime would restart the wait for a free refresh.
void UIVehicleStore::SaveDataStoreNow(bool updateSavedTime) {
    if (updateSavedTime) dataStore.lastSavedTime = Epoch::Current();
    engine::PlayerPrefs::SetString(kStoreKey, engine::ToJsonString(dataStore));
    engine::PlayerPrefs::Save();
    Log::Info("Saved Data Store");
}

// The order matters: the save stamps lastSavedTime, and UpdateTimeToRefresh then measures from
// that stamp. The countdown ends by itself once the wait is over, so it is started again here, but
// only while the screen is open, because this can also be called from an ad callback.
void UIVehicleStore::RefreshStore() {
    GenerateTrucks();
    GenerateTrailers();
    currentIndex = 0;
    SaveDataStoreNow(true);
    ShowFirstOfTab();
    UpdateTimeToRefresh();
    if (!countdownRunning_ && IsOpen()) StartCoroutine(Countdown(), "Countdown");
}

void UIVehicleStore::GenerateTrucks() {
    Log::Info("GenerateTrucks()");
    // These states are provisional. Once a vehicle is shown, UpdateNextPrevRefreshButtons sets all
    // three again, and ShowEmptyTab does so for an empty list.
    Show(btnNext, true);
    Show(btnPrev, true);
    Show(btnRefreshForNext, false);
    dataStore.generatedTrucks.clear();
    // With the default bounds 2 and 5 this draws 2, 3 or 4 new trucks, and the rest of the 8 are
    // used: drawing 3 leaves 5. The difference keeps the total fixed as long as the upper bound
    // does not exceed amountTrucks + 1.
    amountNewTrucks = engine::Random::Range(minAmountNewTrucks, maxAmountNewTrucks);
    amountUsedTrucks = amountTrucks - amountNewTrucks;
    // Used trucks are added first, so paging starts with them and the new ones stand at the end of
    // the list.
    if (!truckTemplatesUsed.empty()) {
        for (int i = 0; i < amountUsedTrucks; ++i)
            dataStore.generatedTrucks.push_back(
                VehicleGenerator::GenerateUsedTruck(*Draw(truckTemplatesUsed)));
    }
    if (!truckTemplatesNews.empty()) {
        for (int i = 0; i < amountNewTrucks; ++i)
            dataStore.generatedTrucks.push_back(
                VehicleGenerator::GenerateNewTruck(*Draw(truckTemplatesNews)));
    }
}

void UIVehicleStore::GenerateTrailers() {
    Log::Info("GenerateTrailers()");
    dataStore.generatedTrailers.clear();
    // Despite their names, these bounds limit the new trailers. The defaults 2 and 4 give 2 or 3
    // new ones, leaving 4 or 3 used out of 6.
    amountNewTrailers = engine::Random::Range(minAmountUsedTrailers, maxAmountUsedTrailers);
    amountUsedTrailers = amountTrailers - amountNewTrailers;
    if (!trailerTemplatesUsed.empty()) {
        for (int i = 0; i < amountUsedTrailers; ++i)
            dataStore.generatedTrailers.push_back(
                VehicleGenerator::GenerateUsedTrailer(*Draw(trailerTemplatesUsed)));
    }
    if (!trailerTemplatesNew.empty()) {
        for (int i = 0; i < amountNewTrailers; ++i)
            dataStore.generatedTrailers.push_back(
                VehicleGenerator::GenerateNewTrailer(*Draw(trailerTemplatesNew)));
    }
}

// ---- Showing ----

void UIVehicleStore::ShowFirstOfTab() {
    // The tab flag decides here, not the vehicle on show, because after a refresh the current
    // vehicle may belong to the old stock or be missing.
    if (trailersTab_) {
        ShowTrailer(0);
    } else {
        ShowTruck(0);
    }
}

void UIVehicleStore::ShowEmptyTab() {
    // Everything of the tab bought: an empty stage, nothing to buy, and a new stock offered.
    currentTruck.reset();
    // With both pointers empty neither viewing test holds, so the buy, inspect and paging handlers
    // have nothing to act on until another vehicle is shown.
    currentTrailer.reset();
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->EmptyViewer();
    if (labelIndex) labelIndex->SetText("0 / 0");
    if (labelTitle) labelTitle->SetText("");
    if (labelBuy) labelBuy->SetText("");
    if (btnBuy) btnBuy->SetInteractable(false);
    Show(badgeNewTruck, false);
    Show(badgeNewTrailer, false);
    Show(panelYear, false);
    Show(panelDistance, false);
    Show(btnPrev, false);
    Show(btnNext, false);
    Show(btnRefreshForNext, true);
}

// Only asks the viewer for the truck; the labels follow when the load event calls OnTruckLoaded.
// An index outside the list is ignored and leaves the current truck on show, while an empty list
// switches to the empty tab.
void UIVehicleStore::ShowTruck(int index) {
    auto& trucks = dataStore.generatedTrucks;
    if (trucks.empty()) {
        ShowEmptyTab();
        return;
    }
    if (index < 0 || index >= static_cast<int>(trucks.size())) return;
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        viewer->LoadTruck(trucks[static_cast<size_t>(index)]);
        // Already on the stage: the labels still follow the index.
        if (viewer->ViewedTruckSaveData == trucks[static_cast<size_t>(index)] && viewer->shownVehicle())
            OnTruckLoaded(*trucks[static_cast<size_t>(index)]);
    }
}

// Works like ShowTruck, including the direct call for a trailer that already stands on the stage.
void UIVehicleStore::ShowTrailer(int index) {
    auto& trailers = dataStore.generatedTrailers;
    if (trailers.empty()) {
        ShowEmptyTab();
        return;
    }
    if (index < 0 || index >= static_cast<int>(trailers.size())) return;
    if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) {
        viewer->LoadTrailer(trailers[static_cast<size_t>(index)]);
        if (viewer->ViewedTrailerSaveData == trailers[static_cast<size_t>(index)] &&
            viewer->ViewedTrailerMenu())
            OnTrailerLoaded(*trailers[static_cast<size_t>(index)]);
    }
}

// The current truck and trailer are never both set by the load handlers, as each clears the other.
// A truck with an empty model id does not count as being viewed.
bool UIVehicleStore::IsViewingTruck() const {
    return currentTruck && !currentTruck->truckSpecsId.empty();
}

bool UIVehicleStore::IsViewingTrailer() const {
    return currentTrailer && !currentTrailer->trailerSpecsId.empty();
}

void UIVehicleStore::ShowDistance(double kilometres) {
    if (labelDistance) labelDistance->SetText(DealerLook::Distance(kilometres));
}

// The argument is ignored in favour of the viewer's shared pointer. The screen needs that pointer
// itself, so that changes reach the stock entry and ConfirmBuy can find the entry by pointer
// equality.
void UIVehicleStore::OnTruckLoaded(const TruckSaveData&) {
    MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || !viewer->ViewedTruckSaveData) return;
    const int count = static_cast<int>(dataStore.generatedTrucks.size());
    UpdateNextPrevRefreshButtons(count);
    Show(badgeNewTrailer, false);
    currentTruck = viewer->ViewedTruckSaveData;
    currentTrailer.reset();
    const TruckSaveData& truck = *currentTruck;
    if (btnInspect)
        if (auto* image = btnInspect->gameObject()->GetComponent<engine::Image>())
            image->SetColor(truck.isDetailsRevealed ? inspectColorRevealed : inspectColorNotRevealed);
    Show(panelYear, true);
    Show(panelDistance, true);
    // currentIndex counts from 0 and the label from 1, so index 0 of 8 trucks reads "1 / 8".
    if (labelIndex) labelIndex->SetText(std::to_string(currentIndex + 1) + " / " + std::to_string(count));
    if (labelLicense) labelLicense->SetText(DealerLook::LicenseOf(truck));
    // A truck without odometer data counts as 0 km and therefore gets the new badge below.
    // Trailers have no distance on show and use their isNew flag instead.
    const double odometer = truck.oCData ? truck.oCData->totalOdometer : 0.0;
    ShowDistance(odometer);
    Show(badgeNewTruck, odometer == 0.0);
    const TruckSpecs* specs = truck.GetSpecs();
    if (labelTitle) labelTitle->SetText(specs ? specs->Brand + " " + specs->Model : truck.truckSpecsId);
    // Has to run before the buy label is written, since that label prints truckFinalPrice.
    SetTruckFinalPrice();
    if (labelYear) labelYear->SetText(std::to_string(truck.yearModel));
    if (labelBuy)
        labelBuy->SetText(truck.isOwned ? Text("owned")
                                        : DealerLook::PriceLine(Text("buy"), truckFinalPrice));
    if (btnBuy) btnBuy->SetInteractable(!truck.isOwned);
}

// The counterpart of OnTruckLoaded: it takes the viewer's shared pointer, clears the current truck
// and hides the truck badge, which occupies the same place as the trailer badge.
void UIVehicleStore::OnTrailerLoaded(const TrailerSaveData&) {
    MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || !viewer->ViewedTrailerSaveData) return;
    const int count = static_cast<int>(dataStore.generatedTrailers.size());
    UpdateNextPrevRefreshButtons(count);
    Show(badgeNewTruck, false);
    currentTrailer = viewer->ViewedTrailerSaveData;
    currentTruck.reset();
    const TrailerSaveData& trailer = *currentTrailer;
    if (btnInspect)
        if (auto* image = btnInspect->gameObject()->GetComponent<engine::Image>())
            image->SetColor(trailer.isDetailsRevealed ? inspectColorRevealed : inspectColorNotRevealed);
    Show(panelYear, true);
    Show(panelDistance, false);
    if (labelIndex) labelIndex->SetText(std::to_string(currentIndex + 1) + " / " + std::to_string(count));
    if (labelLicense) labelLicense->SetText(DealerLook::LicenseOf(trailer));
    Show(badgeNewTrailer, trailer.isNew);
    const TrailerSpecs* specs = trailer.GetSpecs();
    // A trailer is titled by its model alone, a truck by brand and model. Both fall back to the
    // stored id when the specs are not found.
    if (labelTitle) labelTitle->SetText(specs ? specs->Model : trailer.trailerSpecsId);
    SetTrailerFinalPrice();
    if (labelYear) labelYear->SetText(std::to_string(trailer.yearModel));
    if (labelBuy)
        labelBuy->SetText(trailer.isOwned ? Text("owned")
                                          : DealerLook::PriceLine(Text("buy"), trailerFinalPrice));
    if (btnBuy) btnBuy->SetInteractable(!trailer.isOwned);
}

// maxIndex is the number of vehicles, not the last index. With 8 vehicles, index 0 shows only
// Next, indexes 1 to 6 show both arrows, and index 7 shows Prev and the refresh button, because 7
// < 7 fails.
void UIVehicleStore::UpdateNextPrevRefreshButtons(int maxIndex) {
    Log::Infof("{} / {}", currentIndex, maxIndex - 1);
    if (currentIndex == 0) {
        Show(btnPrev, false);
        Show(btnNext, maxIndex > 1);
        // A stock of one has nothing after it but a new stock.
        Show(btnRefreshForNext, maxIndex <= 1);
        Log::Info("Index 0");
    } else if (currentIndex < maxIndex - 1) {
        Show(btnPrev, true);
        Show(btnNext, true);
        Show(btnRefreshForNext, false);
        Log::Info("Index no 0 pero menor a maxIndex");
    } else {
        Show(btnPrev, true);
        Show(btnNext, false);
        Show(btnRefreshForNext, true);
        Log::Info("Index igual a maxIndex");
    }
}

// ---- Paging and tabs ----

void UIVehicleStore::OnClickNext() {
    // The vehicle on show decides which list is paged. The index stops at the last entry: with 6
    // trailers it stays at 5, and that trailer is shown again.
    if (IsViewingTruck()) {
        if (currentIndex < static_cast<int>(dataStore.generatedTrucks.size()) - 1) ++currentIndex;
        ShowTruck(currentIndex);
    } else if (IsViewingTrailer()) {
        if (currentIndex < static_cast<int>(dataStore.generatedTrailers.size()) - 1) ++currentIndex;
        ShowTrailer(currentIndex);
    }
}

// The index is lowered before the vehicle is shown, because the load handler reads it for the
// label. It never drops below 0.
void UIVehicleStore::OnClickPrev() {
    if (currentIndex > 0) --currentIndex;
    if (IsViewingTruck()) {
        ShowTruck(currentIndex);
    } else if (IsViewingTrailer()) {
        ShowTrailer(currentIndex);
    }
    Show(btnRefreshForNext, false);
}

void UIVehicleStore::OnClickTrucks() {
    trailersTab_ = false;
    DealerLook::MarkTab(tabTrucks.get(), true);
    DealerLook::MarkTab(tabTrailers.get(), false);
    // Each tab starts from its first vehicle; the position in the other tab is not remembered.
    currentIndex = 0;
    ShowTruck(0);
}

void UIVehicleStore::OnClickTrailers() {
    trailersTab_ = true;
    DealerLook::MarkTab(tabTrucks.get(), false);
    DealerLook::MarkTab(tabTrailers.get(), true);
    currentIndex = 0;
    ShowTrailer(0);
}

// ---- Refresh ----

void UIVehicleStore::UpdateTimeToRefresh() {
    // Works out the wait from the stored generation time, so it also runs on between sessions.
    // With the default 14400 s, a stock made 10000 s ago has 4400 s left, and one made 15000 s ago
    // gives -600 and shows dashes.
    timeRemaining = maxSecondsToRefresh - Epoch::SecondsElapsed(dataStore.lastSavedTime, Epoch::Current());
    if (!labelCountdown) return;
    if (timeRemaining >= 0) {
        labelCountdown->SetText(Epoch::ToStringHours(timeRemaining));
    } else {
        labelCountdown->SetText("-- : --");
    }
}

// Each pass measures the remaining time again instead of subtracting a second, so late wake-ups do
// not add up. The loop ends once the value is negative, after the dashes have been written.
engine::Routine UIVehicleStore::Countdown() {
    countdownRunning_ = true;
    while (true) {
        UpdateTimeToRefresh();
        if (timeRemaining < 0) break;
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    countdownRunning_ = false;
}

void UIVehicleStore::OnClickRefresh() {
    // The value is brought up to date before the test, since the countdown changes it only about
    // once a second. Below 1 the refresh is free, so at exactly 0 no ad is offered although the
    // label still shows a time.
    UpdateTimeToRefresh();
    if (timeRemaining < 1) {
        RefreshStore();
        return;
    }
    if (AdsManager::IsRewardedReady()) {
        // The answer and the ad result arrive later, when the screen may already be destroyed. The
        // callbacks therefore hold a reference and check it instead of capturing this. Only a
        // completed ad renews the stock.
        engine::Ref<UIVehicleStore> self(this);
        Modal::Instance()->CartelYesNo("", Text("view_ad_to_refresh_store"),
                                       [self] {
                                           AdsManager::ShowRewardedAd(
                                               AdPlacementType::TruckStore_Refresh,
                                               [self](AdResult result, AdPlacementType) {
                                                   UIVehicleStore* store = self.get();
                                                   if (store && result == AdResult::Completed)
                                                       store->RefreshStore();
                                               });
                                       },
                                       {});
        return;
    }
    Modal::Instance()->CartelAdvice("", Text("no_ads_to_show"));
}

// ---- Prices and buying ----

void UIVehicleStore::SetTruckFinalPrice() {
    // For a price of 50000 and a bonus of 15 percent with the discount held, discount becomes 7500
    // and truckFinalPrice 42500. Without the discount they are 0 and 50000. The discount field is
    // shared with the trailer version and describes the last vehicle priced.
    if (!currentTruck) return;
    const int bonus = ShopBonusPercent();
    discount = DiscountHeld() ? currentTruck->shopPrice * bonus / 100 : 0;
    truckFinalPrice = FinalPrice(currentTruck->shopPrice, DiscountHeld(), bonus);
}

void UIVehicleStore::SetTrailerFinalPrice() {
    if (!currentTrailer) return;
    const int bonus = ShopBonusPercent();
    discount = DiscountHeld() ? currentTrailer->shopPrice * bonus / 100 : 0;
    trailerFinalPrice = FinalPrice(currentTrailer->shopPrice, DiscountHeld(), bonus);
}

// Checks in order the licence, that a vehicle not yet owned is on show, and that the price can be
// paid, and then asks for confirmation. Nothing is spent or moved here; ConfirmBuy does that after
// a yes.
void UIVehicleStore::OnClickBuy() {
    const PlayerProfile* profile = Profile();
    if (!profile || !profile->license) {
        Modal::Instance()->CartelAdvice("", Text("no_license"));
        return;
    }
    int price = 0;
    const char* question = nullptr;
    if (IsViewingTruck()) {
        if (currentTruck->isOwned) return;
        // Priced again at the click, so the amount in the question uses the discount as it stands
        // now. ConfirmBuy spends this same field.
        SetTruckFinalPrice();
        price = truckFinalPrice;
        question = "buy_truck_question";
    } else if (IsViewingTrailer()) {
        if (currentTrailer->isOwned) return;
        SetTrailerFinalPrice();
        price = trailerFinalPrice;
        question = "buy_trailer_question";
    } else {
        return;
    }
    QRN2Manager* bootstrap = QRN2Manager::Instance();
    if (!bootstrap || !bootstrap->CanBuy(price, true)) return;
    engine::Ref<UIVehicleStore> self(this);
    Modal::Instance()->CartelYesNo("", DealerLook::PriceLine(Text(question), price),
                                   [self] {
                                       if (UIVehicleStore* store = self.get()) store->ConfirmBuy();
                                   },
                                   {});
}

// Moves the vehicle from the stock to the profile, takes the money, uses up the discount and saves
// both sides. The ownership test is repeated because time has passed since the question, and it
// makes a second confirmation of the same vehicle do nothing.
void UIVehicleStore::ConfirmBuy() {
    PlayerManager* player = PlayerManager::Existing();
    PlayerProfile* profile = Profile();
    if (!player || !profile) return;
    if (IsViewingTruck() && !currentTruck->isOwned) {
        std::shared_ptr<TruckSaveData> bought = currentTruck;
        bought->isOwned = true;
        profile->storedTrucks.push_back(bought);
        // Erases by pointer equality, so another truck of the same model stays in stock. The
        // bought one lives on through the profile and currentTruck, and it remains on show as
        // owned.
        std::erase(dataStore.generatedTrucks, bought);
        SaveDataStoreNow(false);
        player->SpendMoney(truckFinalPrice, true);
        Log::Infof("[UIStore] Truck bought: {}", bought->truckSpecsId);
        onTruckBought.Invoke(bought->truckSpecsId);
    } else if (IsViewingTrailer() && !currentTrailer->isOwned) {
        std::shared_ptr<TrailerSaveData> bought = currentTrailer;
        bought->isOwned = true;
        profile->storedTrailers.push_back(bought);
        std::erase(dataStore.generatedTrailers, bought);
        SaveDataStoreNow(false);
        player->SpendMoney(trailerFinalPrice, true);
        Log::Infof("[UIStore] Trailer bought: {}", bought->trailerSpecsId);
        onTrailerBought.Invoke(bought->trailerSpecsId);
    } else {
        return;
    }
    if (btnBuy) btnBuy->SetInteractable(false);
    // Any purchase uses up the discount.
    if (profile->bonus) profile->bonus->discountShopVehicles = false;
    // Saved last, so that the new vehicle, the payment and the used discount are written to the
    // profile together.
    player->SaveProfile();
    Show(discountBadge, false);
    if (labelBuy) labelBuy->SetText(Text("owned"));
}

// ---- Inspection ----

void UIVehicleStore::OnClickInspect() {
    if (IsViewingTruck() || IsViewingTrailer()) Inspect();
}

void UIVehicleStore::Inspect() {
    // The flag is set on the shared stock entry and saved with it, so a vehicle inspected once
    // stays revealed in later sessions. The load handlers pick the colour of the inspect button
    // from it.
    if (IsViewingTruck()) currentTruck->isDetailsRevealed = true;
    if (IsViewingTrailer()) currentTrailer->isDetailsRevealed = true;
    SaveDataStoreNow(false);
    // The panel is obtained at the first inspection and the reference reused afterwards. It is
    // asked for again if the reference has become empty.
    if (!diagnosis) diagnosis = Diagnosis::Ensure();
    if (Diagnosis* panel = diagnosis.get()) panel->Open();
}

// Clears the shop's controls away while the diagnosis is open, which also prevents changing the
// vehicle or tab under it. OnCloseDiagnosis brings them back.
void UIVehicleStore::OnOpenDiagnosis() {
    Show(btnNext, false);
    Show(btnPrev, false);
    Show(btnRefreshForNext, false);
    Show(bottomPanel, false);
    if (tabTrucks) tabTrucks->gameObject()->SetActive(false);
    if (tabTrailers) tabTrailers->gameObject()->SetActive(false);
    Show(btnInspect, false);
    Show(refreshPanel, false);
}

void UIVehicleStore::OnCloseDiagnosis() {
    // Both arrows are switched on first, then corrected for the current position, so the first
    // vehicle does not regain a Prev arrow.
    Show(btnPrev, true);
    Show(btnNext, true);
    if (IsViewingTruck() || IsViewingTrailer()) {
        const int count = static_cast<int>(IsViewingTruck() ? dataStore.generatedTrucks.size()
                                                            : dataStore.generatedTrailers.size());
        UpdateNextPrevRefreshButtons(count);
    }
    Show(bottomPanel, true);
    if (tabTrucks) tabTrucks->gameObject()->SetActive(true);
    if (tabTrailers) tabTrailers->gameObject()->SetActive(true);
    Show(btnInspect, true);
    Show(refreshPanel, true);
}

// ---- Layout ----

void UIVehicleStore::BuildLayout() {
    // Builds all widgets once and keeps references to those that change later. Positions are
    // offsets from the anchor given before them, where {0, 1} is the top left and negative y goes
    // down.
    const engine::UIStyle& style = engine::UIStyle::Default();
    // Also fills ownCanvas_, which OnDestroy uses to remove the canvas.
    root_ = JobsLook::ScreenRoot(*this, "VehicleStore", kSortingOrder, ownCanvas_);
    engine::Transform* root = root_->transform();
    const int secondary = static_cast<int>(engine::ButtonLook::Secondary);

    // Tabs under the toolbar, the refresh and its countdown on the right.
    tabTrucks = DealerLook::Button(root, "dealer_trucks", "Trucks", secondary, {0, 1}, {24, -112}, {200, 52});
    tabTrucks->onClick += [this] { OnClickTrucks(); };
    tabTrailers =
        DealerLook::Button(root, "dealer_trailers", "Trailers", secondary, {0, 1}, {236, -112}, {200, 52});
    tabTrailers->onClick += [this] { OnClickTrailers(); };
    // Under the main menu's balances.
    engine::Image* refreshBox = JobsLook::Box(root, style.panel, 14, {1, 1}, {-24, -164}, {300, 112});
    refreshPanel = refreshBox->gameObject();
    engine::Transform* r = refreshBox->transform();
    engine::Text* next = JobsLook::Label(r, UIText("dealer_new_stock_in", "New stock in"), 16,
                                         style.textMuted, {0.5f, 1}, {0, -8}, {280, 24}, false);
    DealerLook::FollowLanguage(next, "dealer_new_stock_in");
    labelCountdown = JobsLook::Label(r, "", 22, style.text, {0.5f, 1}, {0, -30}, {280, 28}, true);
    btnRefresh = DealerLook::Button(r, "dealer_refresh", "Refresh", secondary, {0.5f, 0}, {0, 8}, {260, 44});
    btnRefresh->onClick += [this] { OnClickRefresh(); };

    // Paging beside the stage.
    btnPrev = engine::DefaultControls::CreateButton(root, "\u2039", engine::ButtonLook::Phantom, style);
    btnPrev->gameObject()->SetName("Btn_Prev");
    UICanvas::Place(btnPrev->gameObject(), {0, 0.5f}, {40, 10}, {72, 96});
    btnPrev->onClick += [this] { OnClickPrev(); };
    btnNext = engine::DefaultControls::CreateButton(root, "\u203A", engine::ButtonLook::Phantom, style);
    btnNext->gameObject()->SetName("Btn_Next");
    UICanvas::Place(btnNext->gameObject(), {1, 0.5f}, {-40, 10}, {72, 96});
    btnNext->onClick += [this] { OnClickNext(); };
    for (engine::Button* arrow : {btnPrev.get(), btnNext.get()})
        if (auto* label = arrow->GetComponentInChildren<engine::Text>(true)) label->SetFontSize(56);
    btnRefreshForNext =
        DealerLook::Button(root, "dealer_refresh", "Refresh", secondary, {1, 0.5f}, {-24, 10}, {180, 60});
    // Shares its handler with btnRefresh, so the button at the end of the list follows the same
    // wait and ad rules.
    btnRefreshForNext->onClick += [this] { OnClickRefresh(); };
    btnRefreshForNext->gameObject()->SetActive(false);

    // The vehicle on show and its price.
    engine::GameObject* panel = engine::DefaultControls::CreatePanel(root);
    panel->SetName("BottomPanel");
    // Clear of the drive button in the lower right.
    UICanvas::Place(panel, {0.5f, 0}, {-60, 24}, {800, 150});
    bottomPanel = panel;
    engine::Transform* p = panel->transform();
    labelIndex = JobsLook::Label(p, "0 / 0", 16, style.textMuted, {0, 1}, {20, -12}, {120, 24}, false, -1);
    labelTitle = JobsLook::Label(p, "", 28, style.text, {0, 1}, {20, -38}, {470, 38}, true, -1);
    // Both badges have the same position, which works because each load handler hides the badge of
    // the other kind.
    badgeNewTruck = JobsLook::Badge(p, "\u2605", style.accent, {0, 1}, {150, -12}, 26);
    badgeNewTrailer = JobsLook::Badge(p, "\u2605", style.accent, {0, 1}, {150, -12}, 26);
    engine::Text* brandNew = JobsLook::Label(badgeNewTruck->transform(), UIText("brand_new", "Brand New"), 15,
                                             style.accent, {1, 0.5f}, {110, 0}, {180, 24}, true, -1);
    DealerLook::FollowLanguage(brandNew, "brand_new");
    engine::Text* brandNewTrailer =
        JobsLook::Label(badgeNewTrailer->transform(), UIText("brand_new", "Brand New"), 15, style.accent,
                        {1, 0.5f}, {110, 0}, {180, 24}, true, -1);
    DealerLook::FollowLanguage(brandNewTrailer, "brand_new");
    // Makes a captioned value box, writes its value label to the last parameter and returns the
    // box so it can be hidden. The boxes leave gaps of 10: year covers 0 to 120, distance 130 to
    // 300 and the licence 310 to 510. With the offset of 20 they end at 530, before the buy
    // button, which starts at 800 - 16 - 240 = 544.
    const auto field = [&](const char* id, const char* english, float x, float width,
                           engine::Ref<engine::Text>& value) {
        engine::GameObject* box = UICanvas::Node(std::string("Panel_") + id, p);
        UICanvas::Place(box, {0, 0}, {20 + x, 14}, {width, 62});
        engine::Text* name = JobsLook::Label(box->transform(), UIText(id, english), 15, style.textMuted,
                                             {0, 1}, {0, 0}, {width, 24}, false, -1);
        DealerLook::FollowLanguage(name, id);
        value = JobsLook::Label(box->transform(), "", 22, style.text, {0, 0}, {0, 4}, {width, 32}, true, -1);
        return box;
    };
    panelYear = field("year", "Year", 0, 120, labelYear);
    panelDistance = field("distance", "Distance", 130, 170, labelDistance);
    engine::Ref<engine::Text> licence;
    // The returned box is not kept, as this field is never hidden, unlike year and distance.
    field("dealer_min_license", "Minimum license", 310, 200, licence);
    labelLicense = licence;
    // Beside the tabs, away from the price.
    btnInspect =
        DealerLook::Button(root, "dealer_inspect", "Inspect", secondary, {0, 1}, {24, -176}, {412, 52});
    btnInspect->onClick += [this] { OnClickInspect(); };
    btnBuy = engine::DefaultControls::CreateButton(p, "", engine::ButtonLook::Primary, style);
    btnBuy->gameObject()->SetName("Btn_Buy");
    UICanvas::Place(btnBuy->gameObject(), {1, 0.5f}, {-16, 0}, {240, 96});
    btnBuy->onClick += [this] { OnClickBuy(); };
    // The button is created without text, and its own label is kept as labelBuy to carry the price
    // line or the owned text.
    labelBuy = btnBuy->GetComponentInChildren<engine::Text>(true);
    discountBadge = JobsLook::Badge(p, "%", JobsLook::Money(), {1, 1}, {-20, 18}, 40);
    discountBadge->SetActive(false);
}

}  // namespace game
