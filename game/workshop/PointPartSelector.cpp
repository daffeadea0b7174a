/*
 * Runs the clickable balls that stand for a vehicle's parts. A click on one is sent through a
 * shared event to every enabled point: the clicked one colours itself and becomes the current one,
 * the others go back to their normal colour. The selected point also moves the scene around it,
 * and the scene decides how: on the menu's stage it stops the turntable and steers the camera and
 * cab, in the level it works the truck's flap and cab. Points for wheels can also lead to the live
 * wheel, through their axle index and side.
 */
#include "game/workshop/PointPartSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/MouseTouchManager.h"
#include "game/control/CameraOrbit.h"
#include "game/core/QRN2Manager.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/truck/EngineModelTemplates.h"
#include "game/truck/TruckLayers.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Null in any scene other than gameplay, so calls meant for the level do nothing on the menu's
// stage. When there is no QRN2Manager the scene test is skipped.
VehicleVisuals* LevelTruckVisuals() {
    const QRN2Manager* boot = QRN2Manager::Instance();
    if (boot && !boot->IsCurrentSceneGameplay()) return nullptr;
    const LevelManager* level = LevelManager::Existing();
    engine::GameObject* truck = level ? level->currentVehicleGo.get() : nullptr;
    return truck ? truck->GetComponent<VehicleVisuals>() : nullptr;
}

bool InMenu() {
    const QRN2Manager* boot = QRN2Manager::Instance();
    return boot && boot->IsCurrentSceneMenu();
}

// The truck on the menu's stage, or none.
VehicleConcessionary* StageTruck() {
    const MenuTruckViewer* viewer = InMenu() ? MenuTruckViewer::Instance() : nullptr;
    return viewer ? viewer->ViewedTruckMenu() : nullptr;
}

// With the cab tilted over it the engine is seen from low at the front quarter, under the cab's
// front and past its side: from before the bumper the tilted cab hides it, from beside the truck or
// higher it hides the far points. The camera stays on the side it was on.
void ViewEngine(CameraOrbit& camera, const VehicleConcessionary& truck, const engine::Vector3& fallback) {
    // Aims at the middle of the engine block's bounds when the model has one, otherwise at the
    // position passed in.
    engine::Vector3 target = fallback;
    if (const engine::GameObject* model = truck.GetEngineObject())
        if (const engine::Transform* block = model->transform()->FindDeep(EngineModelTemplates::kBlock))
            if (const auto* renderer = block->GetComponent<engine::MeshRenderer>())
                target = renderer->bounds().center;
    const engine::Transform* t = truck.transform();
    engine::Vector3 forward = t->forward();
    // Flattened so that a truck on a slope does not tilt the view. If hardly any horizontal part
    // is left, normalizing would be meaningless and the world's forward is used.
    forward.y = 0.0f;
    if (forward.sqrMagnitude() < 1e-6f) forward = engine::Vector3::forward();
    forward = forward.normalized();
    const engine::Vector3 right(forward.z, 0.0f, -forward.x);
    // The reverse of the camera's view direction points from the target back to the lens. Its dot
    // product with the truck's right tells the side: negative is left, and exactly 0 counts as
    // right.
    const engine::Vector3 lensSide = camera.transform()->forward() * -1.0f;
    const float side = engine::Vector3::Dot(lensSide, right) < 0.0f ? -1.0f : 1.0f;
    const float fromNose = PointPartSelector::kEngineViewFromNose * 3.14159265f / 180.0f;
    const engine::Vector3 lensDir = forward * std::cos(fromNose) + right * (side * std::sin(fromNose));
    // The camera looks against lensDir, hence the minus signs. A lens straight to the right, (1,
    // 0, 0), gives a yaw of -90 degrees, which faces back along -x.
    const float yaw = std::atan2(-lensDir.x, -lensDir.z) * 180.0f / 3.14159265f;
    camera.SetCamView(target, PointPartSelector::kEngineViewDistance,
                      engine::Vector3(PointPartSelector::kEngineViewPitch, yaw, 0.0f));
}

}  // namespace

// The point comes back switched off and still without its axle, side or record, which are for the
// caller to set before activating it. Its game object owns it.
PointPartSelector* PointPartSelector::Create(engine::Transform* parent, PointPartSelectorType type,
                                             const engine::Vector3& localPosition, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->SetLayer(TruckLayers::Layer(TruckLayers::kPartSelector));
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(kRadius, 16, 10, "PartPoint"));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    auto* ball = go->AddComponent<engine::SphereCollider>();
    // A little larger than the ball: easy to hit with a finger.
    ball->SetRadius(kRadius * 1.6f);
    ball->SetIsTrigger(true);
    // Added after the renderer, because Awake looks the renderer up once and gives it the material
    // that the colour calls need.
    auto* point = go->AddComponent<PointPartSelector>();
    point->type = type;
    point->SetDeselectedColor();
    go->SetActive(false);
    return point;
}

// Deselect leaves current_ in place, so selected_ is what tells a point still chosen from one that
// was let go.
PointPartSelector* PointPartSelector::Current() {
    PointPartSelector* point = current_.get();
    return point && point->selected_ ? point : nullptr;
}

// The type only has to be one of the wheel kinds; isTrailer decides which vehicle is searched. The
// pointer leads into that vehicle's axle list, so it must not be kept after the vehicle or the
// list changes.
Wheel* PointPartSelector::LiveWheel() const {
    const bool wheelKind = type == PointPartSelectorType::Tyre || type == PointPartSelectorType::Rim ||
                           type == PointPartSelectorType::TyreTrailer || type == PointPartSelectorType::RimTrailer;
    const LevelManager* level = LevelManager::Existing();
    if (!wheelKind || !level || axleIndex < 0) return nullptr;
    const size_t index = static_cast<size_t>(axleIndex);
    if (isTrailer) {
        Trailer* trailer = level->currentTrailer.get();
        if (!trailer || index >= trailer->axles.size()) return nullptr;
        return isLeftWheel ? &trailer->axles[index].leftWheel : &trailer->axles[index].rightWheel;
    }
    Vehicle* truck = level->currentVehicle.get();
    if (!truck || index >= truck->chasis.axles.size()) return nullptr;
    return isLeftWheel ? &truck->chasis.axles[index].leftWheel : &truck->chasis.axles[index].rightWheel;
}

void PointPartSelector::Awake() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* renderer = meshRenderer.get()) {
        // Each point its own material: only the selected one changes colour.
        auto material = engine::Material::Create("Lit", "Part Point");
        material->EnableKeyword("_EMISSION");
        renderer->SetSharedMaterial(material);
    }
    SetDeselectedColor();
}

// Subscribed only while enabled: a disabled point hears no clicks and keeps the state it had. The
// handle is kept because OnDisable needs it to unsubscribe.
void PointPartSelector::OnEnable() {
    clicked_ = OnClickPointPart += [this](PointPartSelector& clicked) { OnAnyClicked(clicked); };
}

void PointPartSelector::OnDisable() {
    OnClickPointPart -= clicked_;
}

void PointPartSelector::OnDestroy() {
    if (current_.get() == this) current_ = nullptr;
}

void PointPartSelector::OnClick() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // A press on a window or button drawn over the ball must not select the part behind it.
    if (MouseTouchManager::IsPointerOverUI({mouse.x, mouse.y})) return;
    OnClickPointPart.Invoke(*this);
}

void PointPartSelector::LateUpdate() {
    // The level's markers keep their size; the stage's camera stands metres away, where a 14 cm
    // ball is a few pixels and no finger finds it.
    if (!InMenu()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float distance = (camera->transform()->position() - transform()->position()).magnitude();
    const float wanted = ScreenScale(distance, camera->fieldOfView(), static_cast<float>(camera->pixelHeight()),
                                     kMenuMinPixelRadius);
    // One axis is enough, as the scale is set equal on all three. At a scale of 1 nothing happens
    // until the wanted scale passes 1.08.
    const float now = transform()->localScale().x;
    // In steps: every change of scale rebuilds the trigger's shape.
    if (std::fabs(wanted - now) > 0.08f * now) transform()->SetLocalScale(engine::Vector3(wanted, wanted, wanted));
}

float PointPartSelector::ScreenScale(float distance, float fovDegrees, float screenHeight, float minPixels) {
    // Written as negated comparisons so that NaN is caught along with zero and negative values;
    // the ball then keeps its own size.
    if (!(distance > 0.0f) || !(fovDegrees > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
    // The height of the view at that distance, shared among the screen's pixels. At 5 m, 60
    // degrees and 1080 pixels one pixel covers about 0.0053 m, so 20 pixels need a radius of about
    // 0.107 m. Dividing by kRadius makes that a scale, which never falls below 1.
    const float metresPerPixel = 2.0f * distance * std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f) / screenHeight;
    return std::max(1.0f, minPixels * metresPerPixel / kRadius);
}

// Runs on every enabled point for each click, so the old selection clears itself without anyone
// having to look for it.
void PointPartSelector::OnAnyClicked(PointPartSelector& clicked) {
    if (&clicked != this) {
        SetDeselectedColor();
        return;
    }
    SetSelectedColor();
    current_ = this;
    if (InMenu()) {
        // On the stage the turntable stops, the camera comes to the part, and the cab tilts for
        // what lies under it.
        if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->HoldTurntable(true);
        VehicleConcessionary* truck = StageTruck();
        if (CameraOrbit* camera = CameraOrbit::Instance()) {
            // Parts under the cab need the special engine view; for the rest, or when no stage
            // truck is found, the camera just aims a little below the point.
            if (truck && OpensHood(type))
                ViewEngine(*camera, *truck, transform()->position());
            else
                camera->SetCamTarget(transform()->position() - engine::Vector3(0, kMenuTargetDrop, 0), kMenuZoom);
        }
        if (truck) {
            // The else matters when moving from the engine to, say, a wheel: the cab tilted for
            // the earlier part has to come down again.
            if (OpensHood(type))
                truck->OpenHood();
            else
                truck->CloseHood();
        }
        return;
    }
    // In the level the engine's work tilts the cab over it; the front flap serves the fillers.
    VehicleVisuals* visuals = LevelTruckVisuals();
    if (!visuals) return;
    if (OpensHood(type)) {
        // The flap is shut before the cab tilts. Filler points match neither branch and leave flap
        // and cab as they are.
        visuals->CloseHood();
        visuals->TiltCab();
    } else if (!KeepsHood(type)) {
        visuals->CloseHood();
        visuals->LowerCab();
    }
}

void PointPartSelector::Deselect() {
    // Only the current point may set the turntable going again, so letting go of an older one does
    // not disturb a newer selection.
    if (current_.get() == this && InMenu())
        if (MenuTruckViewer* viewer = MenuTruckViewer::Instance()) viewer->HoldTurntable(false);
    if (OpensHood(type)) {
        // At most one of these two finds a truck: the first needs the gameplay scene when there is
        // a QRN2Manager, the second needs the menu.
        if (VehicleVisuals* visuals = LevelTruckVisuals()) visuals->LowerCab();
        if (VehicleConcessionary* truck = StageTruck()) truck->CloseHood();
    }
    SetDeselectedColor();
}

void PointPartSelector::SetSelectedColor() {
    selected_ = true;
    SetColor(selectedColor);
}

void PointPartSelector::SetDeselectedColor() {
    selected_ = false;
    SetColor(normalColor);
}

// Without a renderer or material the colour is skipped, but selected_ has already changed, so
// selection does not depend on the drawing. The emission at 0.7 of the colour makes the ball glow
// in its own tint.
void PointPartSelector::SetColor(const engine::Color& color) {
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) return;
    material->SetColor(color);
    material->SetColor("_EmissionColor", color * 0.7f);
}

// Shared by the camera, the cab and Deselect, so a type added here is tilted for and lowered again
// without further changes.
bool PointPartSelector::OpensHood(PointPartSelectorType type) {
    return type == PointPartSelectorType::Engine || type == PointPartSelectorType::Limiter;
}

bool PointPartSelector::KeepsHood(PointPartSelectorType type) {
    // The filler caps sit under the open hood.
    return type == PointPartSelectorType::RefrigerationBoca || type == PointPartSelectorType::LubricantBoca;
}

}  // namespace game
