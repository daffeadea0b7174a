// PlayerManager: the profile's start-up, storage and migrations.

#include <set>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Rounding.h"
#include "game/core/GameStartup.h"
#include "game/core/PlayerManager.h"
#include "game/core/JsonTextRepair.h"
#include "game/core/PlayerMessages.h"
#include "game/core/SecureHelper.h"
#include "game/core/StoreNotices.h"
#include "game/data/GameOptions.h"
#include "game/data/ResourcesManager.h"
#include "game/data/SaveJsonWriter.h"

namespace game {

using engine::Log;
using engine::PlayerPrefs;

int PlayerManager::ProfileScrambleKey() {
    const GameOptions* options = ResourcesManager::Options();
    return options ? options->profileScrambleKey : GameOptions::kDefaultProfileScrambleKey;
}

void PlayerManager::Init() {
    TakeAudioSource();
    // A store that cannot be written still loaded what it holds: play on it, and say so.
    StoreNotices::Show();
    if (PlayerPrefs::HasKey(kProfileKey)) {
        LoadProfile();
    } else {
        Log::Info("[PlayerManager] No player profile found.");
        CreateNewPlayer("");
        SaveProfile();
    }
    if (!profile->isPremiumMoneyMigrated) ApplyPremiumMoneyMigration();
    if (!profile->isGearboxesMigratedV1) ApplyGearboxesMigrationV1();
    if (!profile->isCorrectedMapNamesMigrated) ApplyCorrectedMapNamesMigration();
    if (profile->languageSchemaVersion <= 0) ApplyLanguageSchemaMigration();
    OnPlayerInitialized.Invoke();
    OnSceneLoaded_CheckMapOnlyInMenu();
    Log::Info("[PlayerManager] Initialized.");
}

void PlayerManager::LoadProfile() {
    Log::Info("[PlayerManager] Loading Profile.");
    profile = std::make_shared<PlayerProfile>();
    const std::string stored = PlayerPrefs::GetString(kProfileKey);
    if (stored.size() > kMaxStoredProfileBytes) {
        Log::Errorf("[PlayerManager] The stored profile is {} bytes, more than a profile can be.",
                    stored.size());
        RejectStoredProfile(stored);
        return;
    }
    const std::string json = SecureHelper::EncryptDecrypt(stored, ProfileScrambleKey());
    const std::string hash = PlayerPrefs::GetString(kHashKey, kNoHash);
    // A profile from before hashes existed passes without one, but only when it is a readable
    // record: anything else would start the player with a half-read profile.
    const bool hashPasses = hash == kNoHash || hash == SecureHelper::Hash(json);
    // One value JSON cannot hold (NaN, a lone surrogate, a huge text) costs only its field.
    int repairs = 0;
    const engine::Json document =
        hashPasses ? engine::Json::parse(JsonTextRepair::Repair(json, kMaxStoredTextBytes, repairs), nullptr,
                                         false)
                   : engine::Json();
    if (repairs > 0) {
        Log::Warningf("[PlayerManager] {} stored profile values could not be read; those fields are refused.",
                      repairs);
    }
    engine::ReadContext read(kProfileKey);
    if (!document.is_object() || !engine::FromJson(document, *profile, read)) {
        RejectStoredProfile(stored);
        return;
    }
    const bool capped = CapProfileTexts();
    if (read.warningCount() > 0 || capped || repairs > 0) {
        // A refused field keeps its default, an adjusted one the nearest value it can hold; what
        // was stored goes aside in the next save's commit, before the profile is written over.
        Log::Warning("[PlayerManager] Some profile fields could not be read as stored.");
        KeepStoredProfileAside(stored);
        PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("profile_fields_kept_aside"));
    }
    profile->license = GetCurrentLicense();
}

void PlayerManager::KeepStoredProfileAside(const std::string& storedText) {
    const std::string prefix = std::string(kRejectedProfileKey) + ".";
    std::vector<std::string> kept = PlayerPrefs::Store().KeysWithPrefix(prefix);
    // Refused again at the next start (nothing could be saved): one copy is enough.
    if (!kept.empty() && PlayerPrefs::GetString(kept.back()) == storedText) return;
    const std::string stamp = engine::KeyValueStore::Timestamp();
    // After the newest in key order, so that the order stays the order they were put aside in.
    const auto usable = [&kept](const std::string& key) { return kept.empty() || key > kept.back(); };
    std::string key = prefix + stamp;
    for (int n = 2; !usable(key) && n < 100; ++n) key = fmt::format("{}{}-{:02}", prefix, stamp, n);
    if (!usable(key)) key = kept.back() + "+";  // the clock went back
    // The dates sort as they happened: the first are the oldest.
    for (size_t i = 0; i + kKeptRejectedProfiles <= kept.size(); ++i) PlayerPrefs::DeleteKey(kept[i]);
    PlayerPrefs::SetString(key, storedText);
    Log::Warningf("[PlayerManager] The stored profile is kept as '{}'.", key);
}

bool PlayerManager::CapProfileTexts() {
    bool capped = false;
    const auto cap = [&capped](std::string& text, const char* field) {
        // Counted in code points: a cut never splits a character.
        size_t characters = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
            if (++characters > kMaxNameLength) {
                Log::Warningf("[PlayerManager] The profile's {} is longer than {} characters; it is cut.",
                              field, kMaxNameLength);
                text.resize(i);
                capped = true;
                return;
            }
        }
    };
    cap(profile->displayName, "displayName");
    cap(profile->companyName, "companyName");
    return capped;
}

void PlayerManager::RejectStoredProfile(const std::string& storedText) {
    // Committed together with the new profile by the reset's save.
    KeepStoredProfileAside(storedText);
    PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("profile_problem_reset"));
    Log::Warning("There was a problem with your Profile. It will be reseted.");
    OnProfileHashModified.Invoke();
    ResetProfile();
}

void PlayerManager::SaveProfile() {
    if (!profile) return;
    CapProfileTexts();
    const std::string json = ToSaveJson(*profile, lastSaveSize_);
    lastSaveSize_ = json.size();
    // Both keys go into the same commit: a crash leaves the old pair or the new one, never a
    // profile with another profile's hash.
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(2);
    values.emplace_back(kHashKey, SecureHelper::Hash(json));
    values.emplace_back(kProfileKey, SecureHelper::EncryptDecrypt(json, ProfileScrambleKey()));
    PlayerPrefs::SetStrings(std::move(values));
    // A failed commit keeps everything pending: the next save tries again with all of it.
    PlayerPrefs::Save();
    StoreNotices::Show();
}

void PlayerManager::ResetProfile() {
    PlayerPrefs::DeleteKey(kProfileKey);
    Log::Info("[PlayerManager] Profile has been deleted.");
    CreateNewPlayer("");
    SaveProfile();
}

std::shared_ptr<PlayerProfile> PlayerManager::CreateNewPlayer(const std::string& playerId) {
    Log::Info("[PlayerManager] Creating new player.");
    auto created = std::make_shared<PlayerProfile>();
    created->displayName = playerId;
    created->money = 0;
    created->time = 6.85f;
    created->license = nullptr;
    created->languageSchemaVersion = 1;
    profile = created;
    return created;
}

void PlayerManager::ApplyPremiumMoneyMigration() {
    Log::Info("ApplyPremiumMoneyMigration");
    const float coins =
        static_cast<float>(profile->premiumMoneyFraccion) / 10.0f + static_cast<float>(profile->premiumMoney);
    profile->moneyPremium = engine::RoundHalfEven(coins, 2);
    profile->premiumMoney = 0;
    profile->premiumMoneyFraccion = 0;
    profile->isPremiumMoneyMigrated = true;
    SaveProfile();
}

void PlayerManager::ApplyGearboxesMigrationV1() {
    std::vector<std::shared_ptr<TruckSaveData>> trucks;
    std::set<std::string> seenIds;
    std::set<const TruckSaveData*> seenRecords;
    const auto collect = [&](const std::shared_ptr<TruckSaveData>& truck) {
        if (!truck) return;
        const bool fresh = truck->uniqueId.empty() ? seenRecords.insert(truck.get()).second
                                                   : seenIds.insert(truck->uniqueId).second;
        if (fresh) trucks.push_back(truck);
    };
    for (const auto& truck : profile->storedTrucks) collect(truck);
    const auto& job = profile->currentJob;
    if (job && job->HasTruckSelected() && job->truck->isOwned) collect(job->truck);

    for (const auto& truck : trucks) {
        if (!truck->isOwned) continue;
        const TruckSpecs* specs = truck->GetSpecs();
        if (!specs || !specs->stockGearbox) continue;
        const std::string& stock = specs->stockGearbox->name();
        if (!truck->gearboxData) truck->gearboxData = std::make_shared<GearboxSaveData>();
        if (truck->gearboxData->specsId == stock) continue;
        truck->gearboxData->specsId = stock;
        truck->gearboxData->useHs = 0;
        truck->gearboxData->oilHs = 0;
        truck->gearboxData->oilLevel = 100;
    }
    profile->isGearboxesMigratedV1 = true;
    SaveProfile();
}

void PlayerManager::ApplyCorrectedMapNamesMigration() {
    profile->currentJob->mapName.clear();
    profile->lastMapPlayed.clear();
    profile->currentJob->acceptedJob = false;
    profile->isCorrectedMapNamesMigrated = true;
    SaveProfile();
}

void PlayerManager::ApplyLanguageSchemaMigration() {
    Log::Warning("[PlayerManager] Language schema outdated. Forcing language auto-detect.");
    GameStartup::ResetLanguageChoice();
    profile->languageSchemaVersion = 1;
    SaveProfile();
}

}  // namespace game
