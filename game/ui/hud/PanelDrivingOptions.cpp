/*
 * Builds the driving HUD's option panels and controls which one is visible. Build creates a row of
 * category buttons and three hidden sub-panels, and stores the switches it makes in the
 * CanvasManager's own fields. Opening a sub-panel hides the rest and starts a countdown that
 * FixedUpdate runs down; pressing a switch restarts it, and at zero the category row returns. A
 * single lock flag, shared by the three sub-panels, holds off that automatic return.
 */
#include "game/ui/hud/PanelDrivingOptions.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

namespace {

constexpr float kTile = 76.0f;
constexpr float kGap = 8.0f;
constexpr float kRowButton = 64.0f;
// Ceiling for the countdown: an autoCloseTime of 2000 is cut to 999 on the next fixed step and
// counts down from there.
constexpr float kMaxSeconds = 999.0f;

// Anchor and pivot are both top left, so x and y place the button's top left corner relative to
// the parent's, with negative y going down. The symbol is added after the background, and Build
// relies on it being the last child.
engine::Button* RoundButton(engine::Transform* parent, HudIcon icon, const char* name, float x, float y) {
    engine::GameObject* go = UICanvas::Node(name, parent);
    UICanvas::Place(go, {0, 1}, {x, y}, {kRowButton, kRowButton});
    static_cast<engine::RectTransform*>(go->transform())->SetPivot({0, 1});
    engine::Image* back =
        engine::DefaultControls::CreateImage(go->transform(), engine::ProceduralSprites::Circle(kRowButton),
                                             engine::Color(0.06f, 0.07f, 0.09f, 0.80f));
    static_cast<engine::RectTransform*>(back->transform())->Stretch();
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    engine::Image* symbol = engine::DefaultControls::CreateImage(go->transform(), HudIcons::Get(icon),
                                                                 engine::Color(0.93f, 0.95f, 0.98f, 1));
    // Keeps the symbol from taking the pointer, so presses land on the round background.
    symbol->SetRaycastTarget(false);
    // Anchors from 0.2 to 0.8 give the symbol 60% of the button, 38.4 units of 64.
    static_cast<engine::RectTransform*>(symbol->transform())
        ->SetRect({0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0});
    return button;
}

}  // namespace

// Must run before the panel is used: it creates the objects that the show, hide and lock methods
// work on. The click handlers keep pointers to this panel and to hud, so both must outlive the
// buttons.
void PanelDrivingOptions::Build(CanvasManager& hud) {
    lockOn = HudIcons::Get(HudIcon::Lock);
    lockOff = HudIcons::Get(HudIcon::Unlock);
    engine::Transform* root = transform();

    engine::GameObject* row = UICanvas::Node("ButtonsCategories", root);
    static_cast<engine::RectTransform*>(row->transform())->Stretch();
    RoundButton(row->transform(), HudIcon::Actions, "Actions", 0, 0)->onClick +=
        [this] { ShowPlayerActions(); };
    RoundButton(row->transform(), HudIcon::Lights, "Lights", kRowButton + kGap, 0)->onClick +=
        [this] { ShowLightsSystems(); };
    RoundButton(row->transform(), HudIcon::TruckSystems, "Truck", 2 * (kRowButton + kGap), 0)->onClick +=
        [this] { ShowTruckSystems(); };
    buttonsCategories = row;

    struct Tile {
        HudSwitch* target;
        HudIcon icon;
        const char* name;
        std::function<void()> click;
    };
    CanvasManager* h = &hud;
    // Builds one hidden sub-panel: Back and Lock stacked on the left, then the tiles in rows of
    // six. It fills each tile's target switch and lockImage as it goes, and returns the panel's
    // object.
    const auto subPanel = [&](const char* name, const std::vector<Tile>& tiles,
                              engine::Ref<engine::Image>& lockImage) {
        engine::GameObject* panel = UICanvas::Node(name, root);
        const int count = static_cast<int>(tiles.size());
        const int columns = std::min(count, 6);
        // Seven tiles give 6 columns and a width of 64 + 8 + 6 * 84 + 8 = 584.
        const float width = kRowButton + kGap + columns * (kTile + kGap) + kGap;
        // Integer division rounded up: 6 tiles need 1 row, 7 need 2.
        const int rows = (count + 5) / 6;
        // The floor of 3 * 8 + 2 * 64 = 152 makes room for Back above Lock; one row of tiles alone
        // would need only 92, while two rows need 176.
        const float height = std::max(kGap + rows * (kTile + kGap), 3 * kGap + 2 * kRowButton);
        UICanvas::Place(panel, {0, 1}, {0, 0}, {width, height});
        static_cast<engine::RectTransform*>(panel->transform())->SetPivot({0, 1});
        engine::Image* back =
            UICanvas::Rectangle(panel->transform(), engine::Color(0.04f, 0.05f, 0.07f, 0.74f), 18);
        static_cast<engine::RectTransform*>(back->transform())->Stretch();
        RoundButton(panel->transform(), HudIcon::ArrowLeft, "Back", kGap, -kGap)->onClick +=
            [this] { BackToMain(); };
        engine::Button* lock =
            RoundButton(panel->transform(), HudIcon::Unlock, "Lock", kGap, -(kGap * 2 + kRowButton));
        lock->onClick += [this] { Lock(); };
        // Takes the symbol, the last child RoundButton added. Adding another child after it there
        // would make Lock recolour the wrong object.
        lockImage = lock->transform()->children().back()->gameObject()->GetComponent<engine::Image>();
        lockImage->SetColor(unlockedColor);
        for (int i = 0; i < count; ++i) {
            const Tile& t = tiles[static_cast<size_t>(i)];
            // Copied because the tile list is a temporary of the subPanel call, while the handler
            // lives as long as the button.
            std::function<void()> click = t.click;
            *t.target = h->MakeSwitchFor(panel->transform(), t.icon, t.name, [this, click] {
                // Comes before the action, so even a tile with an empty action keeps the panel
                // open longer.
                RenewTimer();
                click();
            });
            auto* rect = static_cast<engine::RectTransform*>(t.target->root->transform());
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            const int column = i % 6, line = i / 6;
            rect->SetAnchoredPosition(
                {kRowButton + 2 * kGap + column * (kTile + kGap), -kGap - line * (kTile + kGap)});
        }
        panel->SetActive(false);
        return panel;
    };
    // Engine and Horn have empty actions: pressing them through this handler only renews the
    // timer, but their switches are still handed to the HUD.
    playerActions = subPanel(
        "PlayerActions",
        {{&hud.mainEngine, HudIcon::Engine, "Engine", [] {}},
         {&hud.mainParkBrake, HudIcon::ParkBrake, "ParkBrake", [h] { h->EngageParkBrake(); }},
         {&hud.mainEngineBrake, HudIcon::EngineBrake, "EngineBrake", [h] { h->EngageEngineBrake(); }},
         {&hud.cruise, HudIcon::Cruise, "Cruise",
          [h] {
              // The vehicle is looked up at each press, not captured in Build, so the button
              // follows whichever vehicle the HUD holds then and does nothing without one.
              Vehicle* v = h->vehicle.get();
              if (v && v->playerDriveAssist) v->playerDriveAssist->EngageCruiseControl();
          }},
         {&hud.mainHood, HudIcon::Hood, "Hood", [h] { h->OpenHood(); }},
         {&hud.horn, HudIcon::Horn, "Horn", [] {}}},
        buttonLockPanelActions);
    lightsSystems = subPanel(
        "LightsSystems",
        {{&hud.mainLight, HudIcon::PositionLights, "MainLights", [h] { h->MainLightSwitch(); }},
         {&hud.leftTurnLight, HudIcon::TurnLeft, "TurnLeft",
          [h] { h->TurnLightSwitch(LightStatus::TurnLeft); }},
         {&hud.balizaLight, HudIcon::Hazard, "Hazard", [h] { h->TurnLightSwitch(LightStatus::Beacon); }},
         {&hud.rightTurnLight, HudIcon::TurnRight, "TurnRight",
          [h] { h->TurnLightSwitch(LightStatus::TurnRight); }},
         {&hud.frontFogLight, HudIcon::FogFront, "FogFront", [h] { h->FogLightSwitch(0); }},
         {&hud.cabinLight, HudIcon::CabinLight, "CabinLight", [h] { h->CabinInternalLightSwitch(); }},
         {&hud.mainWipers, HudIcon::Wipers, "Wipers", [h] { h->WipersSwitch(); }}},
        buttonLockPanelLights);
    truckSystems = subPanel(
        "TruckSystems",
        {{&hud.mainDiffLock, HudIcon::DiffLock, "DiffLock",
          [h] {
              if (Vehicle* v = h->vehicle.get()) v->differential.SwitchLock();
          }},
         {&hud.mainTruckAxleLift, HudIcon::TruckAxleLift, "TruckAxleLift", [h] { h->TruckHydraulicLift(); }},
         {&hud.mainTrailerAxleLift, HudIcon::TrailerAxleLift, "TrailerAxleLift",
          [h] { h->TrailerHydraulicLift(); }},
         {&hud.mainBateaVolcable, HudIcon::Tipper, "Tipper", [h] { h->SubirOBajarBatea(); }}},
        buttonLockPanelTruck);
    // The sub-panels were created hidden; this leaves the category row as the one thing showing.
    BackToMain();
}

// Hiding everything first, the category row included, keeps at most one panel visible. A null
// panel leaves nothing showing.
void PanelDrivingOptions::Open(engine::GameObject* panel) {
    HideAll();
    if (panel) panel->SetActive(true);
    timer = static_cast<float>(autoCloseTime);
}

void PanelDrivingOptions::ShowPlayerActions() {
    Open(playerActions.get());
}
void PanelDrivingOptions::ShowLightsSystems() {
    Open(lightsSystems.get());
}
void PanelDrivingOptions::ShowTruckSystems() {
    Open(truckSystems.get());
}

// Leaves isLocked as it is, so after Back from a locked panel the next one opened is locked too.
void PanelDrivingOptions::BackToMain() {
    HideAll();
    ShowButtonsCategories();
}

// The flag is common to the three sub-panels, so each lock symbol is updated, not just the visible
// one. Unlocking also closes the panel at once, without waiting for the timer.
void PanelDrivingOptions::Lock() {
    isLocked = !isLocked;
    for (engine::Image* image :
         {buttonLockPanelActions.get(), buttonLockPanelLights.get(), buttonLockPanelTruck.get()}) {
        if (!image) continue;
        image->SetSprite(isLocked ? lockOn : lockOff);
        image->SetColor(isLocked ? lockedColor : unlockedColor);
    }
    if (!isLocked) BackToMain();
}

void PanelDrivingOptions::RenewTimer() {
    timer = static_cast<float>(autoCloseTime);
}

void PanelDrivingOptions::HideAll() {
    HidePlayerActions();
    HideLightsSystems();
    HideTruckSystems();
    HideButtonsCategories();
}

void PanelDrivingOptions::HidePlayerActions() {
    if (playerActions) playerActions->SetActive(false);
}
void PanelDrivingOptions::HideLightsSystems() {
    if (lightsSystems) lightsSystems->SetActive(false);
}
void PanelDrivingOptions::HideTruckSystems() {
    if (truckSystems) truckSystems->SetActive(false);
}
void PanelDrivingOptions::ShowButtonsCategories() {
    if (buttonsCategories) buttonsCategories->SetActive(true);
}
void PanelDrivingOptions::HideButtonsCategories() {
    if (buttonsCategories) buttonsCategories->SetActive(false);
}

// The category row doesn't count, as it is what the automatic close returns to.
bool PanelDrivingOptions::AnySubPanelShown() const {
    for (const auto& p : {playerActions, lightsSystems, truckSystems})
        if (p && p->activeSelf()) return true;
    return false;
}

// Counts in fixed steps, also while locked, so the timer may already be at zero when a lock or
// isAutoCloseOff ends the hold.
void PanelDrivingOptions::FixedUpdate() {
    const float left = timer - engine::Time::fixedDeltaTime();
    if (left > kMaxSeconds) {
        timer = kMaxSeconds;
        return;
    }
    // The clamp yields exactly 0, which makes the equality test below reliable. Once the row is
    // back no sub-panel is shown, so BackToMain isn't repeated on every later step.
    timer = std::max(0.0f, left);
    if (timer == 0.0f && AnySubPanelShown() && !isLocked && !isAutoCloseOff) BackToMain();
}

}  // namespace game
