/*
 * Builds the navigator panel and slides it between an open and a closed position. Build and both
 * button handlers go through Move, the one place that changes the position, the visible parts and
 * shown_ together. Bind picks the truck's GpsScreen, and Update then borrows that screen's texture
 * and asks it to redraw at a fixed interval.
 */
#include "game/ui/hud/PanelGPSManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/GpsScreen.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudIcons.h"
#include "game/world/GPS.h"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

PanelGPSManager* PanelGPSManager::Build(engine::Transform& parent) {
    // Under the row of round buttons at the top right.
    engine::GameObject* panel = UICanvas::Node("PanelGPS", &parent);
    engine::RectTransform* box = UICanvas::Place(panel, {1.0f, 1.0f}, {-16, -90}, {kWidth, kHeight});
    // With the pivot at its top right corner the panel is positioned by that corner, so the
    // position is set again after the pivot: 16 in from the right, 90 down.
    box->SetPivot({1.0f, 1.0f});
    box->SetAnchoredPosition({-16, -90});
    auto* self = panel->AddComponent<PanelGPSManager>();
    self->panelGPS = box;

    engine::GameObject* frame = UICanvas::Node("Frame", panel->transform());
    RectOf(frame->GetComponent<engine::RectTransform>())->Stretch();
    engine::Image* rim = UICanvas::Rectangle(frame->transform(), engine::Color(0.06f, 0.07f, 0.09f, 0.85f), 14);
    RectOf(rim)->Stretch();
    rim->SetRaycastTarget(false);
    self->frameGO = frame;

    engine::GameObject* screen = UICanvas::Node("Screen", panel->transform());
    engine::RectTransform* screenBox = RectOf(screen->GetComponent<engine::RectTransform>());
    screenBox->SetRect({0, 0}, {1, 1}, {0, 0}, {0, 0});
    // An inset of 8 on each side leaves the picture 344 by 220 inside the 360 by 236 panel, with
    // the rim showing around it.
    screenBox->SetOffsetMin({8, 8});
    screenBox->SetOffsetMax({-8, -8});
    auto* picture = screen->AddComponent<engine::RawImage>();
    picture->SetColor(engine::Color(0.04f, 0.05f, 0.06f, 1));
    picture->SetRaycastTarget(false);
    self->screenGO = screen;
    self->screen_ = picture;

    // Hide: a tab on the panel's left edge; show: the same place once the panel is off the screen.
    engine::GameObject* hide =
        CanvasManager::MakeRoundButton(panel->transform(), HudIcon::ArrowRight, "BtnHideGPS", {0.0f, 0.5f},
                                       {-30, 0}, 48)
            ->gameObject();
    // A child of `parent`, not of the panel, so it stays in place when the panel moves away.
    engine::GameObject* show =
        CanvasManager::MakeRoundButton(&parent, HudIcon::Map, "BtnShowGPS", {1.0f, 1.0f}, {-16, -90}, 56)
            ->gameObject();
    RectOf(show->GetComponent<engine::RectTransform>())->SetPivot({1.0f, 1.0f});
    RectOf(show->GetComponent<engine::RectTransform>())->SetAnchoredPosition({-16, -90});
    self->btnHide = hide;
    self->btnShow = show;
    // The handlers keep a Ref and test it on each click, because the show button does not belong
    // to the panel and may outlive it.
    engine::Ref<PanelGPSManager> ref = self;
    hide->GetComponent<engine::Button>()->onClick += [ref] {
        if (ref) ref->OnClickBtnHideGPS();
    };
    show->GetComponent<engine::Button>()->onClick += [ref] {
        if (ref) ref->OnClickBtnShowGPS();
    };
    // Off the right edge, the tab and all.
    self->panelGPSClosePos = engine::Vector3(kWidth + 80.0f, -90.0f, 0.0f);
    self->panelGPSOpenPos = engine::Vector3(box->anchoredPosition().x, box->anchoredPosition().y, 0);
    // Must come last: it needs both positions, the frame, the screen and the two buttons, and it
    // leaves just one of the buttons active.
    self->Move(true);
    return self;
}

// Takes the current position as the open one, so it must run while the panel is still in its open
// place. With panelGPS unset it does nothing.
void PanelGPSManager::Awake() {
    if (engine::RectTransform* box = panelGPS.get())
        panelGPSOpenPos = engine::Vector3(box->anchoredPosition().x, box->anchoredPosition().y, 0);
}

void PanelGPSManager::OnClickBtnHideGPS() {
    Move(false);
}

void PanelGPSManager::OnClickBtnShowGPS() {
    Move(true);
}

void PanelGPSManager::Move(bool shown) {
    shown_ = shown;
    if (engine::RectTransform* box = panelGPS.get()) {
        // Closed is x 440: measured at the right edge, the 360 wide panel then starts 80 past the
        // parent's right edge.
        const engine::Vector3& to = shown ? panelGPSOpenPos : panelGPSClosePos;
        box->SetAnchoredPosition({to.x, to.y});
    }
    // The panel's own object stays active; only its parts are switched off, and Update returns
    // early through shown_.
    for (engine::GameObject* go : {btnHide.get(), frameGO.get(), screenGO.get()})
        if (go) go->SetActive(shown);
    if (engine::GameObject* go = btnShow.get()) go->SetActive(!shown);
    sinceRedraw_ = GPS::kUpdateInterval;  // fresh at once when it comes back
}

void PanelGPSManager::Bind(Vehicle* truck) {
    truck_ = truck;
    gps_ = truck ? truck->GetComponentInChildren<GpsScreen>(true) : nullptr;
    if (engine::RawImage* picture = screen_.get()) {
        // Dropping the texture makes Update fetch the new truck's one; otherwise its check for a
        // missing texture would keep the previous truck's picture.
        picture->SetTexture(nullptr);
        picture->SetColor(engine::Color(0.04f, 0.05f, 0.06f, 1));
    }
}

void PanelGPSManager::Update() {
    if (!shown_) return;
    GpsScreen* gps = gps_.get();
    engine::RawImage* picture = screen_.get();
    if (!gps || !picture || !gps->painter()) return;
    if (!picture->texture()) picture->SetTexture(gps->painter()->texture());
    // The same tint as the dashboard's screen: dark while the navigator is off.
    picture->SetColor(gps->dark() ? engine::Color(0.04f, 0.05f, 0.06f, 1) : engine::Color(1, 1, 1, 1));
    // Unscaled time keeps the picture refreshing when the game's time scale is zero.
    sinceRedraw_ += engine::Time::unscaledDeltaTime();
    if (sinceRedraw_ < GPS::kUpdateInterval) return;
    // Restarts in the cab too, so after leaving it the next redraw here can be up to one interval
    // away.
    sinceRedraw_ = 0;
    // In a cab view the dashboard's screen draws the same picture on its own interval.
    const bool inCab = VehicleVisuals::InCabView();
    if (!inCab && GpsScreen::Shown()) gps->Redraw();
}

}  // namespace game
