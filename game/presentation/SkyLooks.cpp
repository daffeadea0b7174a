/*
 * Turns the day cycle's and the weather's numbers into what the sky shows. Weather events reshape
 * the bolt and flag the truck's lamps, while LateUpdate polls DayCycle and WeatherManager for
 * cloud, stars, flash and sun shadows. The lightning event only gives the bolt its shape; the
 * polled flash value decides when it is seen. Where a manager, sky, sun or camera is absent, the
 * part that needs it is skipped or counts as zero.
 */
#include "game/presentation/SkyLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/RainStreaks.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/LevelManager.h"
#include "game/world/WeatherManager.h"

namespace game {

SkyLooks* SkyLooks::CreateForLevel() {
    engine::GameObject* root = engine::GameObject::Create("SkyLooks");
    auto* looks = root->AddComponent<SkyLooks>();
    looks->rain = engine::GameObject::Create("Rain", root->transform())->AddComponent<RainStreaks>();
    return looks;
}

void SkyLooks::Awake() {
    engine::GameObject* flash = engine::GameObject::Create("LightningFlash", transform());
    flash->transform()->SetEulerAngles(engine::Vector3(60, 20, 0));
    auto* light = flash->AddComponent<engine::Light>(engine::LightType::Directional);
    light->SetColor(engine::Color(0.82f, 0.86f, 1.0f));
    light->SetIntensity(0.0f);
    light->SetEnabled(false);
    flashLight = light;
    engine::GameObject* line = engine::GameObject::Create("LightningBolt", transform());
    auto* l = line->AddComponent<engine::LineRenderer>();
    // ShapeBolt computes world positions, so the stroke stays where it was struck while the camera
    // moves on.
    l->SetUseWorldSpace(true);
    l->SetStartWidth(2.2f);
    l->SetEndWidth(0.8f);
    l->SetStartColor(engine::Color(0.92f, 0.94f, 1.0f, 1.0f));
    l->SetEndColor(engine::Color(0.85f, 0.9f, 1.0f, 0.9f));
    l->SetEnabled(false);
    bolt = l;
    // Both handlers capture `this`, so their handles are kept for OnDestroy; an event raised after
    // the object is gone would otherwise call into a dead component.
    onLightning_ = WeatherManager::onLightning += [this] { ShapeBolt(); };
    onDaySet_ = WeatherManager::onDaySet += [this](WeatherType t) { OnDaySet(t); };
}

void SkyLooks::OnDestroy() {
    WeatherManager::onLightning -= onLightning_;
    WeatherManager::onDaySet -= onDaySet_;
}

void SkyLooks::OnDaySet(WeatherType type) {
    // Wet days have the truck's lamps behave as in the rain.
    if (type != WeatherType::Rainy && type != WeatherType::Stormy) return;
    const LevelManager* level = LevelManager::Existing();
    if (Vehicle* truck = level ? level->currentVehicle.get() : nullptr)
        if (auto* lamps = truck->GetComponent<VehicleLights>()) lamps->isRainyOrStormyDay = true;
}

void SkyLooks::ShapeBolt() {
    engine::LineRenderer* line = bolt.get();
    engine::Camera* camera = engine::Camera::main();
    if (!line || !camera) return;
    // A jagged stroke from the clouds down to the horizon, somewhere ahead of the camera.
    const engine::Transform* eye = camera->transform();
    engine::Vector3 ahead = eye->forward();
    ahead.y = 0;
    // Looking straight up or down leaves almost nothing once y is dropped, and normalizing that
    // would give no usable direction, so world forward stands in.
    ahead = ahead.sqrMagnitude() > 1e-4f ? ahead.normalized() : engine::Vector3::forward();
    const engine::Vector3 right(ahead.z, 0, -ahead.x);
    const engine::Vector3 foot =
        eye->position() + ahead * kBoltDistance + right * engine::Random::Range(-60.0f, 60.0f);
    std::vector<engine::Vector3> points;
    engine::Vector3 at = foot + engine::Vector3(0, 95.0f, 0);
    // Nine points make eight drops of 95 / 8 = 11.875, so the last point lies level with the
    // camera. The sideways jitter adds up from point to point, to at most 56 along x and 24 along
    // z.
    for (int i = 0; i < 9; ++i) {
        points.push_back(at);
        at += engine::Vector3(engine::Random::Range(-7.0f, 7.0f), -95.0f / 8.0f,
                              engine::Random::Range(-3.0f, 3.0f));
    }
    line->SetPositions(std::move(points));
}

void SkyLooks::LateUpdate() {
    const DayCycle* day = DayCycle::Existing();
    const WeatherManager* weather = WeatherManager::Existing();
    const DayAsset* profile = day ? day->selectedDayDataSet.get() : nullptr;
    engine::Material* sky = engine::RenderSettings::skybox().get();
    const float rain = weather ? weather->rainAmount : 0.0f;
    if (sky && profile) {
        // Rain thickens the cloud; stars show on the clear part of a dark sky.
        const float cloud = std::clamp(profile->cloudAmount + rain * 0.25f, 0.0f, 1.0f);
        sky->SetFloat("_CloudAmount", cloud);
        // With cloudAmount 0.5 and full rain, cloud is 0.75; at full lights intensity the stars
        // then get 1 - 0.75 * 0.85 = 0.3625. Even full cloud leaves 0.15.
        starAmount = std::clamp(day->realLightsIntensity, 0.0f, 1.0f) * (1.0f - cloud * 0.85f);
        sky->SetFloat("_StarAmount", starAmount);
    }
    const float flash = weather ? weather->lightningFlash : 0.0f;
    if (engine::Light* light = flashLight.get()) {
        light->SetEnabled(flash > 0.0f);
        light->SetIntensity(flash * kFlashIntensity);
    }
    // The bolt needs a stronger flash than the light does: at 0.2 the scene is still lit at 0.32
    // but the stroke is hidden.
    if (engine::LineRenderer* line = bolt.get()) line->SetEnabled(flash > 0.25f);
    // Sun shadows cost a pass; none while the day cycle says they would not show.
    if (engine::Light* sun = engine::RenderSettings::sun(); sun && day && day->initialized) {
        // The sun's own shadow type is read once, before the first write below; read later, it
        // could be the None set here and shadows would never return.
        if (!sunShadowsKnown_) {
            sunShadows_ = sun->shadows();
            sunShadowsKnown_ = true;
        }
        sun->SetShadows(day->shadowsIntensity > 0.0f ? sunShadows_ : engine::LightShadows::None);
        if (day->shadowsIntensity > 0.0f) sun->SetShadowStrength(0.7f * day->shadowsIntensity);
    }
}

}  // namespace game
