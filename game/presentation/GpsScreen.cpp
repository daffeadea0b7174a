#include "game/presentation/GpsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "game/control/CameraManager.h"
#include "game/presentation/LevelMapScene.h"
#include "game/world/GPS.h"

namespace game {

using engine::Vector3;

GPS* GpsScreen::Gps() const {
    // Found once: a search of the truck's tree on every picture cost more than painting it.
    if (GPS* gps = gps_.get()) return gps;
    gps_ = GetComponentInChildren<GPS>(true);
    return gps_.get();
}

void GpsScreen::Build(engine::GameObject& truck) {
    // The screen stands on the dashboard's top right of the centre, turned to the driver's eyes.
    engine::Transform* dashboard = nullptr;
    engine::Transform* seat = nullptr;
    for (engine::Transform* t : truck.GetComponentsInChildren<engine::Transform>(true)) {
        if (t->gameObject()->name() == "Dashboard") dashboard = t;
        if (t->gameObject()->name() == "CameraCockpit") seat = t;
    }
    if (!dashboard) return;
    engine::GameObject* go = engine::GameObject::Create(kScreenName, dashboard->parent());
    go->SetLayer(dashboard->gameObject()->layer());
    // The dashboard piece is 0.4 m high and 0.44 m deep around its position.
    const Vector3 at = dashboard->localPosition() + Vector3(-0.05f, 0.2f + 0.085f, -0.15f);
    go->transform()->SetLocalPosition(at);
    const Vector3 eye = seat && seat->parent() == dashboard->parent() ? seat->localPosition()
                                                                      : at + Vector3(-0.5f, 0.4f, -0.9f);
    go->transform()->SetLocalRotation(engine::Quaternion::LookRotation(at - eye));
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MeshBuilder::Quad(0.30f, 0.1875f, "GpsScreen"));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    // A dark bezel behind the picture.
    engine::GameObject* bezel = engine::GameObject::Create("GpsBezel", go->transform());
    bezel->SetLayer(go->layer());
    bezel->transform()->SetLocalPosition(Vector3(0, 0, 0.012f));
    bezel->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MeshBuilder::Box(Vector3(0.33f, 0.215f, 0.02f)));
    auto bezelMaterial = engine::Material::Create("Lit", "Gps Bezel");
    bezelMaterial->SetColor(engine::Color(0.05f, 0.05f, 0.06f));
    bezel->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(bezelMaterial);
}

void GpsScreen::Start() {
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->gameObject()->name() == kScreenName) screen_ = r;
    if (!screen_) return;
    painter_ = std::make_unique<RoadMapPainter>(kWidth, kHeight);
    material_ = engine::Material::Create("Unlit", "Gps Screen");
    material_->SetMainTexture(painter_->texture());
    screen_->SetSharedMaterial(material_);
    Redraw();
}

void GpsScreen::Update() {
    if (!painter_) return;
    sinceRedraw_ += engine::Time::unscaledDeltaTime();
    if (sinceRedraw_ < GPS::kUpdateInterval) return;
    sinceRedraw_ = 0;
    if (!Shown()) return;
    // A screen no camera drew last frame is not painted (the cab out of view).
    if (!screen_ || !screen_->isVisible()) return;
    // Only a driver in the cab sees the screen.
    if (!cameras_) cameras_ = CameraManager::Existing();
    const CameraManager* cameras = cameras_.get();
    if (cameras && cameras->currentCamIndex >= 0 && cameras->currentCamIndex < int(cameras->cameras.size()) &&
        !cameras->cameras[std::size_t(cameras->currentCamIndex)].isCockpitCam)
        return;
    Redraw();
}

bool GpsScreen::Shown() {
    // Headless the cameras still cull, but nothing ever puts the picture on a screen.
    return engine::Graphics::hasGpu();
}

void GpsScreen::Redraw() {
    if (!painter_) return;
    const GPS* gps = Gps();
    const bool on = gps && gps->isOn;
    if (!on) {
        // Dark once when switched off; nothing to draw until it comes on again.
        if (wasOn_) {
            RoadMapPainter::View view;
            RoadMapPainter::Scene dark;
            painter_->Paint(view, dark);
            material_->SetColor(engine::Color(0.04f, 0.05f, 0.06f));
        }
        wasOn_ = false;
        return;
    }
    if (!wasOn_) material_->SetColor(engine::Color(1, 1, 1));
    wasOn_ = true;
    RoadMapPainter::Scene& scene = scene_;
    LevelMapScene::Collect(gps, false, scene);
    scene.iconScale = 0.8f;
    scene.chosenTarget = int(gps->gpsMode);
    RoadMapPainter::View view;
    view.metresPerPixel = kMetresPerPixel;
    const Vector3 forward = transform()->forward();
    view.headingDegrees = transform()->eulerAngles().y;
    view.centre = (scene.hasTruck ? scene.truck : transform()->position()) +
                  Vector3(forward.x, 0, forward.z) * kLookAhead;
    painter_->Paint(view, scene);
}

}  // namespace game
