#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class TrailerSpecs;
class TruckSpecs;
struct TrailerSaveData;
struct TruckSaveData;

// One entry of the fleet list: the model and the vehicle's plate as its alias, and a small picture.
class BtnTruckTrailerSelector : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> model, alias;
    engine::Ref<engine::Transform> icon;  // the picture is drawn under it

    void Setup(const TruckSpecs& specs, const std::string& aliasText);
    void Setup(const TrailerSpecs& specs, const std::string& aliasText);
};

// The fleet's list with its Trucks and Trailers tabs: the selected owned vehicle first, then the
// stored ones in their order. A vehicle the company lent is never listed.
class ScrollOwnedTrucks : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> scrollContent;
    engine::Ref<engine::Button> toggleTrucks, toggleTrailers;
    bool trailersShown = false;

    static inline engine::Event<> OnClickListTrucks;
    static inline engine::Event<> OnClickListTrailers;
    static inline engine::Event<std::shared_ptr<TruckSaveData>> onClickTruck;
    static inline engine::Event<std::shared_ptr<TrailerSaveData>> onClickTrailer;

    void OnEnable() override;
    void OnDisable() override;

    void OnClickTruckBtn(std::shared_ptr<TruckSaveData> truck);
    void OnClickTrailerBtn(std::shared_ptr<TrailerSaveData> trailer);
    void ClickListTrucks();
    void ClickListTrailers();
    void RefreshTruckList();
    void RefreshTrailerList();
    // The entries shown, top first.
    int entryCount() const;

  private:
    void Clear();
    engine::Button* CreateEntry(const std::string& name, BtnTruckTrailerSelector*& entry);
    engine::EventHandle garageOpened_, playerInit_, truckRemoved_, trailerRemoved_;
};

}  // namespace game
