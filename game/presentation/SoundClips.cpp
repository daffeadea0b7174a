#include "game/presentation/SoundClips.h"

#include "engine/assets/AssetLoader.h"
#include "game/core/QRN2Manager.h"
#include "game/data/DataCatalogue.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundClips::Take(const AssetReferenceAudioClip& reference) {
    reference.Load();
    if (!reference.clip()) return nullptr;
    // A second hold on the loaded clip, let go at once: the loader's count stays the reference's, and
    // the source keeps the clip itself.
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::AudioClip>(reference);
    handle.WaitForCompletion();
    std::shared_ptr<engine::AudioClip> shared;
    if (handle.state() && !handle.state()->assets.empty())
        shared = std::dynamic_pointer_cast<engine::AudioClip>(handle.state()->assets.front());
    engine::AssetLoader::Release(handle);
    return shared;
}

const GameSounds* SoundClips::Sounds() {
    if (const QRN2Manager* boot = QRN2Manager::Existing(); boot && boot->globalSounds)
        return boot->globalSounds;
    return DataCatalogue::gameSounds();
}

}  // namespace game
