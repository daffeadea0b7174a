/*
 * Builds the controls screen and moves its choices between the widgets and the stored controls
 * record. Showing the screen loads the record, refills the menus from it and copies the stored
 * bindings into the scene's binding rows; applying goes the other way, reading menus, toggle and
 * rows back into the record and saving it. The record in Holder().controls is what both directions
 * share, and the position of a menu entry doubles as the value of the setting. Edits in between
 * only refresh the apply button, so nothing reaches the record before it is pressed.
 */
#include "game/ui/settings/SettingsMenuControls.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/control/ControlUI.h"
#include "game/control/InputSetup.h"
#include "game/core/Settings.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/settings/SettingsLayout.h"

namespace game {

namespace {

using P = ControlledParam;

// The label of a row that shows a stored binding: the left or right half of a pair, or the
// single one.
engine::Text* LabelFor(ControlUI& row, ControlledParam param) {
    // Up counts as the left half and down as the right one, so the vertical camera pair fits the
    // same two-label row as the horizontal pairs.
    if (param == P::SteerLeft || param == P::CamLeft || param == P::CamUp) return row.inputDoubleLText.get();
    if (param == P::SteerRight || param == P::CamRight || param == P::CamDown)
        return row.inputDoubleRText.get();
    // A parameter that is not part of a pair ends here, so a new paired control has to be added to
    // the tests above to find its half.
    return row.inputText.get();
}

}  // namespace

// Widgets are built first and wired afterwards, and the finished panel is left inactive. The order
// of the row calls is the order of the rows in the list.
SettingsMenuControls* SettingsMenuControls::Create(engine::Transform* parent) {
    SettingsLayout::Panel p = SettingsLayout::BuildPanel(parent, "PanelControls");
    auto* panel = p.root->AddComponent<SettingsMenuControls>();
    panel->btnApplyGO = p.apply->gameObject();
    SettingsLayout::Heading(p.rows, "controls_mode", "Controls Mode");
    panel->controllerMode = SettingsLayout::DropdownRow(p.rows, "controls", "Controls");
    panel->touchMode = SettingsLayout::DropdownRow(p.rows, "pedal_mode", "Pedal Mode");
    panel->gearboxMode = SettingsLayout::DropdownRow(p.rows, "gearbox_mode", "Gearbox Mode");
    panel->steeringMode = SettingsLayout::DropdownRow(p.rows, "steering_mode", "Steering Mode");
    panel->steeringCurve = SettingsLayout::DropdownRow(p.rows, "steering_curve", "Steering Curve");
    panel->useSteeringSmooth = SettingsLayout::ToggleRow(p.rows, "smooth_steering", "Smooth Steering");
    SettingsLayout::Heading(p.rows, "key_bindings", "Key and Controller Bindings");

    // The handlers hold this Ref instead of the bare pointer and test it on each event, so an
    // event that finds the panel gone does nothing.
    const engine::Ref<SettingsMenuControls> self = panel;
    for (engine::Dropdown* menu :
         {panel->controllerMode.get(), panel->touchMode.get(), panel->gearboxMode.get(),
          panel->steeringMode.get(), panel->steeringCurve.get()}) {
        menu->onValueChanged += [self](int) {
            if (SettingsMenuControls* s = self.get()) s->RefreshApplyButton();
        };
    }
    panel->useSteeringSmooth->onValueChanged += [self](bool) {
        if (SettingsMenuControls* s = self.get()) s->RefreshApplyButton();
    };
    p.apply->onClick += [self] {
        if (SettingsMenuControls* s = self.get()) s->OnButtonApply();
    };

    // The binding rows fill the same list under the menus: the binding screen lives on the list
    // and puts its rows into the list's "Content".
    auto* bindings = p.scroll->gameObject()->AddComponent<InputSetup>();
    // The two components point at each other: the binding screen reaches the panel through this
    // field, and the panel reaches the binding screen for the reset button.
    bindings->settingsMenuControls = panel;
    panel->inputSetup = bindings;
    engine::Button* reset = engine::DefaultControls::CreateButton(
        p.footer, UIText("reset_bindings", "Reset bindings"), engine::ButtonLook::Phantom);
    reset->gameObject()->SetName("ButtonResetBindings");
    UICanvas::FitText(reset->GetComponentInChildren<engine::Text>(true), 12);
    // Pivot and both anchors sit at the middle of the left edge, so the button keeps to the left
    // end of the footer.
    auto* rt = static_cast<engine::RectTransform*>(reset->transform());
    rt->SetPivot({0, 0.5f});
    rt->SetRect({0, 0.5f}, {0, 0.5f}, {0, 0}, {240, 52});
    reset->onClick += [self] {
        SettingsMenuControls* s = self.get();
        if (!s || !s->inputSetup) return;
        // The reset comes before the reload, so that the menus and rows are filled from what is
        // stored after it. The reload also drops menu choices that were not applied yet.
        s->inputSetup->ResetPP();
        s->LoadSavedOptions();
    };
    p.root->SetActive(false);
    return panel;
}

// The texts of each menu stand in the order of the enum's values, because the index is cast from
// the enum here and back to it in OnButtonApply. A text inserted in the middle would shift the
// meaning of those after it.
void SettingsMenuControls::BuildMenus() {
    const ControlsSettings& record = Holder().controls;
    SettingsLayout::FillMenu(
        controllerMode.get(),
        {UIText("controller_mode_touch", "Touch"), UIText("controller_mode_external", "External"),
         UIText("controller_mode_external_mouse", "External + Mouse")},
        static_cast<int>(record.controllerMode));
    SettingsLayout::FillMenu(touchMode.get(),
                             {UIText("touch_mode_button", "Button"), UIText("touch_mode_slider", "Slider")},
                             static_cast<int>(record.touchMode));
    // No entry for the H gate: a stored H shows (and is applied) as sequential.
    SettingsLayout::FillMenu(
        gearboxMode.get(),
        {UIText("gearbox_mode_automatic", "Automatic"), UIText("gearbox_mode_sequential", "Sequential")},
        static_cast<int>(record.gearboxMode));
    SettingsLayout::FillMenu(
        steeringMode.get(),
        {UIText("steering_mode_steering_wheel", "Steering Wheel"), UIText("steering_mode_arrows", "Arrows"),
         UIText("steering_mode_accelerometer", "Accelerometer")},
        static_cast<int>(record.steeringMode));
    SettingsLayout::FillMenu(
        steeringCurve.get(),
        {UIText("steering_curve_linear", "Linear"), UIText("steering_curve_log", "Logarithmic")},
        static_cast<int>(record.steeringCurveMode));
}

// The record has to be loaded before the menus and rows are filled from it. The toggle is set
// silently, and hiding the apply button comes last, so that filling the widgets does not count as
// an edit.
void SettingsMenuControls::LoadSavedOptions() {
    Settings& holder = Holder();
    holder.controls.Load();
    const ControlsSettings& record = holder.controls;
    BuildMenus();
    if (useSteeringSmooth) useSteeringSmooth->SetIsOnWithoutNotify(record.useSteeringSmooth);
    ShowStoredBindings(record.mapping);
    HideApplyButton();
}

// Matches by parameter, not by position, so the stored order need not be that of the rows. Should
// a parameter be stored twice, the later entry wins.
void SettingsMenuControls::ShowStoredBindings(const SaveInputData& mapping) {
    const std::vector<ControlUI*> rows = engine::FindObjectsOfType<ControlUI>(true);
    for (const InputData& stored : mapping.inputData) {
        for (ControlUI* row : rows) {
            for (InputData& entry : row->inputsData) {
                if (entry.controlledParam != stored.controlledParam) continue;
                entry = stored;
                // The binding itself is already copied at this point; without a stored name the
                // row just keeps the label it has.
                if (stored.labelName.empty()) continue;
                if (engine::Text* label = LabelFor(*row, stored.controlledParam))
                    label->SetText(stored.labelName);
            }
        }
    }
}

SaveInputData SettingsMenuControls::uiToButtonsMap() const {
    SaveInputData map;
    for (ControlUI* row : engine::FindObjectsOfType<ControlUI>(true))
        map.inputData.insert(map.inputData.end(), row->inputsData.begin(), row->inputsData.end());
    return map;
}

void SettingsMenuControls::OnButtonApply() {
    ControlsSettings& record = Holder().controls;
    // A missing widget leaves its field of the record as it was.
    if (controllerMode) record.controllerMode = static_cast<ControllerMode>(controllerMode->value());
    if (touchMode) record.touchMode = static_cast<TouchMode>(touchMode->value());
    if (gearboxMode) record.gearboxMode = static_cast<GearboxMode>(gearboxMode->value());
    if (steeringMode) record.steeringMode = static_cast<SteeringMode>(steeringMode->value());
    if (steeringCurve) record.steeringCurveMode = static_cast<SteeringCurveMode>(steeringCurve->value());
    if (useSteeringSmooth) record.useSteeringSmooth = useSteeringSmooth->isOn();
    // The mapping is replaced whole by what the rows hold, so a row nobody touched must still
    // carry its stored binding, which ShowStoredBindings put there.
    record.mapping = uiToButtonsMap();
    record.Save();
    HideApplyButton();
    TellSaved();
}

}  // namespace game
