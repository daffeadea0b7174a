#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "game/core/MapList.h"
#include "game/core/SingletonPersistant.h"
#include "game/data/AssetReferences.h"
#include "game/data/FullAxle.h"
#include "game/data/PlayerProfile.h"

namespace game {

class LicenseSpecs;
class TruckSpecs;
class TrailerSpecs;

// The persistent owner of the one live profile. Every change of balances, experience, job,
// vehicle selection and map selection goes through it and is announced by one of its events.
class PlayerManager : public SingletonPersistant<PlayerManager> {
  public:
    using PlayerInitialized = engine::Event<>;
    using MoneyChanged = engine::Event<int>;
    using MoneyPremiumChanged = engine::Event<float>;
    using XpChanged = engine::Event<int>;
    using JobAccepted = engine::Event<std::shared_ptr<CurrentJobSaveData>>;
    using JobCancelled = engine::Event<>;
    using OnSelectTruck = engine::Event<std::shared_ptr<TruckSaveData>>;
    using OnSelectTrailer = engine::Event<std::shared_ptr<TrailerSaveData>>;
    using OnDeselectTruck = engine::Event<>;
    using OnDeselectTrailer = engine::Event<>;
    using OnRemoveTruckFromGame = engine::Event<std::shared_ptr<TruckSaveData>>;
    using OnRemoveTrailerFromGame = engine::Event<std::shared_ptr<TrailerSaveData>>;
    using OnMapSelected = engine::Event<std::string>;
    using ProfileHashModified = engine::Event<>;

    // Stored keys of the profile.
    static constexpr const char* kProfileKey = "PlayerProfile";
    static constexpr const char* kHashKey = "HASH";
    // Where a profile that failed its check is kept for support; nothing reads it back.
    static constexpr const char* kRejectedProfileKey = "PlayerProfile.rejected";
    static constexpr const char* kNoHash = "NO_HASH_GENERATED";
    // Longer names are cut to this many characters (code points), with a warning.
    static constexpr size_t kMaxNameLength = 64;
    // A stored profile longer than this (bytes, scrambled) fails its check and is kept aside.
    static constexpr size_t kMaxStoredProfileBytes = 4 * 1024 * 1024;

    // Makes the surviving manager the records' profile owner.
    PlayerManager();

    // The map list, whose compatible formats the start-up map check reads.
    engine::Ref<MapList> loadMapsMetadata;

  private:
    engine::Ref<engine::AudioSource> audioSource;

  public:
    std::string id;
    std::shared_ptr<PlayerProfile> profile;

    static inline PlayerInitialized OnPlayerInitialized;
    static inline MoneyChanged OnMoneyChanged;
    static inline MoneyPremiumChanged OnMoneyPremiumChanged;
    static inline XpChanged OnXpChanged;
    static inline JobAccepted onJobAccepted;
    static inline JobCancelled onJobCancelled;
    static inline OnSelectTruck onSelectTruck;
    static inline OnSelectTrailer onSelectTrailer;
    static inline OnDeselectTruck onDeselectTruck;
    static inline OnDeselectTrailer onDeselectTrailer;
    static inline OnRemoveTruckFromGame onRemoveTruckFromGame;
    static inline OnRemoveTrailerFromGame onRemoveTrailerFromGame;
    static inline OnMapSelected onMapSelected;
    // Raised when the stored profile failed its check and was replaced by a new one.
    static inline ProfileHashModified OnProfileHashModified;

    // Profile lifecycle.
    void Init();
    void LoadProfile();
    // Writes the hash and the scrambled JSON in one commit: a crash leaves the old pair or the new.
    void SaveProfile();
    // Takes a profile that replaces the live one (a cloud save): migrates and saves it.
    void MergeProfile(std::shared_ptr<PlayerProfile> incoming);
    void ResetProfile();
    void ApplyPremiumMoneyMigration();
    void ApplyGearboxesMigrationV1();

    // Balances. Premium money is rounded to 2 decimals, halves to even.
    void AddMoney(int amount, bool autoSaveProfile);
    void AddPremiumMoney(float amount, bool autoSaveProfile);
    void SpendMoney(int amount, bool saveProfile);
    void SpendPremiumMoney(float amount, bool saveProfile);
    void SpendAllMoney();
    void SpendAllPremiumMoney();
    void UpdateMoney();
    void UpdatePremiumMoney();
    void GivePremiumCoinFraction();

    // Experience and licence.
    LicenseSpecs* GetCurrentLicense() const;
    void AddXp(int amount);
    void RemoveXp(int amount);
    void ResetXp();

    // Job.
    void AcceptJob(std::shared_ptr<CurrentJobSaveData> job);
    void CancelJob();

    // Truck and trailer selection.
    std::shared_ptr<TruckSaveData> SelectTruck(std::shared_ptr<TruckSaveData> truck);
    std::shared_ptr<TrailerSaveData> SelectTrailer(std::shared_ptr<TrailerSaveData> trailer);
    void DeselectTruck();
    void DeselectTrailer();
    void PutTruckInStorage(std::shared_ptr<TruckSaveData> truck);
    void PutTrailerInStorage(std::shared_ptr<TrailerSaveData> trailer);
    void RemoveTruckFromStorage(const std::shared_ptr<TruckSaveData>& truck);
    void RemoveTrailerFromStorage(const std::shared_ptr<TrailerSaveData>& trailer);
    void RemoveTruckFromGame(std::shared_ptr<TruckSaveData> truck);
    void RemoveTrailerFromGame(std::shared_ptr<TrailerSaveData> trailer);
    std::shared_ptr<TruckSaveData> AddTruck(const TruckSpecs& truckSpecs);
    std::shared_ptr<TrailerSaveData> AddTrailer(const TrailerSpecs& trailerSpecs);
    std::vector<std::shared_ptr<AxleSaveData>> AddAxles(const std::vector<FullAxle>& fullAxle) const;

    // Map selection.
    void SelectMapById(const std::string& uniqueId, const std::string& displayName);
    void SelectMapByFolder(const std::string& folderPath, const std::string& uniqueId,
                           const std::string& displayName);
    void SelectMap(const std::string& name);
    bool HasMapSelected() const;
    void FallbackToFirstOfficialMapAndCancelJobIfAny();
    // Start-up check of the selected map; falls back to the first official map when it is unusable.
    void OnSceneLoaded_CheckMapOnlyInMenu();
    // Whether the selected map is still there: an official map in the catalogue, a custom map's
    // folder (the current job's) with its three files.
    bool SelectedMapExists(const std::string& mapName, bool isOfficialMap) const;

    // Interface sounds on the manager's own source.
    void PlayUISound(const AssetReferenceAudioClip& clip, float volume, float startTime);
    void StopUISound();

    // The map format held in characters 19 to 21 of a map's unique id; -1 when there is none.
    static int MapFormatOf(const std::string& mapUniqueId);
    bool IsCompatibleFormat(int format) const;
    // The scramble key of the stored profile, from the global tuning asset.
    static int ProfileScrambleKey();

    // The first official map, as its shipped metadata names it: the start-up check compares a
    // selection with that metadata, so any other id would make the fallback itself fail the check
    // at the next start and cancel the job taken on it.
    static constexpr const char* FALLBACK_MAP_NAME = "USA-WEST";
    static constexpr const char* FALLBACK_MAP_UNIQUE_ID = "e22aa6621d574284aea00450c480f16a";

  private:

    std::shared_ptr<PlayerProfile> CreateNewPlayer(const std::string& playerId);
    void ApplyCorrectedMapNamesMigration();
    void ApplyLanguageSchemaMigration();
    // Keeps what was stored for support, tells the player and starts again with a new profile.
    void RejectStoredProfile(const std::string& storedText);
    void SetPremiumMoney(double value);
    void PlaySpendSound();
    // The manager's own source, taken again whenever it is found missing.
    engine::AudioSource* TakeAudioSource();

    bool ShouldFallbackForRenamedOrRetaggedMap() const;
    bool ShouldFallbackByNameUidInconsistency() const;
    // Cuts over-long names; true when any was cut.
    bool CapProfileTexts();
    // Tells the player once, until a save succeeds again, that progress cannot be saved.
    void ReportSaveProblem();

    size_t lastSaveSize_ = 0;  // the next save's text is about as long
    bool saveProblemShown_ = false;
};

}  // namespace game
