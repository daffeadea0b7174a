#pragma once

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/data/SaveEscenario.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/SignText.h"
#include "game/world/VelkorObjectGame.h"

namespace game::test {

// Places a shipped map's parts from its world document the simple way (no streaming, no
// painting, no floating origin) so that the tests can look at the content; blocks get their
// layouts and walls, signs their plates, as the world builder would load them.
class MapPreview {
  public:
    static SaveEscenario ReadWorld(const std::string& map) {
        SaveEscenario world;
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(map + "_Data");
        if (const engine::TextAsset* text = handle.WaitForCompletion())
            engine::FromJsonString(text->text(), world, map);
        engine::AssetLoader::Release(handle);
        return world;
    }

    static engine::GameObject* Place(const std::string& key, const engine::Vector3& pos,
                                     const engine::Vector3& euler) {
        engine::GameObject* go = MapPartTemplates::Build(key);
        if (!go) return nullptr;
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go;
    }

    static int Build(const SaveEscenario& world) {
        int parts = 0;
        auto place = [&](const std::string& key, const engine::Vector3& pos, const engine::Vector3& euler) {
            engine::GameObject* go = Place(key, pos, euler);
            parts += go ? 1 : 0;
            return go;
        };
        for (const auto& t : world.terrenos) place(t.gamePrefab, t.pos, t.eulerRot);
        for (const auto& r : world.rutas) place(r.gamePrefab, r.pos, r.eulerRot);
        for (const auto& e : world.edificios) place(e.gamePrefab, e.pos, e.eulerRot);
        for (const auto& l : world.logisticas) {
            engine::GameObject* yard = place(l.gamePrefab, l.pos, l.eulerRot);
            engine::GameObject* wall =
                yard ? MapPartTemplates::Build("Muros/" + l.muroType + "/" + l.muro) : nullptr;
            if (wall) wall->transform()->SetParent(yard->transform(), false);
        }
        for (const auto& a : world.arboles) place(a.gamePrefab, a.pos, a.eulerRot);
        for (const auto& p : world.props) place(p.gamePrefab, p.pos, p.eulerRot);
        std::vector<std::string> regionNames;
        for (const auto& region : world.regiones) regionNames.push_back(region.name);
        for (const auto& c : world.carteles) {
            engine::GameObject* sign = place(c.gamePrefab, c.pos, c.eulerRot);
            for (const auto& plate : c.placas) {
                engine::Transform* found = sign ? sign->transform()->FindDeep(plate.id) : nullptr;
                engine::Transform* holder = found ? found->Find("placas") : nullptr;
                engine::GameObject* board =
                    holder ? MapPartTemplates::Build("PlacaCartel/" + plate.placa) : nullptr;
                if (board) board->transform()->SetParent(holder, false);
            }
            if (sign) SignText::ApplyRegionNames(*sign, c.regionValue, regionNames);
        }
        for (const auto& city : world.ciudades) {
            engine::GameObject* go = place(city.id, city.pos, city.eulerRot);
            for (const auto& block : city.manzanas) {
                engine::Transform* child = go ? go->transform()->FindDeep(block.id) : nullptr;
                if (!child) continue;
                const std::string type = block.id.substr(8, block.id.find('_', 8) - 8);
                if (engine::GameObject* layout =
                        MapPartTemplates::Build("Manzanas/" + type + "/" + block.layout))
                    layout->transform()->SetParent(child->FindDeep("layouts"), false);
                if (!block.muroType.empty())
                    if (engine::GameObject* wall =
                            MapPartTemplates::Build("Muros/" + block.muroType + "/" + block.muro))
                        wall->transform()->SetParent(child, false);
            }
        }
        // No street light by day; the lamp halos stay as the templates make them (the light
        // controller, not built yet, will hide them by day).
        SwitchLights(false);
        return parts;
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
