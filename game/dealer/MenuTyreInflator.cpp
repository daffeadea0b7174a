/*
 * Lets the player choose a target pressure for one tyre on the stage and moves its air there.
 * Setup binds a wheel and its vehicle, and the two step buttons shift the target. OnClickSet then
 * starts two things side by side: FixedUpdate moves the air, while the InflateTyre coroutine
 * blinks the reading and waits for the air to stop. The coroutine clears isInflating_ only after
 * its last blinks, later than the inflation itself ends, and clicks do nothing until then.
 */
#include "game/dealer/MenuTyreInflator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerMessages.h"
#include "game/dealer/DealerLook.h"
#include "game/dealer/MenuSound.h"
#include "game/truck/TyreShape.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"

namespace game {

MenuTyreInflator* MenuTyreInflator::Create(engine::Transform* parent) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = engine::DefaultControls::CreatePanel(parent);
    panel->SetName("TyreInflator");
    auto* inflator = panel->AddComponent<MenuTyreInflator>();
    engine::Transform* p = panel->transform();
    engine::Text* title = JobsLook::Label(p, "", 18, style.textMuted, {0, 0.5f}, {10, 0}, {80, 40}, false, -1);
    DealerLook::ShrinkToFit(title);
    DealerLook::FollowLanguage(title, "workshop_inflate");
    engine::Button* down = engine::DefaultControls::CreateButton(p, "-" + std::to_string(kStepPsi),
                                                                 engine::ButtonLook::Secondary);
    UICanvas::Place(down->gameObject(), {0, 0.5f}, {94, 0}, {76, 40});
    down->gameObject()->SetName("Btn_psi_down");
    inflator->psiViewer = JobsLook::Label(p, "", 24, style.text, {0, 0.5f}, {174, 0}, {52, 40}, true, 0);
    JobsLook::Label(p, "PSI", 14, style.textMuted, {0, 0.5f}, {226, 0}, {30, 40}, false, -1);
    engine::Button* up = engine::DefaultControls::CreateButton(p, "+" + std::to_string(kStepPsi),
                                                               engine::ButtonLook::Secondary);
    UICanvas::Place(up->gameObject(), {0, 0.5f}, {258, 0}, {76, 40});
    up->gameObject()->SetName("Btn_psi_up");
    engine::Button* set = DealerLook::Button(p, "apply", "Apply", static_cast<int>(engine::ButtonLook::Primary),
                                             {1, 0.5f}, {-12, 0}, {134, 40});
    if (auto* label = set->GetComponentInChildren<engine::Text>(true)) DealerLook::ShrinkToFit(label);
    // The handlers hold the bare inflator pointer; the buttons are children of the panel that
    // carries the component.
    down->onClick += [inflator] { inflator->OnClickDown(); };
    up->onClick += [inflator] { inflator->OnClickUp(); };
    set->onClick += [inflator] { inflator->OnClickSet(); };
    inflator->btnDown = down;
    inflator->btnUp = up;
    inflator->btnSet = set;
    panel->SetActive(false);
    return inflator;
}

void MenuTyreInflator::Setup(Wheel* wheel, engine::Behaviour* owner) {
    // Runs while wheel_ and owner_ still name the previous tyre, so an inflation under way is
    // ended on the wheel it belongs to.
    Stop();
    wheel_ = owner ? wheel : nullptr;
    owner_ = wheel_ ? owner : nullptr;
    gameObject()->SetActive(wheel_ != nullptr);
    if (!wheel_) return;
    // The reading as the diagnosis shows it beside the inflator.
    currentPsi_ = std::min(MenuTyreInflation::WholePsi(wheel_->airPressure), kMostPsi);
    UpdatePsiViewer(std::to_string(currentPsi_));
    EnableButtons(true);
}

void MenuTyreInflator::OnClickUp() {
    if (isInflating_) return;
    // Steps count from the tyre's own reading, not from round tens: 113 goes to 123, while 163
    // stops at 170, from where one step down gives 160.
    currentPsi_ = std::min(currentPsi_ + kStepPsi, kMostPsi);
    UpdatePsiViewer(std::to_string(currentPsi_));
    if (MenuSound* sound = MenuSound::Existing()) sound->PlayAirMachineBip();
}

void MenuTyreInflator::OnClickDown() {
    if (isInflating_) return;
    currentPsi_ = std::max(currentPsi_ - kStepPsi, 0);
    UpdatePsiViewer(std::to_string(currentPsi_));
    if (MenuSound* sound = MenuSound::Existing()) sound->PlayAirMachineBip();
}

void MenuTyreInflator::OnClickSet() {
    // The presence test has to come before wheel_ is read: it is a bare pointer, and only owner_
    // tells whether the vehicle still stands.
    if (isInflating_ || !WheelIsThere()) return;
    if (wheel_->status == WheelStatus::SoloLlanta) {
        PlayerMessages::ShowLiveMessage("not_have_tire", kNoTyreMessageSeconds, LiveMessageIcon::Prohibido, 1.0f);
        return;
    }
    inflation_.Start(*wheel_, static_cast<float>(currentPsi_));
    if (!inflation_.IsInflatingTyre()) return;  // it holds that pressure already
    isInflating_ = true;
    StartCoroutine(InflateTyre(), "InflateTyre");
}

void MenuTyreInflator::FixedUpdate() {
    if (!inflation_.IsInflatingTyre()) return;
    // The vehicle on show may be replaced while its tyre fills.
    if (!WheelIsThere()) {
        inflation_.Abandon();
        return;
    }
    // With a step of 0.02 s the air moves at most 10 x 0.02 = 0.2 units, which reads as 0.2 x 20 x
    // 0.275 = 1.1 PSI, so 55 PSI more takes about a second.
    inflation_.Step(engine::Time::fixedDeltaTime());
    // The held model's own tyre step is off: the tyre fills out or sags here.
    TyreShape::Follow(*wheel_);
}

engine::Routine MenuTyreInflator::InflateTyre() {
    EnableButtons(false);
    // Tested once per pair of blinks, so the finishing beep can come up to two seconds after the
    // air has stopped.
    while (inflation_.IsInflatingTyre()) {
        UpdatePsiViewer("--");
        co_await engine::WaitForSeconds(kBlinkSeconds);
        UpdatePsiViewer("");
        co_await engine::WaitForSeconds(kBlinkSeconds);
    }
    if (MenuSound* sound = MenuSound::Existing()) sound->PlayAirMachineFinishBip();
    // Shows the chosen target, not a fresh reading of the tyre; the step buttons refuse clicks
    // while isInflating_ is set, so it is still the value the inflation started with.
    UpdatePsiViewer(std::to_string(currentPsi_));
    co_await engine::WaitForSeconds(kFinishBlinkSeconds);
    UpdatePsiViewer("");
    co_await engine::WaitForSeconds(kFinishBlinkSeconds);
    UpdatePsiViewer(std::to_string(currentPsi_));
    isInflating_ = false;
    EnableButtons(true);
}

void MenuTyreInflator::Stop() {
    // Ends InflateTyre wherever it waits, so the flag and the buttons it would have restored at
    // its end are restored below.
    StopAllCoroutines();
    if (inflation_.IsInflatingTyre()) {
        if (WheelIsThere()) {
            inflation_.Stop();
            TyreShape::Follow(*wheel_);
        } else {
            inflation_.Abandon();
        }
    }
    isInflating_ = false;
    EnableButtons(true);
}

void MenuTyreInflator::OnDisable() {
    Stop();
}

void MenuTyreInflator::UpdatePsiViewer(const std::string& text) {
    if (engine::Text* viewer = psiViewer.get()) viewer->SetText(text);
}

void MenuTyreInflator::EnableButtons(bool value) {
    for (engine::Button* button : {btnUp.get(), btnDown.get(), btnSet.get()})
        if (button) button->SetInteractable(value);
}

}  // namespace game
