#include "game/presentation/SoundClips.h"

#include "engine/assets/AssetCatalog.h"
#include "game/core/QRN2Manager.h"
#include "game/data/DataCatalogue.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundClips::Take(const AssetReferenceAudioClip& reference) {
    // The reference's own clip: asking the loader again would decode the file anew whenever the
    // loader no longer lists it, a stall of a third of a second for a song.
    reference.Load();
    return reference.sharedClip();
}

void SoundClips::DecodeAhead(const AssetReferenceAudioClip& reference) {
    if (!reference.RuntimeKeyIsValid() || reference.isLoaded()) return;
    for (const engine::AssetLocation& at : engine::AssetCatalog::Locate(reference.runtimeKey()))
        if (at.kind == engine::AssetKind::Audio && !at.path.empty()) engine::AudioClip::DecodeAhead(at.path);
}

const GameSounds* SoundClips::Sounds() {
    if (const QRN2Manager* boot = QRN2Manager::Existing(); boot && boot->globalSounds)
        return boot->globalSounds;
    return DataCatalogue::gameSounds();
}

engine::RandomGenerator& SoundClips::Variety() {
    static engine::RandomGenerator variety(0x50D1C);
    return variety;
}

}  // namespace game
