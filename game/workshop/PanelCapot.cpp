/*
 * Offers oil and coolant at the engine bay and lets the place decide what a choice opens: a pour
 * at a gas station, a gauge elsewhere. Ensure builds the choice box, two pours and two gauges on
 * one canvas. The two buttons and OpenOn all end in Choose, which opens the window for the fluid,
 * hides the choice box and raises the truck's hood. Open brings the choice box back.
 */
#include "game/workshop/PanelCapot.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/jobs/InteractableZone.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PourPanelLook.h"
#include "game/workshop/PropAction.h"
#include "game/workshop/PropActionCheckFluid.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

PropActionCheckFluid* MakeGauge(engine::Transform* canvas, FluidType fluid, const char* id, const char* english) {
    engine::Text* level = nullptr;
    // Gauge hands back its text through `level`; the component keeps it as the text for its
    // reading.
    engine::GameObject* box = PourPanelLook::Gauge(canvas, id, english, level);
    auto* gauge = box->AddComponent<PropActionCheckFluid>();
    gauge->fluidType = fluid;
    gauge->fillText = level;
    return gauge;
}

bool AtGasStation() {
    return VehiclePartSelector::LevelTruckStandsIn(InteractableZoneType::Surtidor);
}

}  // namespace

PanelCapot* PanelCapot::Ensure() {
    if (PanelCapot* panel = Existing()) return panel;
    engine::GameObject* box = nullptr;
    engine::GameObject* canvas = PourPanelLook::Canvas("PanelCapot", box);
    auto* panel = canvas->AddComponent<PanelCapot>();
    panel->botones = box;
    PourPanelLook::Choice(box->transform(), "oil", "Oil", 0)->onClick += [panel] { panel->OnClickChargeOil(); };
    PourPanelLook::Choice(box->transform(), "refrigerant", "Coolant", 1)->onClick +=
        [panel] { panel->OnClickChargeCoolant(); };
    panel->oilAction = PourPanelLook::Action(canvas->transform(), PropActionType::ChargeEngineOil, "oil", "Oil");
    panel->coolantAction =
        PourPanelLook::Action(canvas->transform(), PropActionType::ChargeEngineCoolant, "refrigerant", "Coolant");
    panel->oilCheck = MakeGauge(canvas->transform(), FluidType::Lubricant, "oil", "Oil");
    panel->coolantCheck = MakeGauge(canvas->transform(), FluidType::Coolant, "refrigerant", "Coolant");
    // Just the choice box is switched off here; the canvas with the panel on it is left as it is.
    box->SetActive(false);
    return panel;
}

void PanelCapot::OpenOn(PropActionType fluid) {
    PanelCapot* hood = Ensure();
    hood->Open();
    // Any type other than engine oil is taken as coolant, so callers should pass one of these two.
    if (fluid == PropActionType::ChargeEngineOil)
        hood->OnClickChargeOil();
    else
        hood->OnClickChargeCoolant();
}

void PanelCapot::Open() {
    // Choose needs this object active, since the pours and gauges are built under it. Close leaves
    // it active and shuts only what it holds.
    gameObject()->SetActive(true);
    if (engine::GameObject* box = botones.get()) box->SetActive(true);
}

void PanelCapot::Choose(PropAction* action, PropAction* other, PropActionCheckFluid* check,
                        PropActionCheckFluid* otherCheck) {
    if (AtGasStation()) {
        // The other fluid's window closes first, so the two pours are not up together; the gauges
        // below follow the same rule.
        if (other) other->Close();
        if (action) action->Open();
    } else {
        if (otherCheck) otherCheck->Close();
        if (check) check->Open();
    }
    if (engine::GameObject* box = botones.get()) box->SetActive(false);
    const LevelManager* level = LevelManager::Existing();
    Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    // The hood opens for a gauge as well as for a pour. A truck without VehicleVisuals skips this
    // step.
    if (VehicleVisuals* visuals = truck ? truck->GetComponent<VehicleVisuals>() : nullptr) visuals->OpenHood();
}

void PanelCapot::OnClickChargeOil() {
    Choose(oilAction.get(), coolantAction.get(), oilCheck.get(), coolantCheck.get());
}

void PanelCapot::OnClickChargeCoolant() {
    Choose(coolantAction.get(), oilAction.get(), coolantCheck.get(), oilCheck.get());
}

void PanelCapot::Close() {
    if (PropAction* action = oilAction.get()) action->Close();
    if (PropAction* action = coolantAction.get()) action->Close();
    if (PropActionCheckFluid* check = oilCheck.get()) check->Close();
    if (PropActionCheckFluid* check = coolantCheck.get()) check->Close();
    if (engine::GameObject* box = botones.get()) box->SetActive(false);
}

}  // namespace game
