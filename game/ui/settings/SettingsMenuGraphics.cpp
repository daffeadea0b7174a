/*
 * Moves the graphics record into the controls and back. Create builds the rows and binds their
 * events, while BuildMenus supplies the menu entries later. At each showing the record is
 * reloaded, PopulateUI copies it into the controls without raising events, and the menus are
 * refilled. A change by the player then reveals the apply button and any rows that depend on it;
 * the render scale alone also goes straight to the engine. wantedDPIFactorDropdown is the entry
 * OnButtonClose returns to, so loading, presets and apply each have to update it.
 */
#include "game/ui/settings/SettingsMenuGraphics.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Rounding.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStyle.h"
#include "game/core/Settings.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/settings/SettingsLayout.h"

namespace game {

namespace {

constexpr const char* kTag = "[SettingsMenuGraphics] ";
constexpr float kResolutionTextDelay = 0.2f;  // s: the screen size may follow a new render scale

// Particle limits every apply stores: the screen has no particle controls.
constexpr int kExhaustParticles = 20;
constexpr int kEngineFailParticles = 20;
constexpr int kBrakeFailParticles = 20;
constexpr int kRainParticles = 120;
constexpr int kRainWindshieldParticles = 20;
constexpr int kMaxFlickerDistance = 900;  // m

int Rounded(const engine::Ref<engine::Slider>& slider) {
    return slider ? static_cast<int>(engine::RoundHalfEvenToInt(slider->value())) : 0;
}

// The record stores this position for its menus, not the caption. A missing menu counts as entry
// 0.
int Index(const engine::Ref<engine::Dropdown>& menu) {
    return menu ? menu->value() : 0;
}

bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// Sets the toggle silently: with an event, filling the screen from the record would run the same
// handlers as a tap by the player.
void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// Sets the slider silently, so its change handler does not write the label; that is done here
// instead. The text is read back from the slider, so it shows what the slider really holds and not
// the number passed in.
void SetSlider(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label,
               float value) {
    if (slider) slider->SetValueWithoutNotify(value);
    if (label && slider)
        label->SetText(std::to_string(static_cast<int>(engine::RoundHalfEvenToInt(slider->value()))));
}

void ShowRow(const engine::Ref<engine::GameObject>& row, bool shown) {
    if (row) row->SetActive(shown);
}

// Builds the captions of a menu. An entry with an id is looked up in the player's language, with
// the English text passed along; a null id marks text that needs no translation, such as "30" or
// "2x".
std::vector<std::string> Texts(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::vector<std::string> out;
    for (auto [id, english] : entries) out.push_back(id ? UIText(id, english) : std::string(english));
    return out;
}

// May be null, so callers have to manage without it, as OnButtonApply does.
const GameOptions* Tuning() {
    return ResourcesManager::Options();
}

}  // namespace

// Turns the engine's sample count into a position in the antialiasing menu. The tests run from the
// top, so the first match is the highest step reached: 4 fails the first, passes the second and
// gives entry 2, "4x", while 0 and 1 both end at "Disabled".
int SettingsMenuGraphics::AntialiasingEntryOf(int samples) {
    if (samples > 7) return 3;
    if (samples > 3) return 2;
    if (samples > 1) return 1;
    return 0;
}

// Builds the panel, its rows and their handlers. The menus are not filled here: SetUp does that at
// the first start, before the record is shown.
SettingsMenuGraphics* SettingsMenuGraphics::Create(engine::Transform* parent) {
    using L = SettingsLayout;
    L::Panel p = L::BuildPanel(parent, "PanelGraphics");
    auto* g = p.root->AddComponent<SettingsMenuGraphics>();
    g->btnApplyGO = p.apply->gameObject();
    // The handlers hold this reference, not the raw pointer, and test it at every call, so an
    // event that arrives after the screen is gone does nothing.
    const engine::Ref<SettingsMenuGraphics> self = g;
    const auto call = [self](void (SettingsMenuGraphics::*action)()) {
        return [self, action] {
            if (SettingsMenuGraphics* s = self.get()) (s->*action)();
        };
    };
    // Shared by the controls that need nothing beyond the apply button. The small lambdas around
    // it below drop the int or bool that the event passes.
    const auto change = [self] {
        if (SettingsMenuGraphics* s = self.get()) s->RefreshApplyButton();
    };

    L::Heading(p.rows, "quality_presets", "Quality Presets");
    engine::Transform* presets = L::ButtonGrid(p.rows, 2);
    const std::pair<const char*, void (SettingsMenuGraphics::*)()> presetButtons[] = {
        {"very_low", &SettingsMenuGraphics::OnButtonVeryLow},
        {"low", &SettingsMenuGraphics::OnButtonLow},
        {"medium", &SettingsMenuGraphics::OnButtonMedium},
        {"high", &SettingsMenuGraphics::OnButtonHigh},
        {"very_high", &SettingsMenuGraphics::OnButtonVeryHigh},
        {"extreme", &SettingsMenuGraphics::OnButtonExtreme},
    };
    // Runs parallel to presetButtons: i steps once per button, so both lists need the same order
    // and length.
    const char* presetEnglish[] = {"Very Low", "Low", "Medium", "High", "Very High", "Extreme"};
    int i = 0;
    for (auto [id, action] : presetButtons) {
        engine::Button* b = L::GridButton(presets, UIText(id, presetEnglish[i++]));
        b->gameObject()->SetName(std::string("Preset_") + id);
        b->onClick += call(action);
    }

    L::Heading(p.rows, "screen", "Screen");
    engine::GameObject* resolutionRow = nullptr;
    g->resolutionDPIDropdown = L::DropdownRow(p.rows, "resolution_dpi", "Render Scale", &resolutionRow);
    // Acts on every choice without waiting for apply, so the player can judge the scale on the
    // open screen.
    g->resolutionDPIDropdown->onValueChanged += [self](int) {
        if (SettingsMenuGraphics* s = self.get()) s->ChangeResolution();
    };
    // The screen's size under the row's caption.
    if (engine::Transform* caption = resolutionRow->transform()->Find("Caption")) {
        // The caption keeps the top 58 percent of the row and the size line gets the bottom 45.
        // With a centred pivot, half the width change less the shift leaves 9 + 9 = 18 free on the
        // left, and the text ends kControlWidth + 30 before the right edge, clear of the menu.
        static_cast<engine::RectTransform*>(caption)->SetRect(
            {0, 0.42f}, {1, 1}, {-(L::kControlWidth + 30) * 0.5f + 9, 0}, {-L::kControlWidth - 48, 0});
    }
    engine::Text* size =
        UICanvas::Label(resolutionRow->transform(), "", 15, engine::UIStyle::Default().textMuted);
    size->gameObject()->SetName("ScreenSize");
    size->SetAlignment(engine::TextAnchor::MiddleLeft);
    static_cast<engine::RectTransform*>(size->transform())
        ->SetRect({0, 0}, {1, 0.45f}, {-(L::kControlWidth + 30) * 0.5f + 9, 4}, {-L::kControlWidth - 48, 0});
    g->resolutionDPIText = size;
    g->textureQualityDropdown = L::DropdownRow(p.rows, "texture_quality", "Texture Quality");
    g->targetFPSDropdown = L::DropdownRow(p.rows, "targetFPS", "Target FPS");
    g->vsyncDropdown = L::DropdownRow(p.rows, "vsync", "VSync");
    g->antialiasingDropDown = L::DropdownRow(p.rows, "antialiasing", "Antialiasing");
    g->reflections = L::ToggleRow(p.rows, "reflections", "Reflections");
    // SliderRow hands back its number label through this pointer, which the later sliders reuse,
    // as they do row further down. Copy each result into the screen's field before the next call
    // overwrites it.
    engine::Text* value = nullptr;
    g->viewDistanceSlider = L::SliderRow(p.rows, "view_distance", "View Distance", 50, 1000, &value);
    g->viewDistanceValueText = value;
    g->viewDistanceSlider->onValueChanged += [self](float v) {
        if (SettingsMenuGraphics* s = self.get()) s->OnViewDistanceChanged(v);
    };

    L::Heading(p.rows, "vegetation", "Vegetation");
    g->treesAmountDropdown = L::DropdownRow(p.rows, "trees_amount", "Trees Amount");
    g->grass = L::ToggleRow(p.rows, "grass", "Grass");

    L::Heading(p.rows, "shadows", "Shadows");
    g->shadowModeDropdown = L::DropdownRow(p.rows, "mode", "Mode");
    g->shadowModeDropdown->onValueChanged += [self](int) {
        if (SettingsMenuGraphics* s = self.get()) s->OnShadowsModeChanged();
    };
    engine::GameObject* row = nullptr;
    g->shadowResolutionDropdown = L::DropdownRow(p.rows, "resolution", "Resolution", &row);
    g->shadowResolutionGO = row;
    g->shadowDistanceSlider =
        L::SliderRow(p.rows, "shadow_distance", "Shadow Distance", 0, 200, &value, &row);
    g->shadowDistanceValueText = value;
    g->shadowDistanceGO = row;
    g->shadowDistanceSlider->onValueChanged += [self](float v) {
        if (SettingsMenuGraphics* s = self.get()) s->OnShadowDistanceChanged(v);
    };

    L::Heading(p.rows, "lights", "Lights");
    // The last element points at the screen's own field, so one loop can create the row, store its
    // toggle and bind it.
    const std::tuple<const char*, const char*, engine::Ref<engine::Toggle>*> lamps[] = {
        {"light_truck_reglamentary", "Truck Position Lights", &g->useRealtimeReglamentaryLights},
        {"light_truck_turn", "Truck Turn Signals", &g->useRealtimeTurnLights},
        {"light_truck_fog", "Truck Fog Lights", &g->useRealtimeFogFrontLights},
        {"light_truck_fog_rear", "Truck Rear Fog Lights", &g->useRealtimeFogRearLights},
        {"light_truck_plate", "Truck Plate Light", &g->useRealtimePlateLights},
        {"light_truck_reverse", "Truck Reverse Lights", &g->useRealtimeReverseLights},
        {"light_truck_brake", "Truck Brake Lights", &g->useRealtimeBrakeLights},
        {"light_world_streets", "Street Lights", &g->useRealtimeStreetLights},
        {"light_ai_vehicles", "Traffic Lights of Vehicles", &g->useRealtimeAIVehiclesLights},
    };
    for (auto [id, english, toggle] : lamps) {
        *toggle = L::ToggleRow(p.rows, id, english);
        (*toggle)->onValueChanged += [change](bool) { change(); };
    }

    L::Heading(p.rows, "mirrors", "Mirrors");
    g->useRealtimeMirrors = L::ToggleRow(p.rows, "realtime", "Realtime");
    g->useRealtimeMirrors->onValueChanged += [self](bool) {
        if (SettingsMenuGraphics* s = self.get()) s->OnMirrorChangeMode();
    };
    g->mirrorDistanceSlider = L::SliderRow(p.rows, "view_distance", "View Distance", 5, 100, &value, &row);
    g->mirrorDistanceValueText = value;
    g->mirrorsDistanceGO = row;
    g->mirrorDistanceSlider->onValueChanged += [self](float v) {
        if (SettingsMenuGraphics* s = self.get()) s->OnMirrorDistanceChanged(v);
    };

    // The menus without a handler so far. Render scale and shadow mode are left out because their
    // own handlers already reveal the apply button.
    for (engine::Dropdown* menu :
         {g->textureQualityDropdown.get(), g->targetFPSDropdown.get(), g->vsyncDropdown.get(),
          g->antialiasingDropDown.get(), g->treesAmountDropdown.get(), g->shadowResolutionDropdown.get()}) {
        menu->onValueChanged += [change](int) { change(); };
    }
    for (engine::Toggle* toggle : {g->reflections.get(), g->grass.get()})
        toggle->onValueChanged += [change](bool) { change(); };
    p.apply->onClick += call(&SettingsMenuGraphics::OnButtonApply);
    p.root->SetActive(false);
    return g;
}

// LoadCustom goes first because BuildMenus selects from the reloaded record. Refilling at each
// showing looks the captions up again, which picks up a language changed in the meantime.
void SettingsMenuGraphics::Showing() {
    LoadCustom();
    BuildMenus();
}

// Refills each menu and passes the entry to select. Positions are what the record stores, so
// inserting or reordering entries changes the meaning of settings already saved. Texture quality,
// sync and antialiasing take their selection from the engine's present state, the others from the
// record.
void SettingsMenuGraphics::BuildMenus() {
    using L = SettingsLayout;
    const GraphicSettings& record = Holder().graphics;
    // Runs from best to least: entry 0 is "Extreme" and entry 5 "Very Low". ChangeResolution uses
    // the entry as an index into kRenderScales, so the two orders have to stay in step.
    L::FillMenu(resolutionDPIDropdown.get(),
                Texts({{"extreme", "Extreme"},
                       {"very_high", "Very High"},
                       {"high", "High"},
                       {"medium", "Medium"},
                       {"low", "Low"},
                       {"very_low", "Very Low"}}),
                record.resolutionDPI);
    // The position is also the mipmap limit, which is why the best comes first: limit 0 selects
    // "Very High" and limit 3 "Low".
    L::FillMenu(textureQualityDropdown.get(),
                Texts({{"very_high", "Very High"}, {"high", "High"}, {"medium", "Medium"}, {"low", "Low"}}),
                engine::QualitySettings::globalTextureMipmapLimit());
    // fpsLimiter holds the position, not a frame rate: 3 selects "50".
    L::FillMenu(targetFPSDropdown.get(),
                Texts({{"device_default", "Device Default"},
                       {nullptr, "30"},
                       {nullptr, "40"},
                       {nullptr, "50"},
                       {nullptr, "60"}}),
                record.fpsLimiter);
    // Position and sync count are the same number here, so the count needs no conversion: 0 is
    // "Don't Sync" and 2 is "2".
    L::FillMenu(
        vsyncDropdown.get(),
        Texts({{"dont_sync", "Don't Sync"}, {nullptr, "1"}, {nullptr, "2"}, {nullptr, "3"}, {nullptr, "4"}}),
        engine::QualitySettings::vSyncCount());
    L::FillMenu(antialiasingDropDown.get(),
                Texts({{"disabled", "Disabled"}, {nullptr, "2x"}, {nullptr, "4x"}, {nullptr, "8x"}}),
                AntialiasingEntryOf(engine::QualitySettings::antiAliasing()));
    L::FillMenu(treesAmountDropdown.get(),
                Texts({{"none", "None"}, {"low", "Low"}, {"medium", "Medium"}, {"max", "Max"}}),
                record.treesAmount);
    // The order has to follow the values of ShadowMode, since apply casts the position to that
    // type and ShowShadowRows compares it with ShadowMode::Realtime.
    L::FillMenu(shadowModeDropdown.get(),
                Texts({{"disabled", "Disabled"}, {"realtime", "Realtime"}, {"fake_shadows", "Fake"}}),
                static_cast<int>(record.shadowMode));
    L::FillMenu(shadowResolutionDropdown.get(),
                Texts({{"low", "Low"}, {"medium", "Medium"}, {"high", "High"}, {"very_high", "Very High"}}),
                static_cast<int>(record.shadowResolution));
}

// Drops whatever the controls held, takes the stored record afresh and notes the render scale to
// go back to. Runs at each showing.
void SettingsMenuGraphics::LoadCustom() {
    engine::Log::Info(std::string(kTag) + "Load.");
    Settings& holder = Holder();
    holder.graphics.Load();
    PopulateUI();
    wantedDPIFactor = engine::QualitySettings::renderScale();
    // Read from the menu after PopulateUI has set it, so this is the clamped entry: with a table
    // of six scales, a stored 9 would be remembered as 5.
    wantedDPIFactorDropdown = Index(resolutionDPIDropdown);
    engine::Log::Infof("{}Render scale {} (entry {}) when shown.", kTag, wantedDPIFactor,
                       wantedDPIFactorDropdown);
    holder.graphics.Save();
    holder.gameplay.Save();
}

// Copies the record into the controls for LoadCustom and UsePreset, leaving the record itself as
// it is. The apply button is hidden near the end because controls and record then agree.
void SettingsMenuGraphics::PopulateUI() {
    const GraphicSettings& r = Holder().graphics;
    const int last = static_cast<int>(GraphicSettings::kRenderScales.size()) - 1;
    if (resolutionDPIDropdown) {
        // The clamp keeps the selection inside the scale table even when the stored entry lies
        // outside it.
        resolutionDPIDropdown->SetValueWithoutNotify(std::clamp(r.resolutionDPI, 0, last));
        resolutionDPIDropdown->RefreshShownValue();
    }
    RefreshResolutionText();
    const auto select = [](const engine::Ref<engine::Dropdown>& menu, int value) {
        if (!menu) return;
        menu->SetValueWithoutNotify(value);
        menu->RefreshShownValue();
    };
    select(textureQualityDropdown, r.textureQuality);
    SetToggle(reflections, r.reflections);
    select(vsyncDropdown, r.vsync);
    select(targetFPSDropdown, r.fpsLimiter);
    select(antialiasingDropDown, r.antialiasing);
    SetSlider(viewDistanceSlider, viewDistanceValueText, static_cast<float>(r.maxViewDistance));
    select(treesAmountDropdown, r.treesAmount);
    SetToggle(grass, r.grass);
    select(shadowModeDropdown, static_cast<int>(r.shadowMode));
    // Reads the menu and not the record, so it has to follow the selection of the mode just above.
    // ShowMirrorRow depends on its toggle in the same way.
    ShowShadowRows();
    select(shadowResolutionDropdown, static_cast<int>(r.shadowResolution));
    SetSlider(shadowDistanceSlider, shadowDistanceValueText, static_cast<float>(r.shadowDistance));
    SetToggle(useRealtimeReglamentaryLights, r.useRealtimeReglamentaryLights);
    SetToggle(useRealtimeTurnLights, r.useRealtimeTurnLights);
    SetToggle(useRealtimeFogFrontLights, r.useRealtimeFogFrontLights);
    SetToggle(useRealtimeFogRearLights, r.useRealtimeFogRearLights);
    SetToggle(useRealtimePlateLights, r.useRealtimePlateLights);
    SetToggle(useRealtimeReverseLights, r.useRealtimeReverseLights);
    SetToggle(useRealtimeBrakeLights, r.useRealtimeBrakeLights);
    SetToggle(useRealtimeStreetLights, r.useRealtimeStreetLights);
    SetToggle(useRealtimeAIVehiclesLights, r.useRealtimeAIVehicleLights);
    SetToggle(useRealtimeMirrors, r.useRealtimeMirrors);
    ShowMirrorRow();
    if (mirrorDistanceSlider)
        mirrorDistanceSlider->SetValueWithoutNotify(static_cast<float>(r.mirrorsMaxViewDistance));
    if (mirrorDistanceValueText) mirrorDistanceValueText->SetText(std::to_string(r.mirrorsMaxViewDistance));
    HideApplyButton();
    StartCoroutine(RefreshResolutionTextLater());
}

// Resolution and distance are offered in realtime mode alone. Hiding a row does not reset its
// control, and apply stores the value all the same, so it is there again when the player returns
// to realtime.
void SettingsMenuGraphics::ShowShadowRows() {
    const bool realtime = Index(shadowModeDropdown) == static_cast<int>(ShadowMode::Realtime);
    ShowRow(shadowResolutionGO, realtime);
    ShowRow(shadowDistanceGO, realtime);
}

void SettingsMenuGraphics::ShowMirrorRow() {
    ShowRow(mirrorsDistanceGO, IsOn(useRealtimeMirrors));
}

void SettingsMenuGraphics::RefreshResolutionText() {
    if (resolutionDPIText)
        resolutionDPIText->SetText(std::to_string(engine::Screen::width()) + " x " +
                                   std::to_string(engine::Screen::height()));
}

// Suspends for the delay and then reads the screen size anew. Several runs may be waiting at once
// after quick changes; each writes the size in force when it wakes.
engine::Routine SettingsMenuGraphics::RefreshResolutionTextLater() {
    co_await engine::WaitForSecondsRealtime(kResolutionTextDelay);
    RefreshResolutionText();
}

// Puts the chosen scale into the engine as a preview and leaves the record alone, which is what
// lets OnButtonClose undo it. The entry comes from the menu, so code calling this has to set the
// menu first.
void SettingsMenuGraphics::ChangeResolution() {
    const int entry = Index(resolutionDPIDropdown);
    engine::Log::Infof("{}Render scale entry {}.", kTag, entry);
    // The same table the saved record applies, so the preview is what the player gets.
    const auto& scales = GraphicSettings::kRenderScales;
    // An entry outside the table leaves the present scale in force.
    if (entry >= 0 && entry < static_cast<int>(scales.size())) {
        engine::QualitySettings::SetRenderScale(scales[static_cast<size_t>(entry)]);
        engine::Log::Infof("{}Render scale {} in force.", kTag, engine::QualitySettings::renderScale());
    }
    RefreshApplyButton();
    // The delayed text needs an active screen to run on; the scale above is set either way.
    if (isActiveAndEnabled()) StartCoroutine(RefreshResolutionTextLater());
}

// Lets the record fill itself with a preset, brings the controls into line and saves. The six
// buttons below differ just in the member function they pass.
void SettingsMenuGraphics::UsePreset(void (GraphicSettings::*preset)()) {
    Settings& holder = Holder();
    (holder.graphics.*preset)();
    // A preset is in force at once, render scale included: closing keeps it.
    wantedDPIFactorDropdown = holder.graphics.resolutionDPI;
    PopulateUI();
    // Has to come after PopulateUI, which hides the apply button.
    RefreshApplyButton();
    holder.graphics.Save();
    holder.gameplay.Save();
}

void SettingsMenuGraphics::OnButtonVeryLow() {
    UsePreset(&GraphicSettings::UseVeryLowSettings);
}
void SettingsMenuGraphics::OnButtonLow() {
    UsePreset(&GraphicSettings::UseLowSettings);
}
void SettingsMenuGraphics::OnButtonMedium() {
    UsePreset(&GraphicSettings::UseMediumSettings);
}
void SettingsMenuGraphics::OnButtonHigh() {
    UsePreset(&GraphicSettings::UseHighSettings);
}
void SettingsMenuGraphics::OnButtonVeryHigh() {
    UsePreset(&GraphicSettings::UseVeryHighSettings);
}
void SettingsMenuGraphics::OnButtonExtreme() {
    UsePreset(&GraphicSettings::UseExtremeSettings);
}

// Keeps the number beside the slider in step while it is dragged; the view distance itself waits
// for apply.
void SettingsMenuGraphics::OnViewDistanceChanged(float value) {
    if (viewDistanceValueText)
        viewDistanceValueText->SetText(std::to_string(static_cast<int>(engine::RoundHalfEvenToInt(value))));
    RefreshApplyButton();
}

void SettingsMenuGraphics::OnShadowDistanceChanged(float value) {
    if (shadowDistanceValueText)
        shadowDistanceValueText->SetText(std::to_string(static_cast<int>(engine::RoundHalfEvenToInt(value))));
    RefreshApplyButton();
}

void SettingsMenuGraphics::OnMirrorDistanceChanged(float value) {
    if (mirrorDistanceValueText)
        mirrorDistanceValueText->SetText(std::to_string(static_cast<int>(engine::RoundHalfEvenToInt(value))));
    RefreshApplyButton();
}

void SettingsMenuGraphics::OnShadowsModeChanged() {
    ShowShadowRows();
    RefreshApplyButton();
}

void SettingsMenuGraphics::OnMirrorChangeMode() {
    ShowMirrorRow();
    RefreshApplyButton();
}

// Gathers the controls into the record, adds the values that have no control here, then saves and
// tells the player. A missing control is stored as 0 or off.
void SettingsMenuGraphics::OnButtonApply() {
    engine::Log::Info(std::string(kTag) + "OnButtonApply");
    Settings& holder = Holder();
    GraphicSettings& r = holder.graphics;
    // From now on closing keeps this scale. Opened at entry 2 and previewed at 4, the screen falls
    // back to 2 when closed; once applied, the entry to return to is 4. The engine already has the
    // scale from ChangeResolution, so it is not set again here.
    wantedDPIFactorDropdown = Index(resolutionDPIDropdown);
    r.resolutionDPI = wantedDPIFactorDropdown;
    if (isActiveAndEnabled()) StartCoroutine(RefreshResolutionTextLater());
    r.textureQuality = Index(textureQualityDropdown);
    r.reflections = IsOn(reflections);
    r.vsync = Index(vsyncDropdown);
    r.fpsLimiter = Index(targetFPSDropdown);
    r.antialiasing = Index(antialiasingDropDown);
    r.maxViewDistance = Rounded(viewDistanceSlider);
    const GameOptions* tuning = Tuning();
    // The lower of the two distances wins: a tuning value of 600 gives 600, one of 1200 gives 900.
    // Without tuning the constant stands.
    r.autoReduceFlickrByDistance =
        tuning ? std::min(kMaxFlickerDistance, tuning->maxAutoReduceFlickDistance) : kMaxFlickerDistance;
    r.autoReduceFlickrByAction = true;
    r.treesAmount = Index(treesAmountDropdown);
    r.grass = IsOn(grass);
    r.shadowMode = static_cast<ShadowMode>(Index(shadowModeDropdown));
    r.shadowResolution = static_cast<engine::ShadowResolution>(Index(shadowResolutionDropdown));
    r.shadowDistance = Rounded(shadowDistanceSlider);
    r.useRealtimeReglamentaryLights = IsOn(useRealtimeReglamentaryLights);
    r.useRealtimeTurnLights = IsOn(useRealtimeTurnLights);
    r.useRealtimeFogFrontLights = IsOn(useRealtimeFogFrontLights);
    r.useRealtimeFogRearLights = IsOn(useRealtimeFogRearLights);
    r.useRealtimePlateLights = IsOn(useRealtimePlateLights);
    r.useRealtimeReverseLights = IsOn(useRealtimeReverseLights);
    r.useRealtimeBrakeLights = IsOn(useRealtimeBrakeLights);
    r.useRealtimeStreetLights = IsOn(useRealtimeStreetLights);
    r.useRealtimeAIVehicleLights = IsOn(useRealtimeAIVehiclesLights);
    // Each cap within what the tuning allows.
    const auto capped = [tuning](int value, int GameOptions::*cap) {
        return tuning ? std::clamp(value, 0, std::max(0, tuning->*cap)) : value;
    };
    r.exhaustMaxParticles =
        tuning ? std::min(kExhaustParticles, tuning->maxParticlesExhaust) : kExhaustParticles;
    r.engineFailMaxParticles = capped(kEngineFailParticles, &GameOptions::maxParticlesEngineFail);
    r.brakeFailMaxParticles = capped(kBrakeFailParticles, &GameOptions::maxParticlesBrakeFail);
    r.rainMaxParticles = capped(kRainParticles, &GameOptions::maxParticlesRain);
    r.rainWindshieldMaxParticles = capped(kRainWindshieldParticles, &GameOptions::maxParticlesRainWindshield);
    r.useRealtimeMirrors = IsOn(useRealtimeMirrors);
    r.mirrorsMaxViewDistance = Rounded(mirrorDistanceSlider);
    r.Save();
    HideApplyButton();
    TellSaved();
}

// Called by SettingsPanelSet::Hide as the screen is left. The other controls need no undoing:
// their changes reach the record through apply alone, so the save below stores the values it
// already had.
void SettingsMenuGraphics::OnButtonClose() {
    engine::Log::Infof("{}Back to render-scale entry {}.", kTag, wantedDPIFactorDropdown);
    Settings& holder = Holder();
    holder.graphics.resolutionDPI = wantedDPIFactorDropdown;
    if (resolutionDPIDropdown) {
        // Set silently, or the menu's handler would run ChangeResolution once more. It has to
        // happen before the call below, which takes its entry from this menu.
        resolutionDPIDropdown->SetValueWithoutNotify(wantedDPIFactorDropdown);
        resolutionDPIDropdown->RefreshShownValue();
    }
    // Also reveals the apply button; PopulateUI hides it again at the next showing.
    ChangeResolution();
    holder.graphics.Save();
}

}  // namespace game
