/*
 * Builds the list of binding rows and records which key, button or axis the player uses for a
 * chosen control. Awake fills the candidate inputs and BuildRows makes the rows; StartCheck then
 * starts the WaitForInput coroutine. Its checkingStage goes from 0 (ScanForInput looks for a
 * change) through 1 (FollowInput waits for the input to return to rest) and 2 (at rest) to 3 (type
 * settled), after which Finish writes the result into the row. The stage, axisIndex and
 * controllerInputs are shared by all detections, so just one may run at a time. ResetPP works on
 * the stored record instead of the rows.
 */
#include "game/control/InputSetup.h"

#include <cctype>
#include <cmath>

#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIStyle.h"
#include "game/control/BindingReader.h"
#include "game/control/ControlledInputs.h"
#include "game/control/ControlledParams.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Settings.h"
#include "game/core/SettingsStorage.h"

namespace game {

using engine::Input;
using P = ControlledParam;

namespace {

constexpr std::string_view kTag = "[InputSetup]";

// Accepts null, so callers can pass a Ref's get() without testing it first.
void SetLabel(engine::Text* label, std::string_view text) {
    if (label) label->SetText(text);
}

InputData Candidate(std::string name) {
    InputData c;
    c.name = std::move(name);
    return c;
}

// "OCNextScreen" -> "oc_next_screen", "Gear3" -> "gear_3".
std::string SnakeCase(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char prev = name[i - 1];
            const bool nextLower =
                i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            const bool upper = std::isupper(static_cast<unsigned char>(c));
            // A word starts at a capital after a lower-case letter or digit, at the last capital
            // of a run when a lower-case letter follows, and at a digit after a letter. In
            // "OCNextScreen" the C is followed by N and gets no underscore, while the N is
            // followed by e and does.
            const bool wordStart = (upper && (std::islower(static_cast<unsigned char>(prev)) ||
                                              std::isdigit(static_cast<unsigned char>(prev)))) ||
                                   (upper && std::isupper(static_cast<unsigned char>(prev)) && nextLower) ||
                                   (std::isdigit(static_cast<unsigned char>(c)) &&
                                    std::isalpha(static_cast<unsigned char>(prev)));
            if (wordStart) out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The binding that a detection for `param` writes in its row: the second of a pair's halves.
size_t SlotOf(P param) {
    // Unpaired controls and the first halves (SteerLeft, CamLeft, CamUp) use slot 0.
    return param == P::SteerRight || param == P::CamRight || param == P::CamDown ? 1 : 0;
}

bool AnyMouseButton() {
    return Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2);
}

}  // namespace

// A second live instance destroys its own game object and returns before it builds anything, so
// the first one keeps its rows and state.
void InputSetup::Awake() {
    if (InputSetup* live = instance_.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    paramsToControl.assign(ControlledParams::All().begin(), ControlledParams::All().end());
    validKeyCodesIndex = static_cast<int>(engine::AllKeyCodes().size());
    controllerInputs.clear();
    // The order matters: index 0 must stay the generic key, because ScanForInput writes keyboard
    // hits there. Axis a follows at index a, and button b at kControllerAxes + 1 + b.
    controllerInputs.push_back(Candidate("genericKey"));
    for (int a = 1; a <= engine::kControllerAxes; ++a)
        controllerInputs.push_back(Candidate("axis" + std::to_string(a)));
    for (int b = 0; b < engine::kControllerButtons; ++b)
        controllerInputs.push_back(Candidate("button" + std::to_string(b)));
    BuildRows();
}

void InputSetup::OnDestroy() {
    ReleaseAssets();
}

// Looks for "Content" below this object first and in the whole scene second. Without it, or when
// the template fails to load, it logs an error and returns before controlUIS is refreshed.
void InputSetup::BuildRows() {
    engine::Transform* content = transform()->FindDeep("Content");
    if (!content) {
        if (engine::GameObject* found = engine::GameObject::Find("Content")) content = found->transform();
    }
    if (!content) {
        engine::Log::Errorf("{} There is no \"Content\" object to hold the binding rows.", kTag);
        return;
    }
    ControlUI::RegisterTemplate();
    for (P param : paramsToControl) {
        // Each parameter takes its own handle, even a second half that gets no row, and every
        // handle is kept so that ReleaseAssets can give back each load. WaitForCompletion makes
        // the load finish here, since the row is needed at once.
        loadHandle = engine::AssetLoader::LoadAssetAsync<engine::TemplateAsset>(ControlUI::kTemplate);
        const engine::TemplateAsset* row = loadHandle.WaitForCompletion();
        loadHandles.push_back(loadHandle);
        if (!row) {
            engine::Log::Errorf("{} The row template \"{}\" could not be loaded.", kTag,
                                ControlUI::kTemplate);
            return;
        }
        // One row per pair: the second half shares the first one's row.
        if (param == P::SteerRight || param == P::CamRight || param == P::CamDown) continue;
        engine::GameObject* go = row->Instantiate(content);
        ControlUI* ui = go ? go->GetComponent<ControlUI>() : nullptr;
        if (!ui) continue;
        if (param == P::SteerLeft) {
            go->SetName("ControlUI_Steer");
            ui->Setup("Steer", param, true, false);
        } else if (param == P::CamLeft) {
            go->SetName("ControlUI_CamHorizontal");
            ui->Setup("Cam Horizontal", param, true, false);
        } else if (param == P::CamUp) {
            go->SetName("ControlUI_CamVertical");
            ui->Setup("Cam Vertical", param, true, true);
        } else {
            const std::string name(ControlledParams::Name(param));
            go->SetName("ControlUI_" + name);
            ui->Setup(name, param, false, false);
        }
        // A caption no language pack has (or no translator at all) shows the control's name.
        const std::string id = GetIdFor(param);
        const std::string caption = PlayerMessages::Translate(id);
        const bool translated = !caption.empty() && caption != id;
        SetLabel(ui->controlledParamText.get(), translated ? caption : ControlledParams::Name(param));
    }
    controlUIS.clear();
    // The search includes inactive rows. StartCheck walks this list to cancel a row that is still
    // waiting, so a row absent from it would not be cancelled.
    for (ControlUI* ui : engine::FindObjectsOfType<ControlUI>(true)) controlUIS.emplace_back(ui);
}

// Both halves of a pair return the same id because they share one row and caption. GearsHiLo is
// spelled out because SnakeCase would make "gears_hi_lo" of it, and a value outside the known
// parameters falls back to its number.
std::string InputSetup::GetIdFor(ControlledParam param) {
    switch (param) {
        case P::SteerLeft:
        case P::SteerRight:
            return "controls_steer";
        case P::CamLeft:
        case P::CamRight:
            return "controls_cam_horizontal";
        case P::CamUp:
        case P::CamDown:
            return "controls_cam_vertical";
        case P::GearN:
            return "controls_gear_neutral";
        case P::GearsHiLo:
            return "controls_gears_hilo";
        default:
            break;
    }
    if (!ControlledParams::IsValid(param)) return "controls_" + std::to_string(static_cast<int>(param));
    return "controls_" + SnakeCase(ControlledParams::Name(param));
}

// Returns the lowest code held when several keys are down, and 0 when it finds none. IsKeyCode
// skips numbers that name no key before the cast.
int InputSetup::FetchKey() const {
    for (int code = 0; code < validKeyCodesIndex; ++code) {
        if (engine::IsKeyCode(code) && Input::GetKey(static_cast<engine::KeyCode>(code))) return code;
    }
    return 0;
}

// Cancels whatever detection is under way before it starts the next. A row left waiting loses the
// binding of the half it was waiting for, while its other half keeps its own.
void InputSetup::StartCheck(ControlledParam controlledParam, ControlUI* controlUI, engine::Text* inputText) {
    if (InputSetupHost* host = settingsMenuControls.get()) host->RefreshApplyButton();
    for (const engine::Ref<ControlUI>& ref : controlUIS) {
        ControlUI* row = ref.get();
        if (!row || !row->isWaitingForInput) continue;
        row->isWaitingForInput = false;
        SetLabel(row->waitingInputText.get(), kNoneText);
        for (InputData& b : row->inputsData) {
            if (b.controlledParam != row->waitingControlledParam) continue;
            b.name = "genericKey";
            b.keyCode = 0;
            b.labelName = kNoneText;
            b.type = InputType::Key;
        }
    }
    if (controlUI) {
        // This must come after the loop above: when the same row is asked for its other half, the
        // loop still needs the old waitingControlledParam to find the binding to clear.
        controlUI->waitingInputText = inputText;
        controlUI->waitingControlledParam = controlledParam;
    }
    // Two coroutines running together would overwrite each other's stage and candidate.
    if (detection_) StopCoroutine(detection_);
    detection_ = StartCoroutine(WaitForInput(controlledParam, controlUI, inputText));
}

// Runs over many frames, so the row and label are held as Refs and fetched again after the waits;
// either may be null.
engine::Routine InputSetup::WaitForInput(ControlledParam controlledParam, ControlUI* controlUI,
                                         engine::Text* inputText) {
    const engine::Ref<ControlUI> row = controlUI;
    const engine::Ref<engine::Text> label = inputText;
    axisIndex = 0;
    if (row) row->isWaitingForInput = true;
    for (InputData& c : controllerInputs) {
        // The present reading becomes the rest position. An axis already held over when detection
        // starts therefore counts only once it moves away from there, and a trigger that rests at
        // -1 is not taken for a press.
        c.initValue = BindingReader::RawAxis(c);
        c.type = InputType::Unknow;
        c.keyCode = 0;
    }
    SetLabel(label.get(), kWaitingText);
    checkingStage = 0;
    while (checkingStage == 0) {
        co_await engine::WaitForEndOfFrame();
        ScanForInput(controlledParam, label.get());
    }
    co_await engine::WaitForEndOfFrame();
    InputData& candidate = controllerInputs[static_cast<size_t>(axisIndex)];
    // The peak is measured from 0; FollowInput raises or lowers it in the direction of the first
    // movement.
    candidate.maxValue = 0.0f;
    while (true) {
        FollowInput(candidate);
        if (checkingStage != 1) break;
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForEndOfFrame();
    // The distance from rest to peak tells the axis kinds apart: a trigger going from -1 to 1
    // travels 2, a stick pushed from 0 to 1 travels 1. Keys and buttons already have their type
    // and skip this.
    if (!BindingReader::IsDigital(candidate.type)) {
        candidate.type = std::fabs(candidate.initValue - candidate.maxValue) > kFullAxisTravel
                             ? InputType::FullAxis
                             : InputType::HalfAxis;
    }
    checkingStage = 3;
    co_await engine::WaitForEndOfFrame();
    Finish(controlledParam, row.get(), candidate);
}

// Makes one pass over the candidates per frame and leaves checkingStage at 0 when nothing has
// changed. Buttons are asked by name first; the rest are compared with the rest value noted at the
// start.
void InputSetup::ScanForInput(ControlledParam param, engine::Text* label) {
    bool found = false;
    for (size_t i = 0; i < controllerInputs.size(); ++i) {
        InputData& c = controllerInputs[i];
        bool hit = false;
        if (c.name && Input::GetButton(*c.name)) {
            c.type = InputType::Button;
            c.initValue = 0.0f;
            c.maxValue = 1.0f;
            c.axisSign = AxisSign::Positive;
            hit = true;
        } else {
            c.value = BindingReader::RawAxis(c);
            if (std::fabs(c.initValue - c.value) > kMoveThreshold) {
                // Rest minus reading is positive when the axis went down: from 0 to -1 it is 1, so
                // the sign is Negative.
                c.axisSign = c.initValue - c.value > 0.0f ? AxisSign::Negative : AxisSign::Positive;
                hit = true;
            }
        }
        if (!hit) continue;
        // Every candidate is looked at: of several in one frame, the last one wins.
        axisIndex = static_cast<int>(i);
        c.controlledParam = param;
        c.labelName = c.name.value_or("");
        SetLabel(label, c.labelName);
        checkingStage = 1;
        found = true;
    }
    // The keyboard is tried only when no controller input was found. Frames with a mouse button
    // down are passed over, so the click that pressed the binding is not recorded as the key.
    if (found || !Input::anyKey() || AnyMouseButton()) return;
    InputData& key = controllerInputs[0];
    axisIndex = 0;
    key.keyCode = FetchKey();
    key.type = InputType::Key;
    key.initValue = 0.0f;
    key.maxValue = 1.0f;
    key.axisSign = AxisSign::Positive;
    key.controlledParam = param;
    key.labelName = std::string(engine::KeyCodeName(static_cast<engine::KeyCode>(key.keyCode)));
    SetLabel(label, key.labelName);
    checkingStage = 1;
}

// Only an axis is still Unknow here and gets read again. A key or button is judged by the value it
// already holds, so this does not wait for its release.
void InputSetup::FollowInput(InputData& candidate) {
    if (candidate.type == InputType::Unknow) {
        candidate.value = BindingReader::RawAxis(candidate);
        if (candidate.axisSign == AxisSign::Positive && candidate.value > candidate.maxValue)
            candidate.maxValue = candidate.value;
        if (candidate.axisSign == AxisSign::Negative && candidate.value < candidate.maxValue)
            candidate.maxValue = candidate.value;
    }
    if (std::fabs(candidate.initValue - candidate.value) < kRestThreshold) checkingStage = 2;
}

// The slot is checked against the row's bindings before writing, and SetNewData follows once the
// binding is complete. If the row has gone, the detection is dropped.
void InputSetup::Finish(ControlledParam param, ControlUI* row, InputData& candidate) {
    if (row) {
        row->isWaitingForInput = false;
        const size_t slot = SlotOf(param);
        if (slot < row->inputsData.size()) {
            InputData& b = row->inputsData[slot];
            CopyDeviceBinding(candidate, b);
            b.controlledParam = param;
            row->SetNewData();
        }
    }
    candidate.value = 0.0f;
}

// Clearing the list keeps a second call from releasing the same handles twice.
void InputSetup::ReleaseAssets() {
    for (const auto& handle : loadHandles) {
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    }
    loadHandles.clear();
}

// The preferences are saved before the scene change is requested.
void InputSetup::Save(const std::string& sceneToLoad) {
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene(sceneToLoad);
}

// Clears only the bindings and writes the rest of the controls record back as it was. The rows on
// screen are not touched here.
void InputSetup::ResetPP() {
    ControlsSettings stored;
    Settings* held = Settings::Existing();
    // Live settings take precedence over the stored copy: were only the copy cleared, a later save
    // of the live record would bring the bindings back.
    ControlsSettings& record = held ? held->controls : stored;
    if (!held) {
        if (!engine::PlayerPrefs::HasKey(ControlsSettings::kKey)) return;
        if (!SettingsStorage::Read(kTag, ControlsSettings::kKey, stored)) {
            // Unreadable: nothing in it can be kept apart from the bindings, so it stays untouched.
            return;
        }
    }
    record.mapping.inputData.clear();
    record.Save();
    engine::Log::Infof("{} The stored control bindings were deleted.", kTag);
}

// Expects no other live InputSetup, since Awake would destroy the new panel.
InputSetup* InputSetup::CreateScreen(engine::Transform* parent) {
    using engine::DefaultControls;
    using engine::RectTransform;
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* panel = DefaultControls::CreatePanel(parent, style);
    panel->SetName("InputSetup");
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 640});

    engine::Text* title = DefaultControls::CreateText(panel->transform(), "Controls", style, 34);
    title->SetFontStyle(engine::FontStyle::Bold);
    title->rectTransform()->SetRect({0, 1}, {1, 1}, {32, -44}, {-64, 48});
    title->rectTransform()->SetPivot({0, 0.5f});
    engine::Text* hint = DefaultControls::CreateText(
        panel->transform(),
        "Press a binding, then press the key or button, or move the stick or pedal all the way.", style, 18,
        &style.textMuted);
    hint->rectTransform()->SetRect({0, 1}, {1, 1}, {32, -84}, {-64, 28});
    hint->rectTransform()->SetPivot({0, 0.5f});

    engine::ScrollRect* scroll = DefaultControls::CreateScrollView(panel->transform(), style);
    auto* srt = static_cast<RectTransform*>(scroll->transform());
    // Stretched over the 900 by 640 panel, this gives a view of 852 by 452, leaving 112 above for
    // the title and hint and 76 below for the button.
    srt->SetRect({0, 0}, {1, 1}, {0, -18}, {-48, -188});

    engine::Button* reset = DefaultControls::CreateButton(
        panel->transform(), PlayerMessages::TranslateOr("reset_bindings", "Reset bindings"),
        engine::ButtonLook::Phantom, style);
    static_cast<RectTransform*>(reset->transform())->SetRect({1, 0}, {1, 0}, {-130, 34}, {220, 44});

    // Added after the scroll view because Awake searches the panel's children for "Content" to put
    // the rows in.
    auto* screen = panel->AddComponent<InputSetup>();
    // The click handler keeps a Ref instead of the raw pointer, so a click after the screen is
    // destroyed does nothing.
    const engine::Ref<InputSetup> ref = screen;
    reset->onClick += [ref] {
        if (InputSetup* s = ref.get()) s->ResetPP();
    };
    return screen;
}

}  // namespace game
