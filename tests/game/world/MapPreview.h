#pragma once

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/data/SaveEscenario.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/SignText.h"
#include "game/world/VelkorObjectGame.h"

namespace game::test {

// A shipped map's world built by the level's world builder (no truck, so nothing streams out and
// nothing recentres) so that the tests can look at the content.
class MapPreview {
  public:
    // A fresh runtime and asset loader over the build's asset folders, before a map is built.
    static void Fresh() {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
    }

    static SaveEscenario ReadWorld(const std::string& map) {
        SaveEscenario world;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(map + "_Data");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), world, map);
        engine::AssetLoader::Release(handle);
        return world;
    }

    // The world as the level's builder makes it from the shipped world document; the parts built.
    static int Build(const SaveEscenario& world) {
        MapPartTemplates::Register();
        auto* builder = engine::GameObject::Create("MapManager")->AddComponent<GameMapManager>();
        builder->StartCoroutine(builder->CreateEscenarioFromJson(engine::ToJsonString(world)));
        for (int i = 0; i < 100 && !builder->escenarioLoaded; ++i) engine::PlayerLoop::RunFrame(0.02f);
        builder->BuildKeptParts();
        engine::PlayerLoop::RunFrame(0.02f);  // the records' holders go
        // No street light by day; the lamp halos stay as the templates make them (the light
        // controller, not built yet, will hide them by day).
        SwitchLights(false);
        return builder->builtParts;
    }

    // What the street-light controller does at dusk and dawn: the parts' lights and lamp halos on
    // or off.
    static int StreetLights(bool on) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (RoadLightHotMark* halo : root->GetComponentsInChildren<RoadLightHotMark>(true))
                halo->gameObject()->SetActive(on);
        return SwitchLights(on);
    }
    static int SwitchLights(bool on) {
        int lights = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (engine::Light* light : root->GetComponentsInChildren<engine::Light>(true))
                if (light->type() != engine::LightType::Directional) {
                    light->SetEnabled(on);
                    ++lights;
                }
        return lights;
    }

    // A clear afternoon.
    static void Daylight() {
        using engine::RenderSettings;
        RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
        RenderSettings::SetAmbientSkyColor({0.52f, 0.6f, 0.72f});
        RenderSettings::SetAmbientEquatorColor({0.45f, 0.47f, 0.45f});
        RenderSettings::SetAmbientGroundColor({0.25f, 0.24f, 0.2f});
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(engine::FogMode::Linear);
        RenderSettings::SetFogColor({0.76f, 0.82f, 0.88f});
        RenderSettings::SetFogStartDistance(150.0f);
        RenderSettings::SetFogEndDistance(900.0f);
        auto sky = engine::Material::Create("Skybox", "Sky");
        sky->SetColor("_SkyColor", {0.32f, 0.54f, 0.86f});
        sky->SetColor("_HorizonColor", {0.76f, 0.82f, 0.88f});
        sky->SetColor("_GroundColor", {0.45f, 0.47f, 0.44f});
        sky->SetFloat("_Exposure", 1.0f);
        RenderSettings::SetSkybox(sky);
        engine::GameObject* sunObject = engine::GameObject::Create("Sun");
        sunObject->transform()->SetEulerAngles({48, 35, 0});
        engine::Light* sun = sunObject->AddComponent<engine::Light>(engine::LightType::Directional);
        sun->SetColor({1.0f, 0.95f, 0.86f});
        sun->SetIntensity(1.05f);
        sun->SetShadows(engine::LightShadows::Hard);
        sun->SetShadowStrength(0.7f);
        RenderSettings::SetSun(sun);
    }

    static engine::Camera* Eye(const engine::Vector3& at, const engine::Vector3& lookAt, float fov = 60) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fov);
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000);
        return camera;
    }
};

}  // namespace game::test
