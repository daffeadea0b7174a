/*
 * Creates three scene objects, the first carrying both day cycle and weather, and registers two
 * named start-up callbacks with LevelManager.
 */
#include "game/world/LevelSkyManagers.h"

#include "engine/core/Core.h"
#include "engine/render/ReflectionProbe.h"
#include "game/world/DayCycle.h"
#include "game/world/LevelManager.h"
#include "game/world/ReflectionProbeLevel.h"
#include "game/world/SmartSpawner.h"
#include "game/world/WeatherManager.h"

namespace game {

void LevelSkyManagers::Create() {
    engine::GameObject* sky = engine::GameObject::Create("DayCycle");
    sky->AddComponent<DayCycle>();
    sky->AddComponent<WeatherManager>();
    engine::GameObject::Create("SmartSpawner")->AddComponent<SmartSpawner>();
    engine::GameObject* probe = engine::GameObject::Create("ReflectionProbe");
    probe->AddComponent<engine::ReflectionProbe>();
    probe->AddComponent<ReflectionProbeLevel>();
    // Registration only stores the work: Instance() is looked up when the callback runs, so
    // nothing here calls Init directly.
    LevelManager::SetManagerInit("WeatherManager", [] { WeatherManager::Instance()->Init(); });
    LevelManager::SetManagerInit("DayCycle", [] { DayCycle::Instance()->Init(); });
}

}  // namespace game
