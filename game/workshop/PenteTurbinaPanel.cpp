/*
 * Sells the fitting and the removal of the turbo-sound part. Opening the panel takes the level's
 * current truck and works out the price; a click picks Install or Uninstall from what the truck's
 * VehicleSound says is fitted. Ask then checks the money and puts the question, and a yes leads to
 * Switch, which changes the part, updates the profile's vehicles and charges the price. The price
 * and discounted_ set by UpdatePanel are what Switch later charges.
 */
#include "game/workshop/PenteTurbinaPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"
#include "game/presentation/VehicleSound.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

PenteTurbinaPanel* PenteTurbinaPanel::Ensure() {
    if (PenteTurbinaPanel* panel = Existing()) return panel;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("PenteTurbinaPanel", 200.0f, canvas);
    // The component sits on the canvas, while Open and Close switch only the box.
    auto* panel = canvas->AddComponent<PenteTurbinaPanel>();
    panel->box = box;
    WorkshopLook::Line(box->transform(), UIText("pente", "Turbo blow-off"), 22.0f, 28.0f, true);
    panel->button = WorkshopLook::WideButton(box->transform(), UIText("pente", "Turbo blow-off"), 40.0f);
    panel->buttonLabel = WorkshopLook::Label(panel->button.get());
    panel->button->onClick += [panel] { panel->OnClickButton(); };
    if (const LevelManager* level = LevelManager::Existing()) panel->vehicle = level->currentVehicle.get();
    return panel;
}

bool PenteTurbinaPanel::IsOpen() const {
    const engine::GameObject* b = box.get();
    return b && b->activeSelf();
}

void PenteTurbinaPanel::Open() {
    // The level's truck now: a tow or a new job may have replaced the one the panel was made with.
    if (const LevelManager* level = LevelManager::Existing()) vehicle = level->currentVehicle.get();
    if (engine::GameObject* b = box.get()) b->SetActive(true);
    UpdatePanel();
}

void PenteTurbinaPanel::Close() {
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

void PenteTurbinaPanel::UpdatePanel() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    // Without loaded settings the base price is 0.
    const int base = boot && boot->globalSettings ? boot->globalSettings->pricePenteInstall : 0;
    price = WorkshopCharge::HeldServicePrice(base);
    // A held discount that does not change the price, as can happen with a very small base, is not
    // counted, so Pay is not told that one was used.
    discounted_ = WorkshopCharge::DiscountHeld() && price != base;
    if (engine::Text* label = buttonLabel.get()) label->SetText(PlayerMessages::TranslateOr("pente", "Turbo blow-off"));
}

void PenteTurbinaPanel::OnClickButton() {
    const Vehicle* truck = vehicle.get();
    const VehicleSound* sound = truck ? truck->GetComponent<VehicleSound>() : nullptr;
    if (!sound) return;
    if (sound->isPenteInstalled)
        Uninstall();
    else
        Install();
}

// No money moves here: a no has no handler, and a yes calls the given member. WhileAlive ties that
// call to the panel, since the answer may come after it is gone.
void PenteTurbinaPanel::Ask(const char* textId, void (PenteTurbinaPanel::*yes)()) {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(price, true)) return;
    const std::string text = WorkshopCharge::Question(textId, price, WorkshopCharge::DiscountHeld());
    Modal::Instance()->CartelYesNo("", text, Modal::WhileAlive(this, [yes](PenteTurbinaPanel& p) { (p.*yes)(); }), {});
}

void PenteTurbinaPanel::Install() {
    Ask("install_pente_question", &PenteTurbinaPanel::ConfirmInstall);
}

void PenteTurbinaPanel::Uninstall() {
    Ask("uninstall_pente_question", &PenteTurbinaPanel::ConfirmUninstall);
}

void PenteTurbinaPanel::Switch(bool fitted) {
    // Looked up again because the truck may have gone while the question was open; in that case
    // nothing is charged.
    Vehicle* truck = vehicle.get();
    VehicleSound* sound = truck ? truck->GetComponent<VehicleSound>() : nullptr;
    if (!sound) return;
    sound->InstallPente(fitted);
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    // Removal costs the same as fitting. Pay reads price and discounted_, so it must run before
    // UpdatePanel replaces them.
    WorkshopCharge::Pay(static_cast<float>(price), true, discounted_);
    // The next price is without the discount the payment spent.
    UpdatePanel();
}

void PenteTurbinaPanel::ConfirmInstall() {
    Switch(true);
}

void PenteTurbinaPanel::ConfirmUninstall() {
    Switch(false);
}

}  // namespace game
