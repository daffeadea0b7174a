/*
 * Shows the level's road map in a HUD panel and lets the player pan, zoom and pick a navigation
 * target. Open builds the controls once through Init, centres the camera on the truck and fits the
 * height to the route. From then on camera and height are the shared state: Update changes them
 * from the pointer and the wheel and marks the view dirty, and Redraw collects a fresh scene and
 * paints it. Redraw also runs on a timer, so moving things stay current without input.
 */
#include "game/ui/map/MapViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/LevelMapScene.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/world/GPS.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kRedrawInterval = 0.5f;  // s: the truck and the icons move while the map is open

engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

}  // namespace

void MapViewer::Init(engine::GameObject& panel) {
    // The controls are built once, so a later call with another panel changes nothing.
    if (initialized) return;
    painter_ = std::make_unique<RoadMapPainter>(kWidth, kHeight);
    engine::GameObject* go = UICanvas::Node("MapPicture", panel.transform());
    go->transform()->SetSiblingIndex(1);  // over the panel's dimming, under its bands, title and buttons
    auto* image = go->AddComponent<engine::RawImage>();
    image->SetTexture(painter_->texture());
    // The picture is stretched over the panel and made shorter by both bands: on a panel 720 high,
    // 720 - 2 * 80 = 560, which is kHeight.
    RectOf(image)->SetRect({0, 0}, {1, 1}, {0, 0}, {0, -2 * kBand});
    picture_ = image;
    // The two bands, under the title and the buttons.
    for (const float edge : {1.0f, 0.0f}) {
        engine::Image* band = UICanvas::Rectangle(panel.transform(), engine::Color(0.09f, 0.10f, 0.13f));
        band->gameObject()->SetName(edge > 0 ? "TitleBand" : "ButtonBand");
        band->transform()->SetSiblingIndex(2);
        // The pivot lies on the band's own edge, so its height extends inwards from the top or the
        // bottom of the panel.
        RectOf(band)->SetPivot({0.5f, edge});
        RectOf(band)->SetRect({0, edge}, {1, edge}, {0, 0}, {0, kBand});
    }
    // The panel's title in the top band at the left, its close button in the bottom band at the right.
    for (engine::Text* text : panel.GetComponentsInChildren<engine::Text>(true))
        if (text->transform()->parent() == panel.transform()) {
            // Just the texts directly under the panel are placed here; captions inside buttons
            // have the button as parent and keep their position.
            UICanvas::Place(text->gameObject(), {0.0f, 1.0f}, {40, -10}, {600, kBand - 20})->SetPivot({0, 1});
            text->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
    // This has to run before the zoom and target buttons are created, or they would be moved to
    // the close button's place too.
    for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>(true))
        UICanvas::Place(button->gameObject(), {1.0f, 0.0f}, {-30, 10}, {220, kBand - 20});
    struct Zoomer {
        const char* label;
        float y;
        void (MapViewer::*action)();
    };
    for (const Zoomer& z : {Zoomer{"+", 100, &MapViewer::ZoomIn}, Zoomer{"-", 20, &MapViewer::ZoomOut}}) {
        engine::Button* b = engine::DefaultControls::CreateButton(panel.transform(), z.label);
        UICanvas::Place(b->gameObject(), {1.0f, 0.0f}, {-30, kBand + z.y}, {70, 70});
        b->onClick += [this, action = z.action] { (this->*action)(); };
    }
    // The navigator's four targets, also from the map.
    struct Target {
        const char* id;
        const char* english;
        void (GPS::*pick)();
    };
    float x = 40;
    for (const Target& t : {Target{"gps_to_job", "Job", &GPS::OnClickGoToJob},
                            Target{"gps_to_fuel", "Fuel", &GPS::OnClickGoToGasStation},
                            Target{"gps_to_home", "Home", &GPS::OnClickGoToHome},
                            Target{"gps_to_workshop", "Workshop", &GPS::OnClickGoToTaller}}) {
        engine::Button* b = engine::DefaultControls::CreateButton(panel.transform(), UIText(t.id, t.english),
                                                                  engine::ButtonLook::Secondary);
        UICanvas::Place(b->gameObject(), {0.0f, 0.0f}, {x, 10}, {170, kBand - 20})->SetPivot({0, 0});
        // The level truck's GPS is looked up at the click, since the truck can change after Init.
        // The redraw shows the new route at once, without waiting for the timer.
        b->onClick += [this, pick = t.pick] {
            if (GPS* gps = GPS::OfLevelTruck()) (gps->*pick)();
            Redraw();
        };
        // Buttons 170 wide with gaps of 15 start at x = 40, 225, 410 and 595.
        x += 185;
    }
    initialized = true;
}

void MapViewer::Open(engine::GameObject& panel) {
    Init(panel);
    isOpen = true;
    RoadMapPainter::Scene scene;
    // This scene serves just to place the camera; Redraw collects its own. Without a truck the
    // camera and height stay as they were.
    LevelMapScene::Collect(GPS::OfLevelTruck(), false, scene);
    if (scene.hasTruck) {
        camera = Vector3(scene.truck.x, 0, scene.truck.z);
        // High enough to show the whole route around the truck.
        float across = 0, along = 0;
        for (const Vector3& p : scene.route) {
            across = std::max(across, std::abs(p.x - camera.x));
            along = std::max(along, std::abs(p.z - camera.z));
        }
        // Half the picture less a margin of 60 pixels must hold the farthest route point on both
        // axes. A route reaching 1160 m across and 880 m along needs 1160 / 580 = 2 and 880 / 220
        // = 4 m per pixel; the larger wins and gives a height of 4000.
        const float perPixel = std::max(across / (kWidth / 2 - 60.0f), along / (kHeight / 2 - 60.0f));
        // With no route the last height is kept, so the player's zoom survives closing the map.
        if (!scene.route.empty()) height = std::clamp(perPixel * swipeSmooth, zoomInMax, zoomOutMax);
    }
    dragging_ = false;
    Redraw();
    onOpen.Invoke();
}

void MapViewer::Close() {
    if (!isOpen) return;
    isOpen = false;
    dragging_ = false;
    onClose.Invoke();
}

void MapViewer::Zoom(float factor) {
    // The steps are not inverses: from 3000 one step in gives 2000, and one step out from there
    // about 2667.
    height = std::clamp(height * factor, zoomInMax, zoomOutMax);
    dirty_ = true;
}

void MapViewer::ZoomIn() {
    Zoom(2.0f / 3.0f);
}

void MapViewer::ZoomOut() {
    Zoom(4.0f / 3.0f);
}

void MapViewer::Update() {
    if (!isOpen || !painter_) return;
    // Pan: the map follows the pointer; higher views move further per pixel.
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    // Converts screen pixels to reference units, so a drag covers the same ground at any window
    // size. The lower bound of 1 avoids dividing by zero when the window has no area.
    const float sx = UICanvas::kReferenceWidth / float(std::max(1, engine::Screen::width()));
    const float sy = UICanvas::kReferenceHeight / float(std::max(1, engine::Screen::height()));
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging_ = true;
        dragBegan_ = pointer;
        startPosition_ = camera;
    }
    if (!engine::Input::GetMouseButton(0)) dragging_ = false;
    if (dragging_) {
        const float dx = (pointer.x - dragBegan_.x) * sx, dy = (dragBegan_.y - pointer.y) * sy;
        // The offset is measured from where the press began, so no error builds up over the
        // frames. At a height of 3000, 100 reference pixels move the view 300 m. Zooming during a
        // drag rescales the whole offset.
        const Vector3 next(startPosition_.x - height * dx / swipeSmooth, 0,
                           startPosition_.z + dy * height / swipeSmooth);
        // A pointer held still does not cause a repaint in each frame.
        if (Vector3::Distance(next, camera) > 0.01f) {
            camera = next;
            dirty_ = true;
        }
    }
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel > 0) ZoomIn();
    if (wheel < 0) ZoomOut();
    // Unscaled time keeps the periodic redraw going when the game's time is slowed or stopped.
    sinceRedraw_ += engine::Time::unscaledDeltaTime();
    if (dirty_ || sinceRedraw_ >= kRedrawInterval) Redraw();
}

void MapViewer::Redraw() {
    if (!painter_) return;
    RoadMapPainter::Scene scene;
    LevelMapScene::Collect(GPS::OfLevelTruck(), true, scene);
    scene.status.clear();
    scene.iconScale = 1.3f;
    view_.centre = camera;
    // The picture is as wide as the reference screen.
    view_.metresPerPixel = metresPerPixel() * UICanvas::kReferenceWidth / float(kWidth);
    painter_->Paint(view_, scene);
    dirty_ = false;
    sinceRedraw_ = 0;
}

}  // namespace game
