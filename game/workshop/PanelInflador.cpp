/*
 * Links taps on tyre points to the tyre pressure window while the panel is enabled. OnEnable
 * subscribes to point taps and to the walker entering or leaving an action area; OnDisable removes
 * the same three handlers and closes the window. Leaving an area shows the tyre points and sets
 * inflatorMode, without which SelectPointPart ignores a tap.
 */
#include "game/workshop/PanelInflador.h"

#include "engine/core/Log.h"
#include "game/control/FirstPersonController.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WindowTyrePSI.h"

namespace game {

namespace {

void DeselectCurrent() {
    if (PointPartSelector* point = PointPartSelector::Current()) point->Deselect();
}

}  // namespace

PanelInflador* PanelInflador::Ensure() {
    if (PanelInflador* panel = Existing()) return panel;
    engine::GameObject* go = engine::GameObject::Create("PanelInflador");
    auto* panel = go->AddComponent<PanelInflador>();
    panel->panelInflatorMachine = WindowTyrePSI::Ensure();
    go->SetActive(false);
    return panel;
}

// The handlers capture this panel, so the handles kept here have to be given back in OnDisable, or
// the events would go on calling it while it is switched off.
void PanelInflador::OnEnable() {
    partSelector = VehiclePartSelector::OfLevelTruck();
    click_ = PointPartSelector::OnClickPointPart += [this](PointPartSelector& point) { SelectPointPart(point); };
    enterArea_ = FirstPersonController::onEnterArea += [this](InteractableAreaType) {
        // At the door, the hood, the cap or the trailer's levers no tyre is offered.
        if (VehiclePartSelector* selector = partSelector.get()) selector->HidePoints(false);
    };
    exitArea_ = FirstPersonController::onExitArea += [this](InteractableAreaType) {
        inflatorMode = true;
        ShowBolitas();
    };
}

void PanelInflador::OnDisable() {
    PointPartSelector::OnClickPointPart -= click_;
    FirstPersonController::onEnterArea -= enterArea_;
    FirstPersonController::onExitArea -= exitArea_;
    CloseInflatorMachine();
}

void PanelInflador::Open() {
    engine::Log::Info("Open Inflador");
    DeselectCurrent();
    // OnEnable refreshes partSelector only when the object goes active below, so the level truck's
    // selector is fetched anew here.
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(false);
    gameObject()->SetActive(true);
}

void PanelInflador::Close() {
    engine::Log::Info("Close Inflador");
    DeselectCurrent();
    if (WindowTyrePSI* window = panelInflatorMachine.get(); window && window->gameObject()->activeSelf())
        window->Close();
    gameObject()->SetActive(false);
}

void PanelInflador::OpenInflatorMachine() {
    if (WindowTyrePSI* window = panelInflatorMachine.get()) window->Open();
}

void PanelInflador::CloseInflatorMachine() {
    DeselectCurrent();
    if (WindowTyrePSI* window = panelInflatorMachine.get(); window && window->gameObject()->activeSelf())
        window->Close();
}

void PanelInflador::OnClickInflatorButton() {
    inflatorMode = true;
    DeselectCurrent();
    ShowBolitas();
}

void PanelInflador::ShowBolitas() {
    VehiclePartSelector* selector = partSelector.get();
    if (!selector) return;
    selector->ShowPoints(PointPartSelectorType::Tyre);
    selector->ShowPoints(PointPartSelectorType::TyreTrailer);
}

void PanelInflador::SelectPointPart(PointPartSelector& point) {
    const bool tyre = point.type == PointPartSelectorType::Tyre || point.type == PointPartSelectorType::TyreTrailer;
    // Other point types raise the same event and are left to their own listeners.
    if (!tyre || !inflatorMode) return;
    // Keeps the window that was opened for this tyre, so that Close and CloseInflatorMachine act
    // on that one.
    panelInflatorMachine = WindowTyrePSI::OpenForSelectedTyre();
}

}  // namespace game
