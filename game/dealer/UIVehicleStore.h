#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "engine/math/Color.h"
#include "game/dealer/SaveDataStore.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Diagnosis;
class TrailerSpecs;
class TruckSpecs;

// The dealer of the menu: a stock of new and used trucks and trailers kept between runs under
// "DataStore", shown one at a time on the stage, paged through in two tabs, renewed free once the
// wait is over or earlier for a rewarded ad, inspected in the diagnosis tabs and bought.
class UIVehicleStore : public Singleton<UIVehicleStore> {
  public:
    static constexpr const char* kStoreKey = "DataStore";
    // Where a stored stock that could not be read is kept, so nothing is lost without a trace.
    static constexpr const char* kUnreadableStoreKey = "DataStore.unreadable";
    // A purchase, with the bought model's asset name, for the services above (analytics).
    static inline engine::Event<const std::string&> onTruckBought, onTrailerBought;

    int maxSecondsToRefresh = 4 * 3600;  // s after a generation until a refresh is free
    std::vector<const TruckSpecs*> truckTemplatesNews, truckTemplatesUsed;
    int amountTrucks = 8;         // trucks per stock
    int minAmountNewTrucks = 2;   // new trucks drawn from this...
    int maxAmountNewTrucks = 5;   // ...up to one less than this
    std::vector<const TrailerSpecs*> trailerTemplatesNew, trailerTemplatesUsed;
    int amountTrailers = 6;         // trailers per stock
    int minAmountUsedTrailers = 2;  // bounds of the number of new trailers (the rest are used)
    int maxAmountUsedTrailers = 4;
    engine::Color inspectColorNotRevealed{0.95f, 0.62f, 0.18f, 1};
    engine::Color inspectColorRevealed{0.30f, 0.34f, 0.40f, 1};

    // Working state.
    SaveDataStore dataStore;
    std::shared_ptr<TruckSaveData> currentTruck;      // the stock truck on show, or none
    std::shared_ptr<TrailerSaveData> currentTrailer;  // the stock trailer on show, or none
    int currentIndex = 0;                             // position in the shown tab's list
    int64_t timeRemaining = 0;                        // s until a free refresh
    int discount = 0, truckFinalPrice = 0, trailerFinalPrice = 0;  // money units
    int amountNewTrucks = 0, amountUsedTrucks = 0, amountNewTrailers = 0, amountUsedTrailers = 0;

    // Screen parts.
    engine::Ref<Diagnosis> diagnosis;
    engine::Ref<engine::GameObject> bottomPanel, panelDistance, panelYear, badgeNewTruck, badgeNewTrailer,
        discountBadge, refreshPanel;
    engine::Ref<engine::Text> labelIndex, labelDistance, labelYear, labelLicense, labelTitle, labelBuy,
        labelCountdown;
    engine::Ref<engine::Button> btnBuy, btnNext, btnPrev, btnRefreshForNext, btnRefresh, btnInspect;
    engine::Ref<engine::Button> tabTrucks, tabTrailers;  // the Trucks and Trailers tabs

    // What the screen asks of the main menu; set by the app before the first opening.
    std::function<void(bool shown)> showWidgetTruckTrailer, showMoneyPanel;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;

    static UIVehicleStore* Find();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void RefreshStore();
    void GenerateTrucks();
    void GenerateTrailers();
    void OnClickNext();
    void OnClickPrev();
    void OnClickRefresh();
    void OnClickBuy();
    void ConfirmBuy();
    void OnClickInspect();
    void Inspect();
    void ShowTruck(int index);
    void ShowTrailer(int index);
    void OnClickTrucks();
    void OnClickTrailers();
    bool IsViewingTruck() const;
    bool IsViewingTrailer() const;
    void UpdateTimeToRefresh();
    // The price after the held shop discount.
    static int FinalPrice(int shopPrice, bool discountHeld, int bonusPercent);

  private:
    bool LoadDataStore();
    void SaveDataStoreNow(bool updateSavedTime);
    void SetTruckFinalPrice();
    void SetTrailerFinalPrice();
    void UpdateNextPrevRefreshButtons(int maxIndex);
    void OnTruckLoaded(const TruckSaveData& data);
    void OnTrailerLoaded(const TrailerSaveData& data);
    void OnOpenDiagnosis();
    void OnCloseDiagnosis();
    void ShowFirstOfTab();
    void ShowEmptyTab();
    void ShowDistance(double kilometres);
    engine::Routine Countdown();
    void BuildLayout();
    void FillTemplates();

    engine::Ref<engine::GameObject> root_, ownCanvas_;
    bool countdownRunning_ = false;
    bool trailersTab_ = false;
    engine::EventHandle truckLoaded_, trailerLoaded_, diagnosisOpened_, diagnosisClosed_;
};

}  // namespace game
