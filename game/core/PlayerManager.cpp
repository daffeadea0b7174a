/*
 * Applies gameplay changes to the live PlayerProfile: balances, experience, the current job, the
 * selected or stored vehicles and the selected map. A typical method edits the record, saves it
 * where the change calls for that, and then raises a static event with the new value, so listeners
 * run after the data is final. Vehicle records are shared pointers that move between the current
 * job and the storage lists, so one record keeps its identity throughout. The menu check ties the
 * map half together: it tests the selection in several ways and, when one fails, cancels an
 * accepted job and selects the fallback map. Apart from a few guarded methods, the code expects
 * the profile and its currentJob to be set already.
 */
#include "game/core/PlayerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Rounding.h"
#include "engine/platform/Files.h"
#include "game/core/AddressableManager.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/MenuScreens.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameSounds.h"
#include "game/data/LiveRecords.h"
#include "game/data/MapMetadata.h"
#include "game/data/ResourcesManager.h"

namespace game {

namespace {

// Records reach the live profile through whichever manager survives.
class PersistentProfileOwner : public ProfileOwner {
  public:
    // Looks the manager up on each call instead of holding a pointer, so it follows whichever
    // instance exists now. Gives null both when there is no manager and when its profile is not
    // loaded yet.
    PlayerProfile* LiveProfile() override {
        PlayerManager* manager = PlayerManager::Existing();
        return manager && manager->profile ? manager->profile.get() : nullptr;
    }
    // With no manager the incoming profile is simply dropped; otherwise ownership moves on to
    // MergeProfile.
    void AdoptMergedProfile(std::shared_ptr<PlayerProfile> incoming) override {
        if (PlayerManager* manager = PlayerManager::Existing()) manager->MergeProfile(std::move(incoming));
    }
};

// Lives at namespace scope because its address is handed to LiveRecords and must outlast any
// single manager.
PersistentProfileOwner persistentProfileOwner;

}  // namespace

// A second manager registers the same object again, which changes nothing, since the owner itself
// holds no manager.
PlayerManager::PlayerManager() {
    LiveRecords::SetProfileOwner(&persistentProfileOwner);
}

// The incoming record must not be null: it is dereferenced at once. It becomes the live profile
// itself, not a copy, so code still holding the previous shared pointer keeps a record that no
// longer receives changes.
void PlayerManager::MergeProfile(std::shared_ptr<PlayerProfile> incoming) {
    incoming->license = nullptr;
    engine::Log::Info("[PlayerManager] Starting merge profile.");
    // Must come before the license and migration steps below: GetCurrentLicense and both
    // migrations work on the profile member, not on the argument, and would otherwise read and
    // alter the replaced record.
    profile = incoming;
    engine::Log::Info("[PlayerManager] Display name: " + incoming->displayName);
    engine::Log::Info("[PlayerManager] Company name: " + incoming->companyName);
    engine::Log::Infof("[PlayerManager] Money money: {}", incoming->money);
    engine::Log::Infof("[PlayerManager] Premium money: {}", incoming->moneyPremium);
    engine::Log::Infof("[PlayerManager] XP: {}", incoming->xp);
    engine::Log::Info("[PlayerManager] License: " + incoming->license.name());
    // The license is worked out again from the merged XP; whatever license the incoming record
    // carried was dropped on entry.
    incoming->license = GetCurrentLicense();
    engine::Log::Info("[PlayerManager] License: " + incoming->license.name());
    if (!incoming->isGearboxesMigratedV1) ApplyGearboxesMigrationV1();
    if (!incoming->isPremiumMoneyMigrated) ApplyPremiumMoneyMigration();
    // Each migration saves on its own, but both may be skipped, so this save is what guarantees
    // that the merged record is written.
    SaveProfile();
    engine::Log::Info("[PlayerManager] End merge profile.");
}

using engine::Log;

namespace {

// Premium money is kept at 2 decimals, rounded in double precision and stored as a float.
float RoundPremium(double value) {
    return static_cast<float>(engine::RoundHalfEven(value, 2));
}

// Compares pointers, not contents: two records with equal fields are still different entries. A
// record that is not in the list leaves it unchanged.
template <class Record>
void EraseFirst(std::vector<std::shared_ptr<Record>>& list, const std::shared_ptr<Record>& record) {
    auto it = std::find(list.begin(), list.end(), record);
    if (it != list.end()) list.erase(it);
}

// Yields nothing for a null asset or for text that cannot be read into the metadata, so callers
// can skip such assets. The result is a value that does not depend on the asset staying loaded.
std::optional<MapMetadata> ReadMetadata(const engine::TextAsset* asset) {
    MapMetadata metadata;
    if (!asset || !engine::FromJsonString(asset->text(), metadata, asset->name())) return std::nullopt;
    return metadata;
}

}  // namespace

// ---- Balances ----

void PlayerManager::AddMoney(int amount, bool autoSaveProfile) {
    profile->money += amount;
    if (autoSaveProfile) SaveProfile();
    OnMoneyChanged.Invoke(profile->money);
}

// The sum is formed in double and only the rounded result is narrowed back to float.
void PlayerManager::AddPremiumMoney(float amount, bool autoSaveProfile) {
    profile->moneyPremium = RoundPremium(static_cast<double>(profile->moneyPremium) + amount);
    if (autoSaveProfile) SaveProfile();
    OnMoneyPremiumChanged.Invoke(profile->moneyPremium);
}

// The balance may go below zero: 50 minus 80 leaves -30. A caller that must not overdraw has to
// compare first.
void PlayerManager::SpendMoney(int amount, bool saveProfile) {
    // No floor: tolls and tows charge without asking.
    profile->money -= amount;
    PlaySpendSound();
    if (saveProfile) SaveProfile();
    OnMoneyChanged.Invoke(profile->money);
}

// Unlike SpendMoney this stops at zero: 1.5 minus 2 leaves 0, and the event carries that 0.
void PlayerManager::SpendPremiumMoney(float amount, bool saveProfile) {
    profile->moneyPremium = RoundPremium(std::max(static_cast<double>(profile->moneyPremium) - amount, 0.0));
    PlaySpendSound();
    if (saveProfile) SaveProfile();
    OnMoneyPremiumChanged.Invoke(profile->moneyPremium);
}

void PlayerManager::SpendAllMoney() {
    profile->money = 0;
    SaveProfile();
    OnMoneyChanged.Invoke(profile->money);
}

void PlayerManager::SpendAllPremiumMoney() {
    profile->moneyPremium = 0;
    SaveProfile();
    OnMoneyPremiumChanged.Invoke(profile->moneyPremium);
}

// Changes and saves nothing; it raises the event again with the present balance so that listeners
// can refresh.
void PlayerManager::UpdateMoney() {
    OnMoneyChanged.Invoke(profile->money);
}

void PlayerManager::UpdatePremiumMoney() {
    OnMoneyPremiumChanged.Invoke(profile->moneyPremium);
}

// Adds a tenth of a premium coin, and only when the QRN2Manager exists and has the option switched
// on; otherwise there is no animation, save or event.
void PlayerManager::GivePremiumCoinFraction() {
    QRN2Manager* bootstrap = QRN2Manager::Existing();
    if (!bootstrap || !bootstrap->getPremiumCoinsWithAds) return;
    const double premium = profile->moneyPremium;
    // True when this tenth completes a whole coin: 2.9 has the fraction 0.9 and becomes 3.0, while
    // 2.8 only reaches 2.9. The rounding matters because 0.9 stored as a float is slightly below
    // 0.9 and would fail the comparison.
    const bool isCoinWinned = engine::RoundHalfEven(premium - std::floor(premium), 2) >= 0.9;
    // The menu has its own animation; in any other scene the fade manager plays it.
    if (engine::SceneManager::GetActiveScene().name() == "Menu") {
        MenuScreens::StartPremiumCoinWinAnimation(isCoinWinned);
    } else {
        FadeInOutManager::Instance()->StartPremiumCoinWinAnimation(isCoinWinned);
    }
    // Starts from the balance read before the animation call, so the amount added matches the one
    // the animation was chosen by.
    profile->moneyPremium = RoundPremium(premium + 0.1f);
    SaveProfile();
    OnMoneyPremiumChanged.Invoke(profile->moneyPremium);
}

void PlayerManager::PlaySpendSound() {
    QRN2Manager* bootstrap = QRN2Manager::Existing();
    if (bootstrap && bootstrap->globalSounds) PlayUISound(bootstrap->globalSounds->spendMoney, 0.2f, 0.0f);
}

// ---- Experience and licence ----

LicenseSpecs* PlayerManager::GetCurrentLicense() const {
    // The list order decides, not the size of the requirement.
    LicenseSpecs* current = nullptr;
    // MergeProfile, AddXp and the other callers store this result in the profile, yet it is also
    // callable before a profile exists and then gives null.
    if (!profile) return nullptr;
    for (const auto& license : ResourcesManager::GetLicenses()) {
        // There is no early exit, so the last entry whose requirement is met wins. With
        // requirements 0, 100, 500 and 250 XP the result is the second; listed as 0, 500, 100 with
        // 600 XP it would be the one requiring 100. The list therefore has to be kept in ascending
        // order.
        if (license && license->requieredPoints <= profile->xp) current = license.get();
    }
    // Null when no entry is reached. The pointer is borrowed from the license list and must not be
    // deleted by the caller.
    return current;
}

void PlayerManager::AddXp(int amount) {
    profile->xp += amount;
    // Worked out after the XP change and before the event, so a listener that reads the license
    // sees the one matching the new total.
    profile->license = GetCurrentLicense();
    SaveProfile();
    OnXpChanged.Invoke(profile->xp);
}

void PlayerManager::RemoveXp(int amount) {
    // XP stops at zero: 30 minus 50 leaves 0. The license can drop as a result, as it is derived
    // from the new total.
    profile->xp = std::max(profile->xp - amount, 0);
    profile->license = GetCurrentLicense();
    SaveProfile();
    OnXpChanged.Invoke(profile->xp);
}

void PlayerManager::ResetXp() {
    profile->xp = 0;
    SaveProfile();
    profile->license = GetCurrentLicense();
    OnXpChanged.Invoke(profile->xp);
}

// ---- Job ----

void PlayerManager::AcceptJob(std::shared_ptr<CurrentJobSaveData> job) {
    Log::Info("[PlayerManager] AcceptJob");
    profile->currentJob = job;
    onJobAccepted.Invoke(job);
}

// Builds a fresh job that carries over just the owned vehicles and the map, then swaps it in. Does
// not save by itself; the map fallback below does so through SelectMapById.
void PlayerManager::CancelJob() {
    auto next = std::make_shared<CurrentJobSaveData>();
    // A copy of the pointer, not a reference, so the old job stays alive after currentJob is
    // replaced.
    const std::shared_ptr<CurrentJobSaveData> old = profile->currentJob;
    if (old->HasTruckSelected()) {
        // An owned truck stays selected, only without its load. It moves straight from the old job
        // to the new one and never enters storage.
        if (old->truck->isOwned) {
            old->truck->isLoaded = false;
            next->truck = old->truck;
        } else {
            DeselectTruck();  // a lent truck goes back to the company
        }
    }
    if (old->HasTrailerSelected()) {
        if (old->trailer->isOwned) {
            old->trailer->isLoaded = false;
            next->trailer = old->trailer;
        } else {
            // Works on profile->currentJob, which is still the old job at this point. After the
            // swap it would find no lent trailer to release.
            DeselectTrailer();
        }
    }
    // Either field is enough to count as a selected map, and then all four map fields move
    // together so that they keep describing the same map.
    if (!old->mapUniqueId.empty() || !old->mapName.empty()) {
        next->mapUniqueId = old->mapUniqueId;
        next->mapName = old->mapName;
        next->isOfficialMap = old->isOfficialMap;
        next->mapFolderPath = old->mapFolderPath;
    }
    profile->currentJob = next;
    // The boosts belong to the cancelled job and must not carry over to the next one.
    profile->bonus->boostJobTime = false;
    profile->bonus->boostJobPayment = false;
    profile->bonus->boostJobXP = false;
    Log::Info("[PlayerManager] Job Cancelled.");
    onJobCancelled.Invoke();
}

// ---- Truck and trailer selection ----
// Invariant: an owned vehicle is either stored or selected, never both; a lent one is never stored.

std::shared_ptr<TruckSaveData> PlayerManager::SelectTruck(std::shared_ptr<TruckSaveData> truck) {
    const auto& job = profile->currentJob;
    // Storing the old truck before removing the new one also covers choosing the truck already
    // selected: it is added to storage, taken out again on the next line and selected, ending in
    // one place only.
    if (job->HasTruckSelected() && job->truck->isOwned) PutTruckInStorage(job->truck);
    if (truck && truck->isOwned) RemoveTruckFromStorage(truck);
    job->truck = truck;
    SaveProfile();
    onSelectTruck.Invoke(truck);
    return truck;
}

std::shared_ptr<TrailerSaveData> PlayerManager::SelectTrailer(std::shared_ptr<TrailerSaveData> trailer) {
    const auto& job = profile->currentJob;
    if (job->HasTrailerSelected() && job->trailer->isOwned) PutTrailerInStorage(job->trailer);
    if (trailer && trailer->isOwned) RemoveTrailerFromStorage(trailer);
    job->trailer = trailer;
    SaveProfile();
    onSelectTrailer.Invoke(trailer);
    return trailer;
}

// An owned truck returns to storage, a lent one is just let go. Unlike SelectTruck this does not
// save, so the caller decides when the change is written.
void PlayerManager::DeselectTruck() {
    const auto& job = profile->currentJob;
    if (job->HasTruckSelected() && job->truck->isOwned) PutTruckInStorage(job->truck);
    job->truck = nullptr;
    onDeselectTruck.Invoke();
}

void PlayerManager::DeselectTrailer() {
    const auto& job = profile->currentJob;
    if (job->HasTrailerSelected() && job->trailer->isOwned) PutTrailerInStorage(job->trailer);
    job->trailer = nullptr;
    onDeselectTrailer.Invoke();
}

// Also clears the selection, which keeps a record from being stored and selected at once. It does
// not look for duplicates, so the truck must not be in storage already.
void PlayerManager::PutTruckInStorage(std::shared_ptr<TruckSaveData> truck) {
    profile->storedTrucks.push_back(std::move(truck));
    profile->currentJob->truck = nullptr;
}

void PlayerManager::PutTrailerInStorage(std::shared_ptr<TrailerSaveData> trailer) {
    profile->storedTrailers.push_back(std::move(trailer));
    profile->currentJob->trailer = nullptr;
}

void PlayerManager::RemoveTruckFromStorage(const std::shared_ptr<TruckSaveData>& truck) {
    EraseFirst(profile->storedTrucks, truck);
}

void PlayerManager::RemoveTrailerFromStorage(const std::shared_ptr<TrailerSaveData>& trailer) {
    EraseFirst(profile->storedTrailers, trailer);
}

// The truck is either selected or stored, so one branch is enough to drop it from the profile.
// Taking the pointer by value keeps the record alive until the event has been raised.
void PlayerManager::RemoveTruckFromGame(std::shared_ptr<TruckSaveData> truck) {
    const auto& job = profile->currentJob;
    if (job->HasTruckSelected() && job->truck == truck) {
        job->truck = nullptr;
    } else {
        RemoveTruckFromStorage(truck);
    }
    onRemoveTruckFromGame.Invoke(truck);
}

void PlayerManager::RemoveTrailerFromGame(std::shared_ptr<TrailerSaveData> trailer) {
    const auto& job = profile->currentJob;
    if (job->HasTrailerSelected() && job->trailer == trailer) {
        job->trailer = nullptr;
    } else {
        RemoveTrailerFromStorage(trailer);
    }
    onRemoveTrailerFromGame.Invoke(trailer);
}

// Only the specs' name is kept in the record, not a pointer to the specs. The returned pointer is
// the stored record itself, so the caller can go on filling it in; nothing is saved or announced
// here.
std::shared_ptr<TruckSaveData> PlayerManager::AddTruck(const TruckSpecs& truckSpecs) {
    auto truck = std::make_shared<TruckSaveData>();
    truck->truckSpecsId = truckSpecs.name();
    profile->storedTrucks.push_back(truck);
    return truck;
}

std::shared_ptr<TrailerSaveData> PlayerManager::AddTrailer(const TrailerSpecs& trailerSpecs) {
    auto trailer = std::make_shared<TrailerSaveData>();
    trailer->trailerSpecsId = trailerSpecs.name();
    profile->storedTrailers.push_back(trailer);
    return trailer;
}

// Builds new save records from the given specs and touches no profile data; attaching them to a
// vehicle is up to the caller. The order of the input is kept.
std::vector<std::shared_ptr<AxleSaveData>> PlayerManager::AddAxles(
    const std::vector<FullAxle>& fullAxle) const {
    const auto newTyre = [](const DataRef<TyreSpecs>& specs) {
        auto tyre = std::make_shared<TyreSaveData>();
        // When the reference does not resolve to loaded specs, the name held by the reference
        // itself is used, so the record still says which specs it wants.
        tyre->specsId = specs ? specs->name() : specs.name();
        tyre->kms = 0;
        tyre->airVolume = 20;
        tyre->airLeak = 0;
        tyre->status = WheelStatus::Normal;
        return tyre;
    };
    const auto newRim = [](const DataRef<RimSpecs>& specs) {
        auto rim = std::make_shared<RimSaveData>();
        rim->specsId = specs ? specs->name() : specs.name();
        return rim;
    };
    std::vector<std::shared_ptr<AxleSaveData>> axles;
    axles.reserve(fullAxle.size());
    for (const FullAxle& entry : fullAxle) {
        auto axle = std::make_shared<AxleSaveData>();
        axle->specsId = entry.axleSpecs ? entry.axleSpecs->name() : entry.axleSpecs.name();
        axle->tyreR = newTyre(entry.tyreR);
        axle->tyreL = newTyre(entry.tyreL);
        axle->rimR = newRim(entry.rimR);
        axle->rimL = newRim(entry.rimL);
        axle->axleHeight = 0;
        axles.push_back(std::move(axle));
    }
    return axles;
}

// ---- Map selection ----

void PlayerManager::SelectMapById(const std::string& uniqueId, const std::string& displayName) {
    const auto& job = profile->currentJob;
    job->mapUniqueId = uniqueId;
    job->mapName = displayName;
    job->mapFolderPath.clear();
    onMapSelected.Invoke(displayName);
    SaveProfile();
}

void PlayerManager::SelectMapByFolder(const std::string& folderPath, const std::string& uniqueId,
                                      const std::string& displayName) {
    const auto& job = profile->currentJob;
    job->mapFolderPath = folderPath;
    job->mapUniqueId = uniqueId;
    job->mapName = displayName;
    onMapSelected.Invoke(displayName);
    SaveProfile();
}

// Changes just the name; id, folder and official flag stay as they were, so HasMapSelected, which
// looks at the id, gives the same answer as before.
void PlayerManager::SelectMap(const std::string& name) {
    profile->currentJob->mapName = name;
    onMapSelected.Invoke(name);
    SaveProfile();
}

bool PlayerManager::HasMapSelected() const {
    return !profile->currentJob->mapUniqueId.empty();
}

void PlayerManager::FallbackToFirstOfficialMapAndCancelJobIfAny() {
    Log::Info("FallbackToFirstOfficialMapAndCancelJobIfAny()");
    MenuScreens::HideDeleteMapButton();
    if (profile->currentJob->acceptedJob) CancelJob();
    // Has to follow CancelJob, which replaces currentJob with one carrying the old map's official
    // flag.
    profile->currentJob->isOfficialMap = true;
    SelectMapById(FALLBACK_MAP_UNIQUE_ID, FALLBACK_MAP_NAME);
    MenuScreens::SetMapsBarColor(true);
    // Fetched only now so that it refers to the job left after a possible cancel. Vehicles that
    // stayed selected were tied to the previous map and are told to spawn from home.
    const auto& job = profile->currentJob;
    if (job->HasTruckSelected()) job->truck->shouldSpawnFromHome = true;
    if (job->HasTrailerSelected()) job->trailer->shouldSpawnFromHome = true;
    // SelectMapById saved before the spawn flags were set, so a second save is needed for them.
    SaveProfile();
}

int PlayerManager::MapFormatOf(const std::string& mapUniqueId) {
    // Index 21 is the last one read, so the id needs at least 22 characters.
    if (mapUniqueId.size() <= 21) return -1;
    int format = -1;
    const char* first = mapUniqueId.data() + 19;
    const char* last = first + 3;
    const auto [end, error] = std::from_chars(first, last, format);
    // All three characters must be consumed: "004" gives 4, whereas "04a" stops after two and
    // counts as no format.
    return error == std::errc() && end == last ? format : -1;
}

bool PlayerManager::IsCompatibleFormat(int format) const {
    // Rejects the -1 that MapFormatOf gives for an id without a format.
    if (format < 0) return false;
    const MapList* maps = loadMapsMetadata.get();
    // Without a map list there is nothing to compare against, so any format from 0 up is accepted.
    return !maps || maps->AcceptsMapFormat(format);
}

bool PlayerManager::SelectedMapExists(const std::string& mapName, bool isOfficialMap) const {
    // Only official maps are looked up by name; for a custom map the name is ignored and the job's
    // folder decides.
    if (isOfficialMap) return AddressableManager::KeyExists(mapName + "_Meta");
    const std::string& folder = profile->currentJob->mapFolderPath;
    if (folder.empty() || !engine::Files::DirectoryExists(folder)) return false;
    for (const char* pattern : {"*_Meta.dat", "*_Data.dat", "*_Jobs.dat"}) {
        if (engine::Files::GetFiles(folder, pattern).empty()) return false;
    }
    return true;
}

// Searches the metadata of all catalogued maps for the job's id and, separately, for its name. A
// fallback is due when either match disagrees on the other field.
bool PlayerManager::ShouldFallbackForRenamedOrRetaggedMap() const {
    if (!profile || !profile->currentJob) return true;
    const auto& job = *profile->currentJob;
    if (job.mapName.empty() && job.mapUniqueId.empty()) return true;
    std::optional<MapMetadata> byId;
    std::optional<MapMetadata> byName;
    // With no catalogue to compare with, the selection is left alone instead of being treated as
    // renamed.
    if (!engine::AssetLoader::KeyExists("map_metadata")) return false;
    auto handle = engine::AssetLoader::LoadAssetsAsync<engine::TextAsset>("map_metadata");
    for (const engine::TextAsset* asset : handle.WaitForCompletion()) {
        const std::optional<MapMetadata> metadata = ReadMetadata(asset);
        if (!metadata) continue;
        // The first match counts for each lookup, and the two may come from different assets. The
        // metadata is copied, so it remains usable after the handle is released.
        if (!byId && !job.mapUniqueId.empty() && metadata->mapUniqueId == job.mapUniqueId) byId = metadata;
        if (!byName && !job.mapName.empty() && metadata->name == job.mapName) byName = metadata;
        if (byId && byName) break;
    }
    if (handle.IsValid()) engine::AssetLoader::Release(handle);
    // A job holding name A and id 1 counts as renamed when id 1 now belongs to B, and as retagged
    // when A now has id 2. If neither is found in the catalogue, both are false.
    const bool renamed = byId && !job.mapName.empty() && byId->name != job.mapName;
    const bool retagged = byName && !job.mapUniqueId.empty() && byName->mapUniqueId != job.mapUniqueId;
    return renamed || retagged;
}

// Looks up a single asset through the job's map name, where the check above scans the whole
// catalogue. A missing or unreadable asset is no inconsistency here; SelectedMapExists deals with
// the missing one.
bool PlayerManager::ShouldFallbackByNameUidInconsistency() const {
    if (!profile || !profile->currentJob) return true;
    const auto& job = *profile->currentJob;
    if (job.mapName.empty() && job.mapUniqueId.empty()) return true;
    std::optional<MapMetadata> metadata;
    if (engine::AssetLoader::KeyExists(job.mapName + "_Meta")) {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(job.mapName + "_Meta");
        metadata = ReadMetadata(handle.WaitForCompletion());
        engine::AssetLoader::Release(handle);
    }
    return metadata && !job.mapUniqueId.empty() && metadata->mapUniqueId != job.mapUniqueId;
}

void PlayerManager::OnSceneLoaded_CheckMapOnlyInMenu() {
    if (!profile || !profile->currentJob) return;
    const auto& job = *profile->currentJob;
    const bool hasValidSelection = !job.mapName.empty() && SelectedMapExists(job.mapName, job.isOfficialMap);
    // Custom maps skip both metadata comparisons, which only know catalogued maps, but still have
    // to pass the existence and format checks.
    const bool renamedOrRetagged = job.isOfficialMap && ShouldFallbackForRenamedOrRetaggedMap();
    const bool inconsistent = job.isOfficialMap && ShouldFallbackByNameUidInconsistency();
    const bool isCompatible = IsCompatibleFormat(MapFormatOf(job.mapUniqueId));
    if (!hasValidSelection || renamedOrRetagged || inconsistent || !isCompatible) {
        Log::Info(
            "[PlayerManager] OnSceneLoaded_CheckMapOnlyInMenu() !hasValidSelection || renamedOrRetagged || "
            "inconsistent || !isCompatible");
        // The player is told when the fallback takes an accepted job with it.
        const bool hadJob = job.acceptedJob;
        // Copied before the fallback: cancelling the job replaces currentJob and can destroy the
        // record that job refers to, so job must not be read after the next call.
        const std::string mapName = job.mapName;
        FallbackToFirstOfficialMapAndCancelJobIfAny();
        if (hadJob) {
            std::string text = PlayerMessages::TranslateOr("MAP_GONE_JOB_CANCELLED",
                                                           "The map {0} of your job can no longer be played: "
                                                           "the job was cancelled and the first official "
                                                           "map is selected.");
            // The placeholder is three characters long. A translation without it is shown
            // unchanged.
            if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, mapName);
            PlayerMessages::ShowMessageBox("", text);
        }
    }
}

// ---- Sounds ----

engine::AudioSource* PlayerManager::TakeAudioSource() {
    if (!audioSource) {
        // Prefers a source already on the game object and adds one only when there is none, then
        // remembers it for later calls.
        engine::AudioSource* own = GetComponent<engine::AudioSource>();
        audioSource = own ? own : gameObject()->AddComponent<engine::AudioSource>();
    }
    return audioSource.get();
}

void PlayerManager::PlayUISound(const AssetReferenceAudioClip& clip, float volume, float startTime) {
    engine::AudioSource* source = TakeAudioSource();
    // Load has to come before the clip is fetched; if there is still no clip, the call ends
    // without a sound and whatever the source was playing goes on.
    clip.Load();
    engine::AudioClip* loaded = clip.clip();
    if (!source || !loaded) return;
    // The reference keeps the clip loaded (the global sounds hold theirs for the run); the source
    // only borrows it.
    source->SetClip(std::shared_ptr<engine::AudioClip>(std::shared_ptr<void>(), loaded));
    // All interface sounds share this one source, so time and volume are set on each play to
    // replace those left by the previous sound.
    source->SetTime(startTime);
    source->SetVolume(volume);
    source->Play();
}

void PlayerManager::StopUISound() {
    if (engine::AudioSource* source = TakeAudioSource()) source->Stop();
}

}  // namespace game
