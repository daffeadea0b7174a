/*
 * Shows the selected tyre's pressure and lets the player set a target for the chassis to reach.
 * OpenForSelectedTyre opens the window and re-arms it; the next Update that finds a wheel copies
 * its rounded pressure into the target. Step then moves the target, Update shows Apply while
 * target and pressure differ, and OnClickApply hands the target to the chassis. The wheel is not
 * stored but asked of the current selector point at each use, whereas the truck is the one noted
 * when the window was enabled.
 */
#include "game/workshop/WindowTyrePSI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/control/OnFootServices.h"
#include "game/core/PlayerMessages.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 460.0f;   // canvas units
constexpr float kHeight = 360.0f;  // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kNormal(0.45f, 0.9f, 0.45f, 1.0f);  // the pressure at the tyre's normal value

// Null when there is no current point or it has no live wheel; Update and OnClickApply then do
// nothing.
Wheel* SelectedWheel() {
    const PointPartSelector* point = PointPartSelector::Current();
    return point ? point->LiveWheel() : nullptr;
}

void ShowTyrePoints() {
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) {
        selector->ShowPoints(PointPartSelectorType::Tyre);
        selector->ShowPoints(PointPartSelectorType::TyreTrailer);
    }
}

engine::Button* Place(engine::Button* button, const engine::Vector2& at, const engine::Vector2& size) {
    UICanvas::Place(button->gameObject(), {0.5f, 0.0f}, at, size);
    return button;
}

}  // namespace

// Returns the hub's window, or the one in `built_`, before building a new one. Without a UIFactory
// the window is built with no buttons and `applyButton` stays empty, which Update allows for.
WindowTyrePSI* WindowTyrePSI::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowTyrePSI*>(hub->tyrePSI.get())) return open;
    if (WindowTyrePSI* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowTyrePSI", 20);
    // Built closed: its own enabling is the opening.
    canvas->gameObject()->SetActive(false);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    // Beside the truck, so the tapped wheel stays in sight.
    UICanvas::Place(box, {1.0f, 0.5f}, {-kWidth * 0.5f - 30.0f, 0}, {kWidth, kHeight});
    // Added only after the canvas was switched off, because OnEnable shows the tyre points and
    // announces an opening; on an active canvas, merely building the window would do both.
    auto* window = canvas->gameObject()->AddComponent<WindowTyrePSI>();
    engine::Text* heading = UICanvas::Label(box->transform(), UIText("pressure", "Pressure"), 28.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -16.0f}, {kWidth - 40.0f, 40.0f});
    UICanvas::FitText(heading, 16.0f);
    window->title = heading;
    engine::Text* number = UICanvas::Label(box->transform(), "", 52.0f, kInk, true);
    UICanvas::Place(number->gameObject(), {0.5f, 1.0f}, {0, -64.0f}, {200.0f, 84.0f});
    window->displayTxt = number;
    engine::Text* unit = UICanvas::Label(box->transform(), "PSI", 22.0f, kInk);
    UICanvas::Place(unit->gameObject(), {0.5f, 1.0f}, {0, -146.0f}, {200.0f, 28.0f});
    engine::Text* help = UICanvas::Label(box->transform(), "", 18.0f, kInk);
    UICanvas::Place(help->gameObject(), {0.5f, 0.0f}, {0, 96.0f}, {kWidth - 40.0f, 56.0f});
    UICanvas::FitText(help, 11.0f);
    window->helpText = help;
    if (UIFactory* factory = UIFactory::Instance()) {
        engine::Button* down = Place(factory->ButtonPhantom("-", box->transform()), {-150.0f, 196.0f}, {80.0f, 64.0f});
        engine::Button* up = Place(factory->ButtonPhantom("+", box->transform()), {150.0f, 196.0f}, {80.0f, 64.0f});
        engine::Button* close = Place(factory->ButtonPhantom(UIText("close", "Close"), box->transform()),
                                      {-105.0f, 20.0f}, {190.0f, 56.0f});
        engine::Button* apply = Place(factory->ButtonGreen(UIText("apply", "Apply"), box->transform()),
                                      {105.0f, 20.0f}, {190.0f, 56.0f});
        down->onClick += [window] { window->PSIDown(); };
        up->onClick += [window] { window->PSIUp(); };
        close->onClick += [window] { window->OnClickClose(); };
        apply->onClick += [window] { window->OnClickApply(); };
        window->applyButton = apply->gameObject();
        // Starts hidden and is from then on governed by Update, which compares the pressure with
        // the target.
        apply->gameObject()->SetActive(false);
    }
    if (hub) hub->tyrePSI = window;
    built_ = window;
    return window;
}

// The reset after Open matters when the window is already open for another tyre: the target set
// for that one must not carry over to the newly tapped one.
WindowTyrePSI* WindowTyrePSI::OpenForSelectedTyre() {
    WindowTyrePSI* window = Ensure();
    window->Open();
    window->ResetInflator();
    return window;
}

// In the default rounding mode 100.5 gives 100 and 101.5 gives 102. The reading and the normal
// pressure both pass through here, so they compare as whole numbers.
int WindowTyrePSI::RoundPSI(float pressure) {
    return static_cast<int>(std::nearbyint(pressure));
}

// Notes the level's truck for Apply and Close to work on, and may find none. Both flags are
// cleared so the first Update takes its target from the wheel rather than from the last use.
void WindowTyrePSI::OnEnable() {
    isPSISetted = false;
    isDesiredPSISetted = false;
    const LevelManager* level = LevelManager::Existing();
    vehicle = level ? level->currentVehicle.get() : nullptr;
    ShowTyrePoints();
    if (engine::Text* help = helpText.get()) help->SetText(UIText("normal_value", "Recommended pressure is shown in green."));
    onOpen.Invoke();
    OnFootServices::onServiceWindowOpen.Invoke();
}

// Balances the two notices sent by OnEnable, so whoever stepped aside for the window can return.
void WindowTyrePSI::OnDisable() {
    onClose.Invoke();
    OnFootServices::onServiceWindowClose.Invoke();
}

// Worked through: a wheel at 87.6 reads 88, the target becomes 88 and Apply is hidden. One press
// of "+" makes the target 89, which is shown, and Apply appears. Once the wheel rounds to 89 the
// two agree and Apply hides again. With no wheel selected the last number stays on screen.
void WindowTyrePSI::Update() {
    const Wheel* wheel = SelectedWheel();
    if (!wheel) return;
    currentPSI = RoundPSI(wheel->airPressure);
    // Taken once per arming; copied at every update, it would wipe out the player's steps.
    if (!isDesiredPSISetted) {
        desiredPSI = currentPSI;
        isDesiredPSISetted = true;
    }
    // Follows the live pressure until the player presses a button, then holds the chosen target
    // while the tyre changes.
    const int shown = isPSISetted ? desiredPSI : currentPSI;
    if (engine::Text* number = displayTxt.get()) {
        number->SetText(std::to_string(shown));
        number->SetColor(shown == RoundPSI(Wheel::kNormalPressure) ? kNormal : kInk);
    }
    if (engine::GameObject* apply = applyButton.get()) apply->SetActive(currentPSI != desiredPSI);
}

// Counts from the number on screen, so the first press moves from the live pressure. The result
// stays within 0 and `maxPSI`: at 150 "+" changes nothing, and from a reading of 160 either button
// lands on 150. `maxPSI` must not be negative, as std::clamp needs ordered bounds.
void WindowTyrePSI::Step(int by) {
    const int from = isPSISetted ? desiredPSI : currentPSI;
    desiredPSI = std::clamp(from + by, 0, maxPSI);
    isPSISetted = true;
}

void WindowTyrePSI::PSIUp() {
    Step(+1);
}

void WindowTyrePSI::PSIDown() {
    Step(-1);
}

void WindowTyrePSI::OnClickApply() {
    Wheel* wheel = SelectedWheel();
    Vehicle* truck = vehicle.get();
    if (!wheel || !truck) return;
    // A wheel in this state is refused with a message and the chassis is not called; the window
    // stays open.
    if (wheel->status == WheelStatus::SoloLlanta) {
        PlayerMessages::ShowLiveMessage("not_have_tire", 3, LiveMessageIcon::Prohibido, 1.0f);
        return;
    }
    truck->chasis.InflarTyre(*wheel, desiredPSI);
}

// The point is deselected before the tyre points are shown again. The chassis is told to stop, so
// closing midway leaves the tyre at the pressure it has reached. The caller's action, if set, runs
// after Close.
void WindowTyrePSI::OnClickClose() {
    if (PointPartSelector* point = PointPartSelector::Current()) point->Deselect();
    ShowTyrePoints();
    if (Vehicle* truck = vehicle.get()) truck->chasis.StopInflarTyre();
    Close();
    if (CloseAction) CloseAction();
    isPSISetted = false;
}

// `desiredPSI` keeps its old value until the next Update that finds a wheel replaces it.
void WindowTyrePSI::ResetInflator() {
    isPSISetted = false;
    isDesiredPSISetted = false;
}

}  // namespace game
