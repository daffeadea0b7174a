#pragma once

#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Diagnosis;
class ScrollOwnedTrucks;
struct TrailerSaveData;
struct TruckSaveData;

// The fleet screen of the menu: the owned trucks and trailers, the one on the stage selected for
// the next drive or deselected under the job and coupling rules, and an owned one sold for its
// valuation.
class UIGarage : public Singleton<UIGarage> {
  public:
    enum class GarageMode { Truck = 0, Trailer = 1 };

    GarageMode garageMode = GarageMode::Truck;
    engine::Ref<engine::Text> labelVehicleShowed, labelDistance, labelYear, labelLicense;
    engine::Ref<engine::GameObject> panelGarageMain, panelDistance, panelYear, panelLicense;
    engine::Ref<engine::Button> btnInspect, btnSell, btnNone;
    engine::Ref<Diagnosis> diagnosis;
    engine::Ref<ScrollOwnedTrucks> list;

    // What the screen asks of the main menu; set by the app before the first opening.
    std::function<void(bool shown)> showWidgetTruckTrailer, showMoneyPanel;

    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;
    static inline engine::Event<> onClickNoneTruck;
    static inline engine::Event<> onClickNoneTrailer;

    static UIGarage* Find();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void OnClickSelect();
    void OnClickNone();
    void OnConfirmNone();
    void OnClickSell();
    void OnClickInspect();
    void ConfirmSell(const std::shared_ptr<TruckSaveData>& truck);
    void ConfirmSell(const std::shared_ptr<TrailerSaveData>& trailer);
    // Cancels the job, then sells the vehicle: only an owned one is paid, at its valuation.
    void CancelJobAndConfirmSell(const std::shared_ptr<TruckSaveData>& truck);
    void CancelJobAndConfirmSell(const std::shared_ptr<TrailerSaveData>& trailer);
    void SetGarageMode(GarageMode mode);
    void RefreshUI();
    void OnClickTruck(const std::shared_ptr<TruckSaveData>& truck);
    void OnClickTrailer(const std::shared_ptr<TrailerSaveData>& trailer);

  private:
    void RefreshVehicleData();
    void OnConfirmChangeTruck();
    void OnConfirmChangeTrailer();
    void OnRemoveTruckFromGame();
    void BuildLayout();
    std::shared_ptr<TruckSaveData> StageTruck() const;
    std::shared_ptr<TrailerSaveData> StageTrailer() const;

    engine::Ref<engine::GameObject> root_, ownCanvas_;
    engine::EventHandle clickTruck_, clickTrailer_, listTrucks_, listTrailers_, truckLoaded_, trailerLoaded_,
        truckRemoved_, trailerRemoved_, playerInit_;
};

}  // namespace game
