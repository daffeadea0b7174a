// Saving and loading a large player profile (20 trucks and 20 trailers with every part) through
// the player manager, against a raw SQLite write and read of the same stored bytes with the same
// durability settings, in the same folder.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/PlayerManager.h"
#include "game/core/SecureHelper.h"
#include "game/data/SaveJsonWriter.h"

using namespace game;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the callable once and returns the wall time in milliseconds, fractions included.
// steady_clock is never set back, so the result can't be negative. Only work inside the lambda
// counts, so callers prepare their data before the call.
template <typename F>
double ElapsedMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Each tyre and rim is an object of its own, so a writer that follows the pointers meets four
// separate parts per axle. The index shows in the specs id and in the tyre distance: axle 2 gets
// "Axle-2" and 10236.5.
std::shared_ptr<AxleSaveData> Axle(int i) {
    auto axle = std::make_shared<AxleSaveData>();
    axle->specsId = "Axle-" + std::to_string(i);
    // The list holds the addresses of the axle's own pointers, so assigning through them fills the
    // axle itself and not copies.
    for (auto* tyre : {&axle->tyreR, &axle->tyreL}) {
        *tyre = std::make_shared<TyreSaveData>();
        (*tyre)->specsId = "Tyre-315-80";
        (*tyre)->airVolume = 19.7f;
        (*tyre)->kms = 10234.5 + i;
    }
    for (auto* rim : {&axle->rimR, &axle->rimL}) {
        *rim = std::make_shared<RimSaveData>();
        (*rim)->specsId = "Rim-22.5";
    }
    return axle;
}

// The index varies the specs id (five different ones over 20 trucks), the unique id and the x
// position. The remaining values are the same for each truck, so the profile comes out alike on
// each run.
std::shared_ptr<TruckSaveData> Truck(int i) {
    auto truck = std::make_shared<TruckSaveData>();
    truck->truckSpecsId = "Tractor-" + std::to_string(i % 5);
    truck->uniqueId = SecureHelper::Hash(std::to_string(i));
    truck->isOwned = true;
    // Written through without being created here, unlike the parts below: mapPosition has to exist
    // as soon as TruckSaveData is constructed.
    truck->mapPosition->position = {1234.5f + i, 12.25f, -876.125f};
    truck->bodyData = std::make_shared<BodySaveData>();
    // Five crashes with their own numbers: hit points run from x 0 to 2 in steps of 0.5 and forces
    // from 150 to 154.
    for (int c = 0; c < 5; ++c) {
        auto crash = std::make_shared<CrashData>();
        crash->hitPoint = {0.5f * c, 1.25f, 2.75f};
        crash->force = 150.0f + c;
        truck->bodyData->crashesData.push_back(crash);
    }
    truck->bodyData->bodyPath = "/home/player/Documents/Haulvane2/skins/truck.png";
    truck->oCData = std::make_shared<OCSaveData>();
    truck->oCData->totalOdometer = 123456.789;
    truck->brakeData = std::make_shared<BrakeSaveData>();
    truck->chasisData = std::make_shared<ChasisSaveData>();
    truck->chasisData->fuelLeft = 312.4f;
    // Three axles per truck and three per trailer make 120 axles in the whole profile, with 240
    // tyres and 240 rims.
    for (int a = 0; a < 3; ++a) truck->chasisData->axlesData.push_back(Axle(a));
    truck->chasisData->guardaBarrosHeightCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.35f);
    truck->engineData = std::make_shared<EngineSaveData>();
    truck->engineData->specsId = "V8-560";
    truck->batteryData = std::make_shared<BatterySaveData>();
    truck->gearboxData = std::make_shared<GearboxSaveData>();
    truck->lightsData = std::make_shared<TruckLightsSaveData>();
    truck->differentialData = std::make_shared<DifferentialSaveData>();
    truck->clutchData = std::make_shared<ClutchSaveData>();
    truck->stereoData = std::make_shared<StereoSaveData>();
    return truck;
}

// The "trailer" prefix keeps the hashed text apart from that of the truck with the same index:
// trailer 3 hashes "trailer3", truck 3 hashes "3". Four different specs ids are spread over the 20
// trailers.
std::shared_ptr<TrailerSaveData> Trailer(int i) {
    auto trailer = std::make_shared<TrailerSaveData>();
    trailer->trailerSpecsId = "Flatbed-" + std::to_string(i % 4);
    trailer->uniqueId = SecureHelper::Hash("trailer" + std::to_string(i));
    trailer->isOwned = true;
    trailer->bodyData = std::make_shared<BodySaveData>();
    for (int a = 0; a < 3; ++a) trailer->axlesData.push_back(Axle(a));
    trailer->lightsData = std::make_shared<TrailerLightsSaveData>();
    return trailer;
}

// The same table and durability as the stored settings: WAL with full sync, one transaction.
struct RawStore {
    // Owned by this struct. The two statements are compiled once in the constructor, so the timed
    // calls bind and step them without parsing SQL.
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

    explicit RawStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                     nullptr);
        // The table has to exist by now, because preparing a statement checks it against the
        // schema. Writing a key again replaces its value, so the table stays at one row per key
        // however many rounds run.
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value "
                           "= excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~RawStore() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    // Both values go in one transaction, so a call pays for one durable commit. Without the
    // explicit BEGIN each step would commit by itself, and the baseline would be slower than it
    // needs to be.
    void Write(const std::vector<std::pair<std::string, std::string>>& values) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : values) {
            // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so the
            // vector must stay unchanged until the step is done. The lengths are passed as byte
            // counts, so no terminator is looked for.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_step(upsert);
            // A stepped statement must be reset before new values can be bound to it for the next
            // pair.
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Returns the total size of the values found; a key without a row adds nothing.
    size_t Read(const std::vector<std::string>& keys) {
        size_t bytes = 0;
        for (const std::string& key : keys) {
            sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW) {
                // The column's memory belongs to SQLite and ends with the reset below. Copying it
                // into a string also makes the read pay for handing the bytes to the program.
                const std::string value(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
                bytes += value.size();
            }
            sqlite3_reset(select);
        }
        return bytes;
    }
};

}  // namespace

int main() {
    engine::Log::EnableStderr(false);
    // Emptied at the start as well as at the end, so databases left by an interrupted run can't
    // affect this one.
    const auto dir = std::filesystem::current_path() / "bench-profile-tmp";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    engine::Runtime::Reset();
    // Opened on a file in the bench folder before the first save, since the saved strings are read
    // back from these settings below.
    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    auto* player = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    player->profile = std::make_shared<PlayerProfile>();
    for (int i = 0; i < 20; ++i) player->profile->storedTrucks.push_back(Truck(i));
    for (int i = 0; i < 20; ++i) player->profile->storedTrailers.push_back(Trailer(i));
    // This save is not timed. It produces the stored strings that the raw baseline then writes.
    player->SaveProfile();

    // The order matters: index 0 is the hash and index 1 the profile, and the code below addresses
    // them by number.
    const std::vector<std::pair<std::string, std::string>> stored = {
        {PlayerManager::kHashKey, engine::PlayerPrefs::GetString(PlayerManager::kHashKey)},
        {PlayerManager::kProfileKey, engine::PlayerPrefs::GetString(PlayerManager::kProfileKey)}};
    const size_t jsonBytes = engine::ToJsonString(*player->profile).size();

    constexpr int kRounds = 40;
    RawStore raw((dir / "raw.sqlite").string());
    // A copy, because the rounds overwrite characters in it while the original strings still seed
    // the settings store and give the stored size.
    std::vector<std::pair<std::string, std::string>> rawValues = stored;
    // Paired rounds, a save then a raw write of the same bytes, so that the disk's and the
    // machine's moods fall on both; the ratio is the median of the rounds' ratios.
    std::vector<double> saves, rawWrites, ratios;
    for (int round = 0; round < kRounds; ++round) {
        player->profile->money = round + 1;  // a real change, so every save commits
        saves.push_back(ElapsedMs([&] { player->SaveProfile(); }));
        // Changed bytes in both values, as a real save changes them.
        rawValues[0].second[0] = static_cast<char>('a' + round % 6);
        // The letters run from a to f and start again, so neighbouring rounds always differ: round
        // 5 writes f, round 6 writes a. One character is replaced in place, so the lengths stay
        // the same.
        rawValues[1].second[1] = static_cast<char>('a' + round % 6);
        rawWrites.push_back(ElapsedMs([&] { raw.Write(rawValues); }));
        // A save of 3 ms beside a raw write of 2 ms gives 1.5. The median of these need not equal
        // saveMs divided by rawWriteMs.
        ratios.push_back(saves.back() / rawWrites.back());
    }
    const double saveMs = bench::Median(saves);
    const double rawWriteMs = bench::Median(rawWrites);
    const double saveRatio = bench::Median(ratios);

    // The settings store alone against the raw write, paired the same way and with the same bytes:
    // the save's storage part. Its own rounds, so that the save's rounds keep their rhythm.
    engine::KeyValueStore store;
    store.Open((dir / "store.sqlite").string());
    // The keys are stored once before the timing, so the rounds below measure replacing values
    // that are already there.
    store.SetStrings(stored);
    store.Save();
    std::vector<double> storeRatios;
    for (int round = 0; round < kRounds; ++round) {
        rawValues[0].second[0] = static_cast<char>('a' + round % 6);
        rawValues[1].second[1] = static_cast<char>('a' + round % 6);
        // Copied outside the timed lambda, because the store takes the vector by move and the copy
        // would otherwise count as storage time.
        std::vector<std::pair<std::string, std::string>> storeValues = rawValues;
        const double storeMs = ElapsedMs([&] {
            store.SetStrings(std::move(storeValues));
            store.Save();
        });
        storeRatios.push_back(storeMs / ElapsedMs([&] { raw.Write(rawValues); }));
    }
    store.Close();
    // The last save before this was round 39, with money at 40.
    const double loadMs = bench::BestMs(kRounds, [&] { player->LoadProfile(); });

    // Where a save and a load spend their time.
    std::string json;
    const double engineJsonMs =
        bench::BestMs(kRounds, [&] { json = engine::ToJsonString(*player->profile); });
    // Has to follow the measurement above: the second argument is the length of the text already
    // in json, at first the engine writer's and then its own from the round before. What it leaves
    // in json is the text that the steps below hash, scramble and read.
    const double writeJsonMs =
        bench::BestMs(kRounds, [&] { json = ToSaveJson(*player->profile, json.size()); });
    const double hashMs = bench::BestMs(kRounds, [&] { SecureHelper::Hash(json); });
    std::string scrambled;
    const int key = PlayerManager::ProfileScrambleKey();
    const double scrambleMs =
        bench::BestMs(kRounds, [&] { scrambled = SecureHelper::EncryptDecrypt(json, key); });
    const double unscrambleMs = bench::BestMs(kRounds, [&] { SecureHelper::EncryptDecrypt(scrambled, key); });
    // The profile is created and destroyed inside the lambda, so each round reads into a fresh
    // object and its construction counts too.
    const double readJsonMs = bench::BestMs(kRounds, [&] {
        PlayerProfile read;
        engine::FromJsonString(json, read);
    });
    std::printf(
        "parts: write JSON %.3f ms (through a document %.3f ms), hash %.3f ms, scramble %.3f ms, unscramble "
        "%.3f ms, "
        "read JSON %.3f ms\n",
        writeJsonMs, engineJsonMs, hashMs, scrambleMs, unscrambleMs, readJsonMs);

    size_t readBytes = 0;
    // readBytes is assigned and not added up, so it ends as the size of one read of both values.
    const double rawReadMs = bench::BestMs(kRounds, [&] {
        readBytes = raw.Read({PlayerManager::kHashKey, PlayerManager::kProfileKey});
    });

    std::printf("profile: 20 trucks, 20 trailers, JSON %zu bytes, stored %zu bytes\n", jsonBytes,
                stored[1].second.size());
    // The two write times are medians and the other two come from BestMs, so compare within a pair
    // and not across.
    std::printf(
        "SaveProfile %.3f ms (raw SQLite write %.3f ms); LoadProfile %.3f ms (raw SQLite read %.3f ms, %zu "
        "bytes)\n",
        saveMs, rawWriteMs, loadMs, rawReadMs, readBytes);
    std::printf("settings store write of the same bytes: %.3f times the raw write\n",
                bench::Median(storeRatios));
    std::printf("figure profile_save_ratio %.3f\n", saveRatio);
    std::printf("figure profile_save_ms %.3f\n", saveMs);
    std::printf("figure profile_load_ms %.3f\n", loadMs);

    // The scene objects go while the settings are still open, and the settings are closed before
    // their folder is deleted.
    engine::Runtime::Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return 0;
}
