#include "game/app/MenuScene.h"

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/app/MenuScreensWiring.h"
#include "game/control/CameraOrbit.h"
#include "game/control/CameraPartSelector.h"
#include "game/core/QRN2Manager.h"
#include "game/data/DataCatalogue.h"
#include "game/dealer/MenuSound.h"
#include "game/truck/TruckLayers.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/TruckTemplates.h"
#include "game/ui/framework/LoadingScreen.h"
#include "game/ui/menu/BackgroundManager.h"
#include "game/ui/menu/MainMenuLayout.h"
#include "game/ui/menu/MenuManager.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Material> Lit(const char* name, const Color& color, float gloss) {
    return engine::MaterialPalette::Shared().Lit(name, color, gloss);
}

// The stage draws after the truck, top down (disc, rim, plinth, floor): each hides most of the
// next, whose covered pixels the depth test then drops before they are lit. In the order of their
// distances the floor and the stacked discs were all lit under the truck.
std::shared_ptr<engine::Material> StageLit(const char* name, const Color& color, float gloss, int after) {
    auto material = Lit(name, color, gloss);
    material->SetRenderQueue(engine::RenderQueue::Geometry + after);
    return material;
}

GameObject* Solid(const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, const Vector3& position,
                  engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// Evening studio light: a warm key from the front left, a cool fill, a gradient sky.
void StudioLight() {
    using engine::RenderSettings;
    auto sky = engine::Material::Create("Skybox", "Menu Sky");
    sky->SetColor("_SkyColor", {0.11f, 0.16f, 0.28f});
    sky->SetColor("_HorizonColor", {0.86f, 0.56f, 0.34f});
    sky->SetColor("_GroundColor", {0.10f, 0.10f, 0.12f});
    sky->SetFloat("_Exposure", 1.0f);
    RenderSettings::SetSkybox(sky);
    GameObject* keyObject = GameObject::Create("KeyLight");
    // From above and behind the camera's right shoulder.
    keyObject->transform()->SetEulerAngles({42, 165, 0});
    auto* key = keyObject->AddComponent<engine::Light>(engine::LightType::Directional);
    key->SetColor({1.0f, 0.90f, 0.78f});
    key->SetIntensity(1.15f);
    key->SetShadows(engine::LightShadows::Hard);
    key->SetShadowStrength(0.65f);
    RenderSettings::SetSun(key);
    GameObject* fillObject = GameObject::Create("FillLight");
    fillObject->transform()->SetEulerAngles({18, -20, 0});
    auto* fill = fillObject->AddComponent<engine::Light>(engine::LightType::Directional);
    fill->SetColor({0.55f, 0.66f, 0.90f});
    fill->SetIntensity(0.45f);
    // A warm lamp over the turntable.
    GameObject* lampObject = GameObject::Create("StageLamp");
    lampObject->transform()->SetPosition({0, 8, 2});
    auto* lamp = lampObject->AddComponent<engine::Light>(engine::LightType::Point);
    lamp->SetColor({1.0f, 0.86f, 0.66f});
    lamp->SetIntensity(1.4f);
    lamp->SetRange(22);
}

// The stage: a floor reaching to the horizon, the turntable disc with its rim lights.
GameObject* Stage(engine::Transform*& turntable) {
    GameObject* scenery = GameObject::Create("MenuScenery");
    engine::Transform* t = scenery->transform();
    GameObject* floor = Solid("Floor", engine::MeshBuilder::Plane(400, 400, 4, 4),
                              StageLit("Studio Floor", {0.11f, 0.115f, 0.13f}, 0.35f, 4), {0, 0, 0}, t);
    auto* ground = floor->AddComponent<engine::BoxCollider>();
    ground->SetSize({400, 0.2f, 400});
    ground->SetCenter({0, -0.1f, 0});
    // Plinth, a glowing ring round it, the turning disc on top: each a little higher than the last.
    Solid("Plinth", engine::MeshBuilder::Cylinder(5.6f, 0.12f, 64),
          StageLit("Plinth", {0.05f, 0.05f, 0.06f}, 0.6f, 3), {0, 0.06f, 0}, t);
    Solid("Rim", engine::MeshBuilder::Cylinder(5.25f, 0.16f, 64), StageLit("Rim Glow", {1.0f, 0.58f, 0.18f}, 0.9f, 2),
          {0, 0.08f, 0}, t);
    GameObject* disc = GameObject::Create("Turntable", t);
    disc->transform()->SetLocalPosition({0, 0.22f, 0});
    Solid("Disc", engine::MeshBuilder::Cylinder(5.1f, 0.06f, 64),
          StageLit("Turntable", {0.26f, 0.27f, 0.30f}, 0.55f, 1), {0, -0.03f, 0}, disc->transform());
    auto* top = disc->AddComponent<engine::BoxCollider>();
    top->SetSize({9, 0.2f, 9});
    top->SetCenter({0, -0.1f, 0});
    turntable = disc->transform();
    return scenery;
}

void Camera() {
    GameObject* pivot = GameObject::Create("CameraOrbit");
    // In front of the truck and to its left, a little above it.
    pivot->transform()->SetPosition({0, 1.5f, 0});
    pivot->transform()->SetEulerAngles({12, 145, 0});
    GameObject* container = GameObject::Create("CamerasContainer", pivot->transform());
    GameObject* lens = GameObject::Create("Main Camera", container->transform());
    lens->SetTag("MainCamera");
    lens->transform()->SetLocalPosition({0, 0, -11.5f});
    auto* camera = lens->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(400.0f);
    auto* orbit = pivot->AddComponent<CameraOrbit>();
    orbit->camerasContainer = container->transform();
    orbit->targetDistance = 11.5f;
    orbit->minDistance = 8.0f;
    orbit->maxDistance = 22.0f;
    orbit->lookDownValue = 0;
    // A tap on a part point of the stage's vehicle (shown under the diagnosis).
    auto* points = lens->AddComponent<CameraPartSelector>();
    points->sceneType = SceneType::Menu;
    points->layerMask = 1u << TruckLayers::Layer(TruckLayers::kPartSelector);
}

constexpr int kLoadingTips = 11;  // "loading_tip_1" .. "loading_tip_11" of the language packs

}  // namespace

void MenuScene::Build(engine::Scene&) {
    if (!DataCatalogue::isLoaded() && !DataCatalogue::Load())
        engine::Log::Warning("[Menu] Some global data assets were missing; defaults used.");
    TruckTemplates::RegisterAll();
    TrailerTemplates::RegisterAll();
    StudioLight();
    engine::Transform* turntable = nullptr;
    GameObject* scenery = Stage(turntable);
    Camera();
    auto* viewer = GameObject::Create("MenuTruckViewer")->AddComponent<MenuTruckViewer>();
    viewer->turntable = turntable;
    viewer->scenery = scenery;
    // The dealer brings its own backdrop when it is built.
    GameObject::Create("BackgroundManager")->AddComponent<BackgroundManager>()->bgNormal = scenery;
    // The drive's loading screen shows one of the packs' tips.
    if (QRN2Manager* bootstrap = QRN2Manager::Instance(); bootstrap && bootstrap->tipsIds.empty()) {
        for (int i = 1; i <= kLoadingTips; ++i)
            bootstrap->tipsIds.push_back("loading_tip_" + std::to_string(i));
    }
    // The loading screen lasts from the drive button until the level has built its world.
    LoadingScreen::Ensure();
    MenuManager* menu = MainMenuLayout::Build();
    menu->menuAmbientMode = engine::AmbientMode::Flat;
    // The stage's air sounds live on the menu's manager, where the stage's pieces look for them.
    menu->gameObject()->AddComponent<MenuSound>();
    MenuScreensWiring::Wire(*menu);
}

}  // namespace game
