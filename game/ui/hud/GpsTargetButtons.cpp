/*
 * Builds a hidden row of buttons for choosing where the navigator leads, and works it from the
 * truck's GPS. Build makes the row with no navigator yet; Bind then attaches one and hands it the
 * button objects. From there Update polls the navigator and the camera each frame, shows or hides
 * the row and recolours it when the mode differs from the one last drawn. A click calls straight
 * into the bound GPS, and the new colours follow from its mode at the next Update.
 */
#include "game/ui/hud/GpsTargetButtons.h"

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CameraManager.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/world/GPS.h"

namespace game {

namespace {

// The row's place in the table is also the button's place among the row's children and in images_,
// so a new entry needs a larger images_ and a wider row too.
struct Target {
    GPSMode mode;
    const char* name;
    const char* id;
    const char* english;
    engine::Color colour;
    engine::Ref<engine::GameObject> GPS::*field;
    void (GPS::*pick)();
};

// In the order of the modes.
const Target kTargets[] = {
    {GPSMode::ToJob, "ButtonGPSJob", "gps_to_job", "Job", {0.20f, 0.62f, 0.95f, 1}, &GPS::buttonJob,
     &GPS::OnClickGoToJob},
    {GPSMode::ToGasStation, "ButtonGPSFuel", "gps_to_fuel", "Fuel", {0.95f, 0.62f, 0.16f, 1}, &GPS::buttonFuel,
     &GPS::OnClickGoToGasStation},
    {GPSMode::ToHome, "ButtonGPSHome", "gps_to_home", "Home", {0.30f, 0.80f, 0.40f, 1}, &GPS::buttonHome,
     &GPS::OnClickGoToHome},
    {GPSMode::ToTaller, "ButtonGPSWorkshop", "gps_to_workshop", "Workshop", {0.80f, 0.40f, 0.85f, 1},
     &GPS::buttonTaller, &GPS::OnClickGoToTaller},
};

}  // namespace

GpsTargetButtons* GpsTargetButtons::Build(engine::Transform& parent) {
    engine::GameObject* holder = UICanvas::Node("GpsTargets", &parent);
    static_cast<engine::RectTransform*>(holder->transform())->Stretch();
    auto* self = holder->AddComponent<GpsTargetButtons>();
    // Above the cluster, where the GPS view leaves the screen's bottom free.
    engine::GameObject* row = UICanvas::Node("GpsTargetRow", holder->transform());
    UICanvas::Place(row, {0.5f, 0.0f}, {0, 236}, {4 * 180.0f, 64});
    // Centres fall at -270, -90, 90 and 270, so buttons 170 wide stand 10 units apart.
    float x = -270.0f;
    for (size_t i = 0; i < std::size(kTargets); ++i) {
        const Target& t = kTargets[i];
        engine::Button* b = engine::DefaultControls::CreateButton(row->transform(), UIText(t.id, t.english),
                                                                  engine::ButtonLook::Secondary);
        b->gameObject()->SetName(t.name);
        UICanvas::Place(b->gameObject(), {0.5f, 0.5f}, {x, 0}, {170, 60});
        engine::Ref<GpsTargetButtons> ref = self;
        // The navigator is looked up at the click, not captured, so a later Bind needs no new
        // handlers and a click with none bound does nothing.
        b->onClick += [ref, pick = t.pick] {
            if (GPS* gps = ref ? ref->gps_.get() : nullptr) (gps->*pick)();
        };
        self->images_[i] = dynamic_cast<engine::Image*>(b->targetGraphic());
        x += 180.0f;
    }
    row->SetActive(false);
    self->row_ = row;
    return self;
}

void GpsTargetButtons::Bind(GPS* gps) {
    gps_ = gps;
    // No mode equals -1, so the next Update that shows the row colours it for the new navigator.
    colouredFor_ = -1;
    if (!gps || !row_) return;
    const auto buttons = row_->transform()->children();
    for (size_t i = 0; i < std::size(kTargets) && i < buttons.size(); ++i)
        gps->*kTargets[i].field = buttons[i]->gameObject();
}

void GpsTargetButtons::Update() {
    const GPS* gps = gps_.get();
    const CameraManager* cameras = CameraManager::Existing();
    const bool shown = gps && gps->isOn && cameras && !cameras->IsFirstPerson() &&
                       cameras->currentCamIndex == CameraManager::kGps;
    engine::GameObject* row = row_.get();
    if (!row) return;
    // The state is compared first, so SetActive runs on a change and not every frame.
    if (row->activeSelf() != shown) row->SetActive(shown);
    if (shown && static_cast<int>(gps->gpsMode) != colouredFor_) Colour(gps->gpsMode);
}

void GpsTargetButtons::Colour(GPSMode chosen) {
    colouredFor_ = static_cast<int>(chosen);
    for (size_t i = 0; i < std::size(kTargets); ++i) {
        engine::Image* image = images_[i].get();
        if (!image) continue;
        engine::Color c = kTargets[i].colour;
        c.a = kTargets[i].mode == chosen ? 1.0f : kNonSelectedAlpha;
        image->SetColor(c);
    }
}

}  // namespace game
