/*
 * Lets the player drag axle heights, moves the real axles to match, and either charges for the
 * result or drives them back. Open fixes the price, picks truck or trailer and builds the sliders;
 * FixedUpdate then moves each axle towards its slider and offers the apply button once all have
 * settled. OnConfirmApply makes the current values the paid ones. Close compares sliders with paid
 * values, and if they differ the axles' arrival callbacks are counted in TurnOnPanelTaller, which
 * gives the screen back after the last. Until then returning_ blocks a new Open.
 */
#include "game/workshop/PanelSuspension.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/workshop/PanelTaller.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kBoxHeight = 480.0f;  // canvas units: room for five axles
// The rows start 100 units below the top of the box, so five of them end at 100 + 5 * 58 = 390 of
// its 480.
constexpr float kRowHeight = 58.0f;   // canvas units

Vehicle* LevelTruck() {
    const LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

Trailer* LevelTrailer() {
    const LevelManager* level = LevelManager::Existing();
    return level ? level->currentTrailer.get() : nullptr;
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// Paid values and the check for unpaid changes both go through it, so the two sides are rounded
// alike.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

PanelSuspension* PanelSuspension::Ensure() {
    if (PanelSuspension* panel = Existing()) return panel;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("PanelSuspension", kBoxHeight, canvas);
    auto* panel = canvas->AddComponent<PanelSuspension>();
    panel->box = box;
    engine::Transform* t = box->transform();
    WorkshopLook::Line(t, UIText("workshop_suspension", "Suspension"), 22.0f, 28.0f, true);
    panel->priceText = WorkshopLook::Line(t, "", 62.0f, 22.0f);
    engine::GameObject* rows = UICanvas::Node("Sliders", t);
    UICanvas::Place(rows, {0.5f, 1.0f}, {0.0f, -100.0f}, {WorkshopLook::kBoxWidth - 32.0f, 5 * kRowHeight});
    panel->sliderContainer = rows->transform();
    panel->bonusImage = WorkshopLook::DiscountMark(t);
    // A quarter of the box width, the distance from its middle to the centre of either half; the
    // two small buttons sit on opposite sides of the middle.
    const float half = WorkshopLook::kBoxWidth / 4.0f;
    panel->buttonDefault =
        WorkshopLook::SmallButton(t, UIText("workshop_default_height", "Default height"), -half + 8.0f, 84.0f,
                                  WorkshopLook::kBoxWidth / 2.0f - 28.0f, true);
    panel->buttonBuy = WorkshopLook::SmallButton(t, UIText("apply", "Apply"), half - 8.0f, 84.0f,
                                                 WorkshopLook::kBoxWidth / 2.0f - 28.0f);
    panel->buttonClose = WorkshopLook::WideButton(t, UIText("close", "Close"), 20.0f, false, true);
    panel->buttonDefault->onClick += [panel] { panel->OnClickDefault(); };
    panel->buttonBuy->onClick += [panel] { panel->OnClickApply(); };
    panel->buttonClose->onClick += [panel] { panel->OnClickClose(); };
    return panel;
}

bool PanelSuspension::IsOpen() const {
    const engine::GameObject* b = box.get();
    return b && b->activeSelf();
}

// Besides returning the price it refreshes discounted_ and the discount mark, so price, mark and
// the later question and payment agree. Without loaded settings the base price is 0.
int PanelSuspension::GetFinalPrice() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    const int base = boot && boot->globalSettings ? boot->globalSettings->priceSuspensionAjustement : 0;
    const int final = WorkshopCharge::HeldServicePrice(base);
    discounted_ = WorkshopCharge::DiscountHeld();
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(discounted_);
    return final;
}

// Expects the box to be closed, since BuildSliders adds to the list that Close empties.
void PanelSuspension::Open(PointPartSelectorType from) {
    if (returning_) return;  // the last close's axles are still driving back
    box->SetActive(true);
    // Hidden until FixedUpdate finds a changed slider and settled axles.
    if (engine::Button* buy = buttonBuy.get()) buy->gameObject()->SetActive(false);
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    price = GetFinalPrice();
    if (engine::Text* text = priceText.get()) text->SetText("<sprite name=money> " + std::to_string(price));
    axlesUnpaidToInitialCount = 0;
    TurnOffPanelTaller();
    openedType = from;
    // AxleHeight and BuildSliders read mode, so it is settled before the sliders are built.
    mode = from == PointPartSelectorType::BodyTrailer ? SuspensionMode::Trailer : SuspensionMode::Truck;
    BuildSliders();
    SetParkBrake(true);
}

// Points straight into the live truck's or trailer's axle list, so writing through it moves the
// real setting. Null when the vehicle is gone or the index is out of range. Callers fetch it again
// for each use rather than keep it, because the vehicle can change or go away between steps.
float* PanelSuspension::AxleHeight(int index) const {
    if (mode == SuspensionMode::Trailer) {
        Trailer* trailer = LevelTrailer();
        if (!trailer || index < 0 || index >= static_cast<int>(trailer->axles.size())) return nullptr;
        return &trailer->axles[static_cast<size_t>(index)].axleHeight;
    }
    Vehicle* truck = LevelTruck();
    if (!truck || index < 0 || index >= static_cast<int>(truck->chasis.axles.size())) return nullptr;
    return &truck->chasis.axles[static_cast<size_t>(index)].axleHeight;
}

void PanelSuspension::BuildSliders() {
    engine::Log::Info(mode == SuspensionMode::Trailer ? "Suspension for Trailer" : "Suspension for Truck");
    const Trailer* trailer = LevelTrailer();
    const Vehicle* truck = LevelTruck();
    const size_t count = mode == SuspensionMode::Trailer ? (trailer ? trailer->axles.size() : 0)
                                                         : (truck ? truck->chasis.axles.size() : 0);
    const std::string axleWord = PlayerMessages::TranslateOr("axle", "Axle");
    engine::Transform* rows = sliderContainer.get();
    // Axles beyond the fifth get no row, and this panel leaves their height alone.
    for (size_t i = 0; i < count && i < 5; ++i) {
        AxleSlider s;
        s.axleIndex = static_cast<int>(i);
        engine::GameObject* row = UICanvas::Node("AxleSlider", rows);
        UICanvas::Place(row, {0.5f, 1.0f}, {0.0f, -kRowHeight * static_cast<float>(i)},
                        {WorkshopLook::kBoxWidth - 32.0f, kRowHeight});
        s.axleName = UICanvas::Label(row->transform(), axleWord + " " + std::to_string(i + 1), 20.0f,
                                     engine::Color(0.95f, 0.95f, 0.95f, 1));
        UICanvas::Place(s.axleName->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f}, {90.0f, 40.0f});
        UICanvas::FitText(s.axleName.get(), 12.0f);
        engine::Slider* slider = engine::DefaultControls::CreateSlider(row->transform());
        UICanvas::Place(slider->gameObject(), {0.5f, 0.5f}, {6.0f, 0.0f}, {170.0f, 30.0f});
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(kSliderMax));
        slider->SetWholeNumbers(true);
        const float* height = AxleHeight(s.axleIndex);
        // A height setting of 0.4 puts the slider at 4; an axle that can't be found starts at 0.
        slider->SetValueWithoutNotify(height ? *height * 10.0f : 0.0f);
        s.slider = slider;
        // The value to return to if nothing is paid, in whole tenths: a height of 0.34 gives 3.
        s.startingValue = RoundHalfEven(slider->value());
        s.valueText = UICanvas::Label(row->transform(), "", 20.0f, engine::Color(1.0f, 0.82f, 0.3f, 1));
        UICanvas::Place(s.valueText->gameObject(), {1.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 40.0f});
        axleSliders.push_back(std::move(s));
    }
    // Kept apart from axleSliders because arrivals are counted against it after Close has emptied
    // that list.
    axlesAmount = static_cast<int>(axleSliders.size());
}

// Stops as soon as the box is hidden. That matters after an unpaid close: the physics flags Close
// has raised would otherwise be overwritten here while the axles are still on their way back.
void PanelSuspension::FixedUpdate() {
    if (!IsOpen()) return;
    // With a fixed step of 0.02 seconds this is 0.8 * 0.02 = 0.016, so the whole travel from 0 to
    // 1 takes about 1.25 seconds.
    const float step = kPreviewSpeed * engine::Time::fixedDeltaTime();
    bool moving = false, changed = false;
    for (AxleSlider& s : axleSliders) {
        const engine::Slider* slider = s.slider.get();
        if (!slider) continue;
        s.normalizedValue = slider->value() / 10.0f;
        if (float* height = AxleHeight(s.axleIndex)) {
            *height = engine::Mathf::MoveTowards(*height, s.normalizedValue, step);
            // MoveTowards gives back the target itself once it is within one step, so exact
            // equality is reached. An axle whose height can't be found keeps its last state, which
            // starts as finished and so doesn't hold up the apply button.
            s.isFinishedAdjustment = *height == s.normalizedValue;
        }
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(s.normalizedValue));
        if (engine::Text* text = s.valueText.get()) text->SetText(shown);
        moving = moving || !s.isFinishedAdjustment;
        changed = changed || slider->value() != static_cast<float>(s.startingValue);
    }
    shouldForcePhysics = moving;
    // Both vehicles get the flag, whichever one is being adjusted, and both lose it again once no
    // axle is moving.
    if (Vehicle* truck = LevelTruck()) truck->forcedPhysicsAxlesMod = moving;
    if (Trailer* trailer = LevelTrailer()) trailer->forcedPhysicsAxlesMod = moving;
    // A height can be bought only when it differs from the paid one and every axle has arrived.
    // Dragging a slider from 3 to 6 hides the button until the axle stands at 0.6; dragging it
    // back to 3 hides it for good.
    if (!axleSliders.empty())
        if (engine::Button* buy = buttonBuy.get()) buy->gameObject()->SetActive(changed && !moving);
}

// Only the sliders are moved; FixedUpdate lowers the axles to setting 0 at the usual speed. It is
// a change like any other and is undone on closing unless it is paid for.
void PanelSuspension::OnClickDefault() {
    for (AxleSlider& s : axleSliders)
        if (engine::Slider* slider = s.slider.get()) slider->SetValue(0.0f);
}

void PanelSuspension::OnClickApply() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(price, true)) return;
    Modal::Instance()->CartelYesNo("", WorkshopCharge::Question("change_suspension_question", price, discounted_),
                                   Modal::WhileAlive(this, [](PanelSuspension& p) { p.OnConfirmApply(); }), {});
}

// The order counts. The new starting values make HasUnpaidMod false, so a later Close keeps the
// heights. Pay has to see the discounted_ that the player was shown, so GetFinalPrice, which
// overwrites it, comes after the payment.
void PanelSuspension::OnConfirmApply() {
    for (AxleSlider& s : axleSliders)
        if (const engine::Slider* slider = s.slider.get()) s.startingValue = RoundHalfEven(slider->value());
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    WorkshopCharge::Pay(static_cast<float>(price), true, discounted_);
    // A second change in the same visit pays the full price.
    price = GetFinalPrice();
    if (engine::Text* text = priceText.get()) text->SetText("<sprite name=money> " + std::to_string(price));
}

bool PanelSuspension::HasUnpaidMod() const {
    for (const AxleSlider& s : axleSliders)
        if (const engine::Slider* slider = s.slider.get(); slider && RoundHalfEven(slider->value()) != s.startingValue)
            return true;
    return false;
}

// Does nothing when the box is already hidden, so PanelTaller can call it whenever it clears its
// panels. The sliders have to last until the unpaid check and the return loop have read them.
void PanelSuspension::Close() {
    if (!IsOpen()) return;
    Vehicle* truck = LevelTruck();
    Trailer* trailer = LevelTrailer();
    if (truck) truck->OneShotActivatePhysics();
    if (trailer) trailer->OneShotActivatePhysics();
    if (HasUnpaidMod()) {
        engine::Log::Info("Hay modificaciones sin pagar.");
        // Set before the loop, because arrived can run at once inside it. If the vehicle is gone,
        // the last of those direct calls clears returning_ and the flags, and setting them
        // afterwards would leave the panel blocked.
        returning_ = true;
        if (truck) truck->forcedPhysicsAxlesMod = true;
        if (trailer) trailer->forcedPhysicsAxlesMod = true;
        const auto arrived = [panel = engine::Ref<PanelSuspension>(this)] {
            if (PanelSuspension* p = panel.get()) p->TurnOnPanelTaller(true);
        };
        // Each slider leads to one arrived call, including axles that were not changed, because
        // the count is compared with axlesAmount and not with the number of changed axles. A
        // missing axle reports straight away.
        for (const AxleSlider& s : axleSliders) {
            // A paid slider value of 4 is a height setting of 0.4.
            const float height = static_cast<float>(s.startingValue) / 10.0f;
            const size_t i = static_cast<size_t>(s.axleIndex);
            if (mode == SuspensionMode::Trailer && trailer && i < trailer->axles.size())
                trailer->SetAxleHeight(trailer->axles[i], height, arrived);
            else if (mode == SuspensionMode::Truck && truck && i < truck->chasis.axles.size())
                truck->StartCoroutine(truck->SetAxleHeight(truck->chasis.axles[i], height, arrived));
            else
                arrived();
        }
    } else {
        engine::Log::Info("No hay modificaciones sin pagar.");
        TurnOnPanelTaller(false);
    }
    // The slider's parent is its row, so the axle's name and value text go with it.
    for (AxleSlider& s : axleSliders)
        if (engine::Slider* slider = s.slider.get()) engine::Object::Destroy(slider->transform()->parent()->gameObject());
    axleSliders.clear();
    box->SetActive(false);
}

void PanelSuspension::TurnOffPanelTaller() {
    if (PanelTaller* taller = PanelTaller::Existing()) taller->ShowBackAndMode(PanelTaller::kSuspensionButton, false);
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(false);
}

// With the flag set, this is one axle reporting its return, and the screen comes back only on the
// last report. Without it, nothing has to return and the screen comes back at once.
void PanelSuspension::TurnOnPanelTaller(bool checkAxlesPositions) {
    if (checkAxlesPositions) {
        engine::Log::Info("Viendo cuantos axles vuelven.");
        ++axlesUnpaidToInitialCount;
        engine::Log::Info("Volvieron " + std::to_string(axlesUnpaidToInitialCount));
        // With three axles the first two reports stop here at counts 1 and 2; the third goes on
        // and ends the return. Open sets the count back to 0.
        if (axlesUnpaidToInitialCount < axlesAmount) return;
        returning_ = false;
        if (Vehicle* truck = LevelTruck()) truck->forcedPhysicsAxlesMod = false;
        if (Trailer* trailer = LevelTrailer()) trailer->forcedPhysicsAxlesMod = false;
    }
    if (PanelTaller* taller = PanelTaller::Existing()) taller->ShowBackAndMode(PanelTaller::kSuspensionButton, true);
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) {
        selector->DeselectPoints();
        selector->ShowPoints(PointPartSelectorType::Body);
        selector->ShowPoints(PointPartSelectorType::BodyTrailer);
    }
    SetParkBrake(false);
}

// The same HUD call serves for setting and releasing, so it is made only when the brake's state
// differs from the one wanted. Without a truck or HUD nothing happens.
void PanelSuspension::SetParkBrake(bool on) {
    const Vehicle* truck = LevelTruck();
    CanvasManager* hud = CanvasManager::Existing();
    if (truck && hud && truck->brake.isParkBrakeActive != on) hud->EngageParkBrake();
}

}  // namespace game
