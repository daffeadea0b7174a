#pragma once

#include <functional>
#include <string>
#include <utility>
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

struct BatterySaveData;
class LubricantSpecs;
class RefrigerantSpecs;
struct DifferentialSaveData;
struct EngineSaveData;
struct GearboxSaveData;
class IconDataAsset;
struct RimSaveData;
struct TyreSaveData;
class PointPartSelector;
class Vehicle;
class Wheel;

// The workshop window over one part of the player's truck on foot: its spec lines with a
// button to the catalogue of new ones, and a strip of cards, one per sub-part, each with a bar
// following the live part. A card's tap hands over to the repair window (or the catalogue), whose
// Back comes here again. The engine, a tyre, a rim, the gearbox, the final drive and the battery;
// the engine's oil and coolant in a window of their own stacked over the engine's.
class WindowPartInspect : public Window {
  public:
    // One card of the strip: what it shows and what its tap offers.
    struct Card {
        Card(std::string title, FloatEvent* reading, TruckPartType part, RepairRefillType service,
             std::string question = {}, std::string explanation = {}, std::function<void()> instead = {},
             std::string heading = {})
            : title(std::move(title)), reading(reading), part(part), service(service), question(std::move(question)),
              explanation(std::move(explanation)), instead(std::move(instead)), heading(std::move(heading)) {}
        std::string title;
        FloatEvent* reading = nullptr;
        TruckPartType part = TruckPartType::AirFilter;
        RepairRefillType service = RepairRefillType::Repair;
        std::string question, explanation;  // shown by the repair window
        std::function<void()> instead;        // set: the tap runs this (a catalogue) instead
        std::string heading;                  // the repair window's title when not the card's
        bool pressure = false;                // the selected tyre's live pressure in place of a bar
        FloatEvent* level = nullptr;          // set: a level bar under the health bar
    };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> specsList, strip, tabs;
    engine::Ref<engine::GameObject> fluidsAlert;
    engine::Ref<engine::Button> viewMore;  // the way to the catalogue of new ones
    std::vector<Card> cards;               // the strip's cards, in order
    std::vector<std::string> specLines;    // the part's lines as shown, names first
    PartFigures figures;                   // the part's figures as shown
    std::vector<std::string> tabTexts;     // the tabs as shown, in order

    // The level's window, built the first time and held by the UI hub.
    static WindowPartInspect* Ensure();

    void Open() override;
    void OnClickClose();
    void Display(const EngineSaveData& engine);
    // The tyre and rim views read the selected wheel point's live wheel.
    void Display(const TyreSaveData& tyre);
    void Display(const RimSaveData& rim);
    void Display(const GearboxSaveData& gearbox);
    void Display(const DifferentialSaveData& differential);
    void Display(const BatterySaveData& battery);
    // A fluid's own view: its lines and ratings, and cards of the live engine's oil or coolant.
    void Display(const LubricantSpecs& oil);
    void Display(const RefrigerantSpecs& coolant);
    // The point's record in its view (engine, gearbox, final drive, rim, tyre, battery); other
    // kinds show nothing.
    void SelectPart(PointPartSelector& part);
    void ShowEngineParts();
    void ShowEngineFluids();
    void ShowTyreStatus();
    void ShowTyreAir();
    void ShowGearboxParts();
    void ShowGearboxFluids();
    // The catalogue of new parts of `kind`; closing it comes back here.
    void BuyNew(WindowPartBuy::Kind kind);
    void BuyNewFluid(WindowPartBuy::Kind kind);
    // The oil or coolant window over this one; its close brings this one back and destroys it.
    WindowPartInspect* OnClickLubricant();
    WindowPartInspect* OnClickCoolant();
    // The stacked fluid window while it is up.
    WindowPartInspect* FluidWindow() const { return fluidWindow_.get(); }
    void OnClickViewMore();
    // The tap on card `index`: the repair window for that sub-part.
    void OnClickCard(size_t index);

    // The fluid alert's rule: an oil or coolant level below 70 %, or oil health below 20 %.
    static bool FluidsNeedAttention(float oilLevel, float coolantLevel, float oilHealth);

  private:
    static WindowPartInspect* Build(const std::string& name, int sortingOrder);
    WindowPartInspect* OpenFluid(WindowPartBuy::Kind kind);
    // Shows the live engine's current oil or coolant.
    void ShowFluid(WindowPartBuy::Kind kind);
    void FillStrip(std::vector<Card> strip);
    void AddTab(const std::string& text, float x, const std::function<void()>& action);
    void SetTabs(const std::vector<std::pair<std::string, std::function<void()>>>& made);
    // `part` names the picture shown beside the figures (none: the kind's drawn symbol).
    void ShowSpecs(const std::string& heading, PartFigures shown, WindowPartBuy::Kind kind,
                   const IconDataAsset* part);
    void UpdateFluidsAlert();
    void ShowFluidsAlert(bool show);
    Wheel* SelectedWheel() const;
    WindowPartBuy::Kind buyKind_ = WindowPartBuy::Kind::Engine;
    engine::Ref<Vehicle> vehicle_;
    engine::Ref<WindowPartInspect> fluidWindow_;
    PartIconLoads icons_;
    static inline engine::Ref<WindowPartInspect> built_;
};

}  // namespace game
