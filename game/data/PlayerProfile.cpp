/*
 * Converts the profile to and from JSON bytes and hands a merged one to its owner. Reading goes
 * from bytes to text to a filled record. Writing and merging go through LiveRecords, so the object
 * they are called on need not be the one affected.
 */
#include "game/data/PlayerProfile.h"

#include "engine/core/Log.h"
#include "game/data/LiveRecords.h"
#include "game/data/SaveJsonWriter.h"

namespace game {

using engine::Log;

std::vector<uint8_t> PlayerProfile::ToBytes() const {
    Log::Info("[PlayerManager] Profile ToBytes");
    const PlayerProfile* owned = LiveRecords::profile();
    const PlayerProfile& live = owned ? *owned : *this;
    const std::string json = ToSaveJson(live);
    return {json.begin(), json.end()};
}

std::shared_ptr<PlayerProfile> PlayerProfile::FromBytes(const std::vector<uint8_t>& bytes) {
    Log::Infof("[PlayerManager] Profile FromBytes lenght {}", bytes.size());
    return FromString(std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<PlayerProfile> PlayerProfile::FromString(std::string_view text) {
    // The last argument turns parse exceptions off: broken text yields a discarded value, which
    // is_object() rejects below.
    const engine::Json document = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    auto profile = std::make_shared<PlayerProfile>();
    if (!document.is_object() || !engine::FromJson(document, *profile, "PlayerProfile")) {
        Log::Warning("[PlayerManager] The profile text is not a readable profile; it is ignored.");
        return nullptr;
    }
    return profile;
}

void PlayerProfile::MergeWith(std::shared_ptr<PlayerProfile> incoming) {
    ProfileOwner* owner = LiveRecords::profileOwner();
    if (!incoming || !owner) {
        Log::Warning("[PlayerManager] Nothing to merge: the live profile is kept.");
        return;
    }
    owner->AdoptMergedProfile(std::move(incoming));
    // Raised only after the adoption, so that listeners looking up the live profile find the new
    // one.
    onProfileUpdated.Invoke();
}

}  // namespace game
