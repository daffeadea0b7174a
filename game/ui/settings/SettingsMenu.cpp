/*
 * Builds the settings frame and moves between its list of sections and their panels. The list and
 * the panels share the window's body, and the active flags of these objects are the only record of
 * where the player is. Opening a section shows its panel and hides the list; Back reads the flags
 * to choose between returning to the list and leaving. The component sits on the canvas, outside
 * the window root that is hidden, so closing the settings does not switch the component itself
 * off.
 */
#include "game/ui/settings/SettingsMenu.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/settings/SettingsMenuAudio.h"
#include "game/ui/settings/SettingsMenuControls.h"
#include "game/ui/settings/SettingsMenuDev.h"
#include "game/ui/settings/SettingsMenuGameplay.h"
#include "game/ui/settings/SettingsMenuGraphics.h"

namespace game {

namespace {

// Above the HUD and its pause screen, under the message box that confirms an apply.
constexpr int kSortingOrder = 800;

engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

}  // namespace

// Builds a new frame without looking for an existing one; Show makes that check. The window root
// must be stored before anything opens or closes, as IsOpen and the open and close methods work
// through it.
SettingsMenu* SettingsMenu::Create() {
    engine::Canvas* canvas = UICanvas::Create("SettingsMenuCanvas", kSortingOrder);
    SettingsLayout::Window window = SettingsLayout::BuildWindow(canvas->transform(), "settings", "Settings");
    auto* menu = canvas->gameObject()->AddComponent<SettingsMenu>();
    menu->canvas_ = canvas->gameObject();
    menu->contenedorPanelesSettings = window.root;

    const engine::Ref<SettingsMenu> self = menu;
    // Turns a method into a click handler. The inner lambda copies the reference and the method
    // pointer because it outlives this function, and it tests the reference at each click, so it
    // does nothing once that is empty.
    const auto call = [self](void (SettingsMenu::*action)()) {
        return [self, action] {
            if (SettingsMenu* s = self.get()) (s->*action)();
        };
    };
    engine::Button* back = SettingsLayout::TitleButton(window.titleBar, "back", "Back");
    back->gameObject()->SetName("ButtonBack");
    back->onClick += call(&SettingsMenu::Back);

    // The list of sections: one large button each, in a column in the middle of the window.
    engine::GameObject* list = UICanvas::Node("PanelSettingsMainMenu", window.body);
    // Tall enough for the five sections: 5 * 88 + 4 * 14 = 496 of 520 units. A sixth of the same
    // height would need 598 and not fit.
    RT(list)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 520});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(14);
    column->SetChildForceExpandHeight(false);
    menu->panelSettingsMainMenu = list;

    menu->panels = SettingsPanelSet::Create(window.body);
    menu->panelAudio = menu->panels.audio->gameObject();
    menu->panelGameplay = menu->panels.gameplay->gameObject();
    menu->panelGraphics = menu->panels.graphics->gameObject();
    menu->panelControls = menu->panels.controls->gameObject();
    // The developer panel may be absent. panelDev then stays empty, its section is left out below,
    // and OpenDev does nothing.
    if (menu->panels.dev) menu->panelDev = menu->panels.dev->gameObject();

    struct Section {
        const char* id;
        const char* english;
        const char* subtitleId;
        const char* subtitle;
        void (SettingsMenu::*open)();
        bool shown;
    };
    // The order here is the order of the buttons from top to bottom. A new section needs its row
    // here, a panel in the set and an open method.
    const Section sections[] = {
        {"gameplay", "Gameplay", "settings_gameplay_info", "Language, distance unit and traffic",
         &SettingsMenu::OpenGameplay, true},
        {"graphics", "Graphics", "settings_graphics_info",
         "Quality presets, render scale, shadows and lights", &SettingsMenu::OpenGraphics, true},
        {"controls", "Controls", "settings_controls_info",
         "Steering, gearbox and the bindings of every control", &SettingsMenu::OpenControls, true},
        {"audio", "Audio", "settings_audio_info", "Volumes", &SettingsMenu::OpenAudio, true},
        {"developer", "Developer", "settings_developer_info", "Tools of the development build",
         &SettingsMenu::OpenDev, static_cast<bool>(menu->panels.dev)},
    };
    for (const Section& s : sections) {
        if (!s.shown) continue;
        engine::Button* button =
            SettingsLayout::SectionButton(list->transform(), s.id, s.english, s.subtitleId, s.subtitle);
        auto* element = button->gameObject()->GetComponent<engine::LayoutElement>();
        element->SetPreferredHeight(88);
        element->SetMinHeight(88);
        button->onClick += call(s.open);
    }
    canvas->gameObject()->SetActive(true);
    // Only the window root is hidden; the canvas stays active, so OpenSettingsMainMenu can show
    // the frame by switching the root alone.
    window.root->SetActive(false);
    return menu;
}

// Also resets a frame that is already open: whichever section was showing, the player lands on the
// list.
SettingsMenu* SettingsMenu::Show() {
    SettingsMenu* menu = Existing();
    if (!menu) menu = Create();
    menu->OpenSettingsMainMenu();
    return menu;
}

engine::Button* SettingsMenu::AddOpenButton(engine::Transform* parent) {
    engine::Button* button = engine::DefaultControls::CreateButton(parent, UIText("settings", "Settings"),
                                                                   engine::ButtonLook::Secondary);
    button->gameObject()->SetName("ButtonSettings");
    SettingsLayout::FollowLanguage(button->GetComponentInChildren<engine::Text>(true), "settings");
    UICanvas::Place(button->gameObject(), {0.5f, 0.5f}, {0, -120}, {240, 62});
    // The handler captures no frame and goes through Show at each click, so the button can be made
    // before the frame exists.
    button->onClick += [] { SettingsMenu::Show(); };
    return button;
}

// Create puts this component on the canvas object itself, and then there is nothing more to
// destroy. The canvas is removed separately only if the component lives on another object.
void SettingsMenu::OnDestroy() {
    if (engine::GameObject* canvas = canvas_.get(); canvas && canvas != gameObject())
        engine::Object::Destroy(canvas);
}

// Looks at the root's own flag, which is set both for the list and for a section; a switched-off
// parent does not count.
bool SettingsMenu::IsOpen() const {
    return contenedorPanelesSettings && contenedorPanelesSettings->activeSelf();
}

void SettingsMenu::OpenSettingsMainMenu() {
    if (contenedorPanelesSettings) contenedorPanelesSettings->SetActive(true);
    if (panelSettingsMainMenu) panelSettingsMainMenu->SetActive(true);
    panels.HideAll();
}

// An empty panel leaves the list in place, so the player is not left with a blank window. Other
// panels are not hidden here: a section is expected to be opened from the list, where they are
// already hidden.
void SettingsMenu::OpenPanel(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return;
    panel->SetActive(true);
    CloseSettingsMainMenu();
}

// Hides the panel without bringing the list back; Back or OpenSettingsMainMenu does that.
void SettingsMenu::ClosePanel(const engine::Ref<engine::GameObject>& panel) {
    panels.Hide(panel.get());
}

void SettingsMenu::CloseSettingsMainMenu() {
    if (panelSettingsMainMenu) panelSettingsMainMenu->SetActive(false);
}

// Leaves the settings altogether. The panels are hidden along with the root, so none is still
// active when the frame is next shown.
void SettingsMenu::BackToMainMenu() {
    panels.HideAll();
    if (contenedorPanelesSettings) contenedorPanelesSettings->SetActive(false);
}

void SettingsMenu::Back() {
    bool inSection = false;
    // The flags must be read before anything is hidden, as they tell a section from the list. With
    // graphics open, the first Back finds its panel active and shows the list; a second finds none
    // and closes the frame.
    for (engine::GameObject* panel : panels.Objects()) inSection = inSection || panel->activeSelf();
    if (!inSection) {
        BackToMainMenu();
        return;
    }
    panels.HideAll();
    OpenSettingsMainMenu();
}

}  // namespace game
