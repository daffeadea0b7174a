#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/truck/FloatEvent.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/RepairRefillType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct EngineSaveData;
class Vehicle;

// The workshop window over one part of the player's truck on foot: its specification lines and a
// strip of cards, one per sub-part, each with a bar following the live part. A card's tap hands over
// to the repair window, whose Back comes here again. Built for the engine (its parts and fluids).
class WindowPartInspect : public Window {
  public:
    // One card of the strip: what it shows and what its tap offers.
    struct Card {
        std::string title;
        FloatEvent* reading = nullptr;
        TruckPartType part = TruckPartType::AirFilter;
        RepairRefillType service = RepairRefillType::Repair;
        std::string question, explanation;  // shown by the repair window
        std::function<void()> buyNew;         // set: the card opens this catalogue instead
    };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> specsList, strip, tabs;
    engine::Ref<engine::GameObject> fluidsAlert;
    std::vector<Card> cards;  // the strip's cards, in order

    // The level's window, built the first time and held by the UI hub.
    static WindowPartInspect* Ensure();

    void Open() override;
    void OnClickClose();
    void Display(const EngineSaveData& engine);
    void ShowEngineParts();
    void ShowEngineFluids();
    void BuyNewFluid(WindowPartBuy::Kind kind);
    // The tap on card `index`: the repair window for that sub-part.
    void OnClickCard(size_t index);

    // The fluid alert's rule: an oil or coolant level below 70 %, or oil health below 20 %.
    static bool FluidsNeedAttention(float oilLevel, float coolantLevel, float oilHealth);

  private:
    void FillStrip(std::vector<Card> strip);
    void AddTab(const std::string& text, float x, const std::function<void()>& action);
    void UpdateFluidsAlert();
    engine::Ref<Vehicle> vehicle_;
    static inline engine::Ref<WindowPartInspect> built_;
};

}  // namespace game
