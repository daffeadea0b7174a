/*
 * Turns a player profile into save bytes and back, and puts a loaded profile in the place of the
 * live one. Reading goes from bytes to text to JSON to a new object, with null for anything
 * unreadable; MergeWith takes that null and keeps the live profile.
 */
#include "game/core/PlayerProfile.h"

#include "engine/core/Log.h"
#include "game/core/PlayerManager.h"
#include "game/core/SaveJsonWriter.h"

namespace game {

using engine::Log;

std::vector<uint8_t> PlayerProfile::ToBytes() const {
    Log::Info("[PlayerManager] Profile ToBytes");
    PlayerManager* manager = PlayerManager::Instance();
    // The manager's profile goes before the object this is called on, which is written only when
    // no live profile exists.
    const PlayerProfile& live = manager && manager->profile ? *manager->profile : *this;
    const std::string json = ToSaveJson(live);
    return {json.begin(), json.end()};
}

std::shared_ptr<PlayerProfile> PlayerProfile::FromBytes(const std::vector<uint8_t>& bytes) {
    Log::Infof("[PlayerManager] Profile FromBytes lenght {}", bytes.size());
    return FromString(std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<PlayerProfile> PlayerProfile::FromString(std::string_view text) {
    // Parsing runs with exceptions off: malformed text gives a discarded value, which fails the
    // object test below instead of throwing.
    const engine::Json document = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    auto profile = std::make_shared<PlayerProfile>();
    if (!document.is_object() || !engine::FromJson(document, *profile, "PlayerProfile")) {
        Log::Warning("[PlayerManager] The profile text is not a readable profile; it is ignored.");
        return nullptr;
    }
    return profile;
}

void PlayerProfile::MergeWith(std::shared_ptr<PlayerProfile> incoming) {
    PlayerManager* manager = PlayerManager::Instance();
    if (!incoming || !manager) {
        Log::Warning("[PlayerManager] Nothing to merge: the live profile is kept.");
        return;
    }
    incoming->license = nullptr;
    Log::Info("[PlayerManager] Starting merge profile.");
    // The whole profile is swapped, with no values added up or combined. This comes before the
    // license lookup, the migrations and the save, which all go through the manager.
    manager->profile = incoming;
    Log::Info("[PlayerManager] Display name: " + incoming->displayName);
    Log::Info("[PlayerManager] Company name: " + incoming->companyName);
    Log::Infof("[PlayerManager] Money money: {}", incoming->money);
    Log::Infof("[PlayerManager] Premium money: {}", incoming->moneyPremium);
    Log::Infof("[PlayerManager] XP: {}", incoming->xp);
    Log::Info("[PlayerManager] License: " + incoming->license.name());
    incoming->license = manager->GetCurrentLicense();
    Log::Info("[PlayerManager] License: " + incoming->license.name());
    if (!incoming->isGearboxesMigratedV1) manager->ApplyGearboxesMigrationV1();
    if (!incoming->isPremiumMoneyMigrated) manager->ApplyPremiumMoneyMigration();
    // Saving follows the migrations, and listeners come last, so they find the license set and the
    // migrations applied.
    manager->SaveProfile();
    Log::Info("[PlayerManager] End merge profile.");
    onProfileUpdated.Invoke();
}

}  // namespace game
