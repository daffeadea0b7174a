/*
 * Offers one button that removes or refits the limiter of the level's truck for premium coins. A
 * click reads the engine's state and picks Install or Uninstall, Ask puts the matching question,
 * and a yes leads to Switch, which changes the engine, updates the profile and pays. The price is
 * read in UpdatePanel, so Open has to run before a click.
 */
#include "game/workshop/LimiterPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

LimiterPanel* LimiterPanel::Ensure() {
    if (LimiterPanel* panel = Existing()) return panel;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("LimiterPanel", 200.0f, canvas);
    // The component sits on the canvas while Open and Close switch just the box, so closing the
    // panel leaves the component's own object active.
    auto* panel = canvas->AddComponent<LimiterPanel>();
    panel->box = box;
    WorkshopLook::Line(box->transform(), UIText("speedLimiter", "Speed limiter"), 22.0f, 28.0f, true);
    panel->button = WorkshopLook::WideButton(box->transform(), UIText("speedLimiter", "Speed limiter"), 40.0f);
    panel->buttonLabel = WorkshopLook::Label(panel->button.get());
    panel->button->onClick += [panel] { panel->OnClickButton(); };
    if (const LevelManager* level = LevelManager::Existing()) panel->vehicle = level->currentVehicle.get();
    return panel;
}

bool LimiterPanel::IsOpen() const {
    const engine::GameObject* b = box.get();
    return b && b->activeSelf();
}

void LimiterPanel::Open() {
    // The level's truck now: a tow or a new job may have replaced the one the panel was made with.
    if (const LevelManager* level = LevelManager::Existing()) vehicle = level->currentVehicle.get();
    if (engine::GameObject* b = box.get()) b->SetActive(true);
    UpdatePanel();
}

void LimiterPanel::Close() {
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

void LimiterPanel::UpdatePanel() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    price = boot && boot->globalSettings ? boot->globalSettings->priceLimiterInstall : 0;
    if (engine::Text* label = buttonLabel.get())
        label->SetText(PlayerMessages::TranslateOr("speedLimiter", "Speed limiter"));
}

void LimiterPanel::OnClickButton() {
    const Vehicle* truck = vehicle.get();
    // No truck means no question and no charge.
    if (!truck) return;
    if (truck->engine.isLimiterRemoved)
        Install();
    else
        Uninstall();
}

void LimiterPanel::Ask(const char* textId, void (LimiterPanel::*yes)()) {
    const QRN2Manager* boot = QRN2Manager::Existing();
    // A refusal by CanBuyPremium ends the request before any question is shown.
    if (!boot || !boot->CanBuyPremium(price, true)) return;
    const std::string text = PlayerMessages::Translate(textId) + " <sprite name=premium> " + std::to_string(price);
    // The member pointer carries the step to run on yes, bound to this panel through WhileAlive.
    // The empty last argument gives no an empty handler.
    Modal::Instance()->CartelYesNo("", text, Modal::WhileAlive(this, [yes](LimiterPanel& p) { (p.*yes)(); }), {});
}

void LimiterPanel::Install() {
    Ask("install_limiter_question", &LimiterPanel::ConfirmInstall);
}

void LimiterPanel::Uninstall() {
    Ask("uninstall_limiter_question", &LimiterPanel::ConfirmUninstall);
}

void LimiterPanel::Switch(bool fitted) {
    // Fetched again, since the truck may have gone while the question was up; then nothing is
    // changed or paid.
    Vehicle* truck = vehicle.get();
    if (!truck) return;
    // The engine changes before the profile is updated, so the update finds the limiter's new
    // state.
    truck->engine.InstallLimiter(fitted);
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    // The limiter's price is premium coins: the workshop discount stays for the next service.
    if (PlayerManager* players = PlayerManager::Existing()) players->SpendPremiumMoney(static_cast<float>(price), true);
    UpdatePanel();
}

void LimiterPanel::ConfirmInstall() {
    Switch(true);
}

void LimiterPanel::ConfirmUninstall() {
    Switch(false);
}

}  // namespace game
