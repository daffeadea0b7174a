/*
 * Looks for free ground for a trailer by handing SmartSpawner a box taken from the model, or a
 * default one, together with the wanted pose, which is logged first.
 */
#include <cstdio>

#include "engine/core/Log.h"
#include "game/trailer/Trailer.h"
#include "game/world/LevelManager.h"
#include "game/world/SmartSpawner.h"

namespace game {

namespace {

// A semi-trailer's box when its model has no "SpawnArea": about its body, above the ground.
const engine::Vector3 kDefaultAreaCenter(0.0f, 2.2f, 0.0f);
const engine::Vector3 kDefaultAreaSize(3.0f, 3.0f, 14.0f);

void LogVector(const char* label, const engine::Vector3& v) {
    char text[128];
    std::snprintf(text, sizeof text, "[LevelManager] %s (%.2f, %.2f, %.2f)", label, v.x, v.y, v.z);
    engine::Log::Info(text);
}

}  // namespace

std::optional<engine::Vector3> LevelManager::FindTrailerSpace(const Trailer& trailer,
                                                              const engine::Vector3& position,
                                                              const engine::Quaternion& rotation) {
    engine::Vector3 center = kDefaultAreaCenter, size = kDefaultAreaSize;
    // A "SpawnArea" child replaces both defaults together. Its local position becomes the box's
    // centre and its local scale the box's size, so a child scaled (3, 4, 12) asks for a box of 3
    // by 4 by 12. These values are relative to the child's parent, which is why position and
    // rotation are passed along separately.
    if (const engine::Transform* area = trailer.transform()->Find("SpawnArea")) {
        center = area->localPosition();
        size = area->localScale();
    }
    LogVector("initPos", position);
    const engine::Vector3 euler = rotation.eulerAngles();
    LogVector("initRot", euler);
    LogVector("spawnAreaCenter", center);
    LogVector("spawnAreaSize", size);
    return SmartSpawner::Instance()->FindEmptySpace(position, center, size, rotation,
                                                    SmartSpawner::SpawnMode::Trailer);
}

}  // namespace game
