/*
 * Builds and runs the settings window: tabs on the left, one screen at a time beside them. Create
 * makes everything once and leaves the window hidden; Show reuses that hub and opens it. Each tab
 * leads to OpenPanel, which hides the other screens through the panel set, activates the chosen
 * one and recolours the tabs. shown_ remembers the choice and survives Close, so the window
 * reopens on the same screen. The component sits on the canvas and not on the window it switches
 * on and off.
 */
#include "game/ui/settings/UISettings.h"


#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/DevelopmentBuild.h"
#include "game/core/PlayerManager.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/settings/SettingsLayout.h"
#include "game/ui/settings/SettingsMenuAudio.h"
#include "game/ui/settings/SettingsMenuControls.h"
#include "game/ui/settings/SettingsMenuDev.h"
#include "game/ui/settings/SettingsMenuGameplay.h"
#include "game/ui/settings/SettingsMenuGraphics.h"

namespace game {

namespace {

// Over the menu's screens, under the message box.
constexpr int kSortingOrder = 800;
// Sets both the width of the tab column and the space the panel area leaves for it.
constexpr float kTabWidth = 230.0f;

engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

}  // namespace

UISettings* UISettings::Create() {
    engine::Canvas* canvas = UICanvas::Create("UISettingsCanvas", kSortingOrder);
    SettingsLayout::Window window = SettingsLayout::BuildWindow(canvas->transform(), "settings", "Settings");
    auto* hub = canvas->gameObject()->AddComponent<UISettings>();
    hub->window_ = window.root;
    const engine::Ref<UISettings> self = hub;
    // Wraps a member function as a click handler that does nothing once the hub is gone.
    const auto call = [self](void (UISettings::*action)()) {
        return [self, action] {
            if (UISettings* s = self.get()) (s->*action)();
        };
    };
    engine::Button* close = SettingsLayout::TitleButton(window.titleBar, "close", "Close");
    close->gameObject()->SetName("ButtonClose");
    close->onClick += call(&UISettings::Close);

    // The tabs down the left, the chosen screen beside them.
    engine::GameObject* tabs = UICanvas::Node("Tabs", window.body);
    // With the pivot in the top left corner, the position below places that corner: 24 in from the
    // left and 14 down.
    RT(tabs)->SetPivot({0, 1});
    RT(tabs)->SetRect({0, 1}, {0, 1}, {24, -14}, {kTabWidth, 560});
    auto* column = tabs->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetChildForceExpandHeight(false);
    engine::GameObject* area = UICanvas::Node("Panels", window.body);
    // Stretched over the body, less the tabs. The shift is 115 + 12 = 127 and the width shrinks by
    // 254, so with a centred pivot the left edge lands at 254, just where the tab column ends (24
    // + 230), and the right edge stays at the body's.
    RT(area)->SetRect({0, 0}, {1, 1}, {kTabWidth * 0.5f + 12, 0}, {-kTabWidth - 24, 0});

    hub->panels = SettingsPanelSet::Create(area->transform());
    hub->panelMain = hub->panels.audio->gameObject();
    hub->panelGameplay = hub->panels.gameplay->gameObject();
    hub->panelGraphics = hub->panels.graphics->gameObject();
    hub->panelControls = hub->panels.controls->gameObject();
    if (hub->panels.dev) hub->panelDevelopment = hub->panels.dev->gameObject();

    struct Tab {
        const char* id;
        const char* english;
        void (UISettings::*open)();
        engine::Ref<engine::GameObject> panel;
    };
    const Tab entries[] = {
        {"audio", "Audio", &UISettings::OpenMain, hub->panelMain},
        {"gameplay", "Gameplay", &UISettings::OpenGameplay, hub->panelGameplay},
        {"graphics", "Graphics", &UISettings::OpenGraphics, hub->panelGraphics},
        {"controls", "Controls", &UISettings::OpenControls, hub->panelControls},
        {"developer", "Developer", &UISettings::OpenDevelopment, hub->panelDevelopment},
    };
    for (const Tab& t : entries) {
        // The developer screen may not exist; it then gets no tab, and btnDevelopment stays empty.
        if (!t.panel) continue;
        engine::Button* tab = engine::DefaultControls::CreateButton(
            tabs->transform(), UIText(t.id, t.english), engine::ButtonLook::Secondary);
        tab->gameObject()->SetName(std::string("Tab_") + t.id);
        SettingsLayout::FollowLanguage(tab->GetComponentInChildren<engine::Text>(true), t.id);
        auto* element = tab->gameObject()->GetComponent<engine::LayoutElement>();
        element->SetPreferredHeight(60);
        element->SetMinHeight(60);
        tab->onClick += call(t.open);
        // MarkTabs goes through these pairs to find which tab belongs to the shown panel.
        hub->tabs_.emplace_back(tab, t.panel);
        if (t.panel == hub->panelDevelopment) hub->btnDevelopment = tab->gameObject();
    }
    // Under the tabs: the cloud-save screen, the privacy choices and the gift coupons, which lie
    // over the settings (services build them).
    const auto overlayButton = [&](const char* id, const char* english, const char* name,
                                   std::function<void()> MenuHooks::*hook) {
        engine::Button* button = engine::DefaultControls::CreateButton(tabs->transform(), UIText(id, english),
                                                                       engine::ButtonLook::Phantom);
        button->gameObject()->SetName(name);
        SettingsLayout::FollowLanguage(button->GetComponentInChildren<engine::Text>(true), id);
        // "Cloud-Speicherstand" and the like shrink to fit the tab rather than break.
        UICanvas::FitText(button->GetComponentInChildren<engine::Text>(true), 14);
        auto* element = button->gameObject()->GetComponent<engine::LayoutElement>();
        element->SetPreferredHeight(60);
        element->SetMinHeight(60);
        // The hook is looked up at each click, not copied now, so a service may set or replace it
        // after the window was built. An empty hook is passed over.
        button->onClick += [hook] {
            if (const auto& open = MenuHooks::Get().*hook) open();
        };
        return button->gameObject();
    };
    hub->btnCloudSave = overlayButton("cloud_save", "Cloud Save", "BtnCloudSave", &MenuHooks::openCloudSave);
    hub->btnPrivacy = overlayButton("privacy", "Privacy", "BtnPrivacy", &MenuHooks::openPrivacy);
    hub->btnCoupons = overlayButton("gift_coupon", "Gift Coupon", "BtnGiftCoupon", &MenuHooks::openCoupons);
    window.root->SetActive(false);
    // Makes audio the screen of the first opening.
    hub->shown_ = hub->panelMain;
    return hub;
}

UISettings* UISettings::Show() {
    UISettings* hub = Existing();
    if (!hub) hub = Create();
    hub->Open();
    return hub;
}

// Takes a development build and a loaded profile with the developer's display name; a missing
// player or profile counts as no.
bool UISettings::ShowsDevelopment() {
    if (!DevelopmentBuild::IsOn()) return false;
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile && player->profile->displayName == kDeveloperDisplayName;
}

// Decides anew at each opening which optional buttons appear, since profile and hooks can change
// between openings.
void UISettings::Open() {
    if (showWidgetTruckTrailer) showWidgetTruckTrailer(false);
    const bool development = ShowsDevelopment();
    if (btnDevelopment) btnDevelopment->SetActive(development);
    if (btnCloudSave) btnCloudSave->SetActive(static_cast<bool>(MenuHooks::Get().openCloudSave));
    if (btnPrivacy) btnPrivacy->SetActive(static_cast<bool>(MenuHooks::Get().openPrivacy));
    if (btnCoupons) btnCoupons->SetActive(static_cast<bool>(MenuHooks::Get().openCoupons));
    // The developer screen may have been the last one shown while its tab is now hidden, so the
    // choice falls back to audio.
    if (!development && shown_ == panelDevelopment) shown_ = panelMain;
    if (window_) window_->SetActive(true);
    OpenPanel(shown_ ? shown_ : panelMain);
    onOpen.Invoke();
}

// Hiding the screens also makes the graphics screen put back its previewed scale, so it comes
// before the window goes. shown_ is left as it is for the next opening.
void UISettings::Close() {
    panels.HideAll();
    if (window_) window_->SetActive(false);
    if (showWidgetTruckTrailer) showWidgetTruckTrailer(true);
    onClose.Invoke();
}

bool UISettings::IsOpen() const {
    return window_ && window_->activeSelf();
}

// The chosen panel is kept out of the hiding: if it is the graphics screen and already open, Hide
// would undo its preview. Activating a hidden panel is what makes its screen reload.
void UISettings::OpenPanel(const engine::Ref<engine::GameObject>& panel) {
    for (engine::GameObject* other : panels.Objects()) {
        if (other != panel.get()) panels.Hide(other);
    }
    if (panel) panel->SetActive(true);
    shown_ = panel;
    MarkTabs();
}

// Colours the tab of the shown panel with the accent and sets the rest back, so it has to run
// after shown_ changes.
void UISettings::MarkTabs() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    for (const auto& [tab, panel] : tabs_) {
        engine::Button* button = tab.get();
        if (!button) continue;
        const bool chosen = panel && panel == shown_;
        if (auto* image = button->gameObject()->GetComponent<engine::Image>())
            image->SetColor(chosen ? style.accent : style.panelRaised);
        if (auto* label = button->GetComponentInChildren<engine::Text>(true))
            label->SetColor(chosen ? style.textOnAccent : style.text);
    }
}

}  // namespace game
