/*
 * Counts real time and releases unused assets each time the interval has passed.
 */
#include "game/core/GarbageCollectorManager.h"

#include "engine/assets/AssetLoader.h"

namespace game {

void GarbageCollectorManager::SetTime(int time) {
    // The time already counted is kept: going from 60 to 10 after 30 s brings a collection at the
    // next Update.
    maxTimeBetweenGarbageCollections = time;
    engine::Log::Info("[GarbageCollectorManager] Garbage Collector every " + std::to_string(time) +
                      " seconds.");
}

void GarbageCollectorManager::Update() {
    _timeSinceLastGarbageCollection += engine::Time::unscaledDeltaTime();
    if (_timeSinceLastGarbageCollection > static_cast<float>(maxTimeBetweenGarbageCollections))
        CollectGarbage();
}

void GarbageCollectorManager::CollectGarbage() {
    _timeSinceLastGarbageCollection = 0;
    engine::AssetLoader::ReleaseUnused();
    ++collections_;
}

}  // namespace game
