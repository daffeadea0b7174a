/*
 * Builds a small stepper panel and drives one tyre's inflation from it. Create wires the buttons
 * and leaves the panel hidden; Setup picks the wheel and takes its pressure as the starting aim,
 * and the step buttons then move that aim. OnClickSet finds which vehicle on the stage owns the
 * wheel and starts the air routine on that vehicle, while a second routine here only watches it
 * and blinks the reading. The isInflating flag ties these together: while it is set, clicks are
 * ignored, so the aim cannot change under a running inflation.
 */
#include "game/dealer/TyreInflatorComponentUI.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerMessages.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"

namespace game {

namespace {

// Compares addresses and does not read the wheel, so it can be asked before the pointer is used.
// It fits both menu vehicles because each keeps axles with a left and a right wheel by value.
template <class Menu>
bool Holds(const Menu* vehicle, const Wheel* wheel) {
    if (!vehicle || !wheel) return false;
    for (const auto& axle : vehicle->axles)
        if (&axle.leftWheel == wheel || &axle.rightWheel == wheel) return true;
    return false;
}

}  // namespace

TyreInflatorComponentUI* TyreInflatorComponentUI::Create(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = engine::DefaultControls::CreatePanel(parent);
    panel->SetName("TyreInflator");
    auto* inflator = panel->AddComponent<TyreInflatorComponentUI>();
    engine::Transform* p = panel->transform();
    engine::Text* title = JobsLook::Label(p, "", 18, style.textMuted, {0, 0.5f}, {10, 0}, {80, 40}, false, -1);
    DealerLook::ShrinkToFit(title);
    DealerLook::FollowLanguage(title, "workshop_inflate");
    // The captions come from kStepPsi, so with a step of 10 they read "-10" and "+10" and follow
    // the constant if it changes.
    engine::Button* down = engine::DefaultControls::CreateButton(p, "-" + std::to_string(kStepPsi),
                                                                 engine::ButtonLook::Secondary);
    UICanvas::Place(down->gameObject(), {0, 0.5f}, {94, 0}, {76, 40});
    down->gameObject()->SetName("Btn_psi_down");
    inflator->txtPsiViewer = JobsLook::Label(p, "", 24, style.text, {0, 0.5f}, {174, 0}, {52, 40}, true, 0);
    JobsLook::Label(p, "PSI", 14, style.textMuted, {0, 0.5f}, {226, 0}, {30, 40}, false, -1);
    engine::Button* up = engine::DefaultControls::CreateButton(p, "+" + std::to_string(kStepPsi),
                                                               engine::ButtonLook::Secondary);
    UICanvas::Place(up->gameObject(), {0, 0.5f}, {258, 0}, {76, 40});
    up->gameObject()->SetName("Btn_psi_up");
    engine::Button* set = DealerLook::Button(p, "apply", "Apply", static_cast<int>(engine::ButtonLook::Primary),
                                             {1, 0.5f}, {-12, 0}, {134, 40});
    if (auto* label = set->GetComponentInChildren<engine::Text>(true)) DealerLook::ShrinkToFit(label);
    down->onClick += [inflator] { inflator->OnClickDown(); };
    up->onClick += [inflator] { inflator->OnClickUp(); };
    set->onClick += [inflator] { inflator->OnClickSet(); };
    inflator->downPSI = down;
    inflator->upPSI = up;
    inflator->setPSI = set;
    panel->SetActive(false);
    return inflator;
}

// Stopping the routines first keeps a blink loop for the former tyre from writing over the new
// reading. A stopped routine never reaches its own last lines, so the flag and the buttons are
// reset here. The vehicle's air routine runs on the vehicle and is not among those stopped.
void TyreInflatorComponentUI::Setup(Wheel* chosen) {
    StopAllCoroutines();
    isInflating = false;
    wheel = chosen;
    gameObject()->SetActive(wheel != nullptr);
    if (engine::GameObject* manager = engine::GameObject::Find("MenuManager"))
        menuSound = manager->GetComponent<MenuSound>();
    EnableButtons(true);
    if (!wheel) return;
    // The reading as the diagnosis shows it beside the stepper.
    currentPsi = BarComponentUI::WholePsi(wheel->airPressure);
    UpdatePsiViewer(currentPsi);
}

void TyreInflatorComponentUI::OnClickUp() {
    if (isInflating) return;
    // The aim stays within 0 and kMostPsi, so steps are cut short at the ends: 165 goes up to 170,
    // not 175, and the next step down gives 160. A reading of 83 steps to 93, as nothing rounds it
    // to tens.
    currentPsi = std::clamp(currentPsi + kStepPsi, 0, kMostPsi);
    UpdatePsiViewer(currentPsi);
    if (MenuSound* sound = menuSound.get()) sound->PlayAirMachineBip();
}

void TyreInflatorComponentUI::OnClickDown() {
    if (isInflating) return;
    currentPsi = std::clamp(currentPsi - kStepPsi, 0, kMostPsi);
    UpdatePsiViewer(currentPsi);
    if (MenuSound* sound = menuSound.get()) sound->PlayAirMachineBip();
}

void TyreInflatorComponentUI::OnClickSet() {
    if (isInflating || !wheel) return;
    // The wheel is one of the stage vehicle's; a vehicle that left the stage took it along.
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    VehicleConcessionary* truck = viewer ? viewer->ViewedTruckMenu() : nullptr;
    TrailerConcessionary* trailer = viewer ? viewer->ViewedTrailerMenu() : nullptr;
    // A vehicle that does not hold the wheel is dropped here, and wheel->status is read only once
    // one of the two is known to hold it. Moving that read up could touch a wheel that went away
    // with its vehicle.
    if (!Holds(truck, wheel)) truck = nullptr;
    if (!Holds(trailer, wheel)) trailer = nullptr;
    if (!truck && !trailer) return;
    if (wheel->status == WheelStatus::SoloLlanta) {
        PlayerMessages::ShowLiveMessage("not_have_tire", kNoTyreMessageSeconds, LiveMessageIcon::Prohibido, 1.0f);
        return;
    }
    if (truck) {
        // The check on the next line comes straight after the start, so it relies on InflarTyre
        // having begun its work before its first wait.
        truck->StartCoroutine(truck->InflarTyre(*wheel, currentPsi), "InflarTyre");
        if (!truck->IsInflatingTyre()) return;  // it held that pressure already
        isInflating = true;
        StartCoroutine(InflateTyreVehicle(truck), "InflateTyreVehicle");
    } else {
        trailer->StartCoroutine(trailer->InflarTyre(*wheel, currentPsi), "InflarTyre");
        if (!trailer->IsInflatingTyre()) return;
        isInflating = true;
        StartCoroutine(InflateTyreTrailer(trailer), "InflateTyreTrailer");
    }
}

// The raw pointer becomes a Ref before the routine first waits, so the loop can notice between
// waits that the vehicle has gone.
engine::Routine TyreInflatorComponentUI::InflateTyreVehicle(VehicleConcessionary* vehicle) {
    return InflateTyre(engine::Ref<VehicleConcessionary>(vehicle));
}

engine::Routine TyreInflatorComponentUI::InflateTyreTrailer(TrailerConcessionary* trailer) {
    return InflateTyre(engine::Ref<TrailerConcessionary>(trailer));
}

// The vehicle is asked once per blink, every two seconds, so the end can be noticed late: an
// inflation of 3 s is seen as over at 4 s, and the buttons return 1 s after that.
template <class Menu>
engine::Routine TyreInflatorComponentUI::InflateTyre(engine::Ref<Menu> vehicle) {
    EnableButtons(false);
    // A vehicle taken off the stage ends its inflation with it.
    while (vehicle && vehicle->IsInflatingTyre()) {
        UpdatePsiViewer("--");
        co_await engine::WaitForSeconds(kBlinkSeconds);
        UpdatePsiViewer("");
        co_await engine::WaitForSeconds(kBlinkSeconds);
    }
    if (MenuSound* sound = menuSound.get()) sound->PlayAirMachineFinishBip();
    UpdatePsiViewer(currentPsi);
    co_await engine::WaitForSeconds(kFinishBlinkSeconds);
    UpdatePsiViewer("");
    co_await engine::WaitForSeconds(kFinishBlinkSeconds);
    UpdatePsiViewer(currentPsi);
    isInflating = false;
    EnableButtons(true);
}

// Hiding the panel in mid-blink would otherwise leave isInflating set and the buttons dead at the
// next showing.
void TyreInflatorComponentUI::OnDisable() {
    StopAllCoroutines();
    isInflating = false;
    EnableButtons(true);
}

void TyreInflatorComponentUI::UpdatePsiViewer(int psi) {
    UpdatePsiViewer(std::to_string(psi));
}

void TyreInflatorComponentUI::UpdatePsiViewer(const std::string& text) {
    if (engine::Text* viewer = txtPsiViewer.get()) viewer->SetText(text);
}

void TyreInflatorComponentUI::EnableButtons(bool value) {
    for (engine::Button* button : {upPSI.get(), downPSI.get(), setPSI.get()})
        if (button) button->SetInteractable(value);
}

}  // namespace game
