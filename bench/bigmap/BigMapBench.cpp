// A large custom map's start: the shipped USA-WEST's parts laid out again over a grid of tiles
// until the world holds 20,000 parts, sealed as a custom map and started headless from the menu
// with the starter truck. The shipped map started the same way is the baseline.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Modules.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "game/app/GameBoot.h"
#include "game/core/PlayerManager.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveEscenario.h"
#include "game/world/GameMapManager.h"
#include "game/truck/NewTruckRecord.h"
#include "game/world/LevelManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 0.02f;       // s of game time a frame
constexpr int kParts = 20000;      // parts of the large map
constexpr float kTile = 3200.0f;   // m between copies of the shipped map
constexpr int kSeed = 20240601;

// The text is copied out before the handle is released, so the result does not depend on the asset
// staying loaded. An asset that gives no text comes back as an empty string, which main checks for
// the meta and the data.
std::string Shipped(const std::string& key) {
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
    const engine::TextAsset* text = handle.WaitForCompletion();
    std::string out = text ? text->text() : "";
    engine::AssetLoader::Release(handle);
    return out;
}

// Works on any list whose records have a pos. Each record is taken by value, so the source keeps
// its positions, and the height is left alone. `out` and `from` must be different lists: appending
// to the list being walked would invalidate the loop.
template <class Records>
void Shifted(Records& out, const Records& from, float dx, float dz) {
    for (auto record : from) {
        record.pos.x += dx;
        record.pos.z += dz;
        out.push_back(std::move(record));
    }
}

// The shipped world with its placed parts copied onto further tiles until it holds `parts`; the
// towns, yards, points and regions stay on the first tile only.
game::SaveEscenario Grown(const game::SaveEscenario& shipped, int parts) {
    // The full copy is already tile 0, at no offset, which is why the loop starts at tile 1.
    game::SaveEscenario map = shipped;
    // The count is checked between whole tiles, so the result can exceed `parts`: if the map held
    // 3,000 parts and each tile added as many, it would stop at 21,000 for 20,000 asked. A map
    // that already holds enough comes back unchanged.
    for (int tile = 1; map.PartCount() < parts; ++tile) {
        // Six tiles to a row along x, then the next row along z: tile 1 lies at (3200, 0), tile 5
        // at (16000, 0), tile 6 at (0, 3200) and tile 8 at (6400, 3200).
        const float dx = kTile * float(tile % 6), dz = kTile * float(tile / 6);
        // The source is `shipped`, not the growing `map`: each tile then adds one copy, where
        // copying from `map` would double the lists and pile up offsets.
        Shifted(map.rutas, shipped.rutas, dx, dz);
        Shifted(map.terrenos, shipped.terrenos, dx, dz);
        Shifted(map.arboles, shipped.arboles, dx, dz);
        Shifted(map.props, shipped.props, dx, dz);
        Shifted(map.edificios, shipped.edificios, dx, dz);
    }
    return map;
}

// The folder's own name prefixes the three files, so maps/Grown holds Grown_Meta.dat,
// Grown_Data.dat and Grown_Jobs.dat. StartOn takes the job's map name from the folder in the same
// way, so the two must stay in step. Each stream is a temporary that closes at the end of its
// statement, so the files are written out before a level starts.
void Seal(const fs::path& folder, const std::string& meta, const std::string& data, const std::string& jobs) {
    fs::create_directories(folder);
    const std::string name = folder.filename().string();
    std::ofstream(folder / (name + "_Meta.dat"), std::ios::binary) << game::VelkorSecurity::Wrap(meta);
    std::ofstream(folder / (name + "_Data.dat"), std::ios::binary) << game::VelkorSecurity::Wrap(data);
    std::ofstream(folder / (name + "_Jobs.dat"), std::ios::binary) << game::VelkorSecurity::Wrap(jobs);
}

// The defaults describe a failed start: `ready` turns true only once the level reports ready to
// play.
struct Start {
    bool ready = false;
    double seconds = 0;
    int parts = 0;
};

// Opens the menu on a fresh profile, selects the custom map in `folder` and starts the level.
Start StartOn(const fs::path& saves, const fs::path& folder, int parts) {
    Start start;
    start.parts = parts;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open((saves / "prefs.sqlite").string());
    // Reseeded for each start, so the baseline and the large map begin from the same random state.
    engine::Random::InitState(kSeed);
    engine::AppOptions options;
    options.scene = "Menu";
    game::StartGame(options);
    game::PlayerManager* player = nullptr;
    // Waits at most 500 frames, 10 s of game time, for a player with a loaded profile.
    for (int i = 0; i < 500 && !(player && player->profile); ++i) {
        engine::PlayerLoop::RunFrame(kDt);
        player = game::PlayerManager::Existing();
    }
    const auto* specs = game::DataCatalogue::Find<game::TruckSpecs>("Kordane_K420");
    if (!player || !player->profile || !player->profile->currentJob || !specs) {
        std::printf("no menu or no truck model\n");
        game::StopGame();
        engine::RegisterModules();
        return start;
    }
    game::CurrentJobSaveData& job = *player->profile->currentJob;
    job.truck = game::NewTruckRecord::FromFactory(*specs);
    job.truck->isOwned = true;
    job.truck->shouldSpawnFromHome = true;
    // These three fields point the job at the sealed folder; they have to be set before the level
    // scene is loaded.
    job.isOfficialMap = false;
    job.mapName = folder.filename().string();
    job.mapFolderPath = folder.string();
    player->SaveProfile();
    // The clock starts after the menu and the profile are done, so the figure covers the level's
    // load alone.
    const auto begin = Clock::now();
    engine::SceneManager::LoadScene("Level");
    // Gives up after 20,000 frames, which is 400 s of game time.
    for (int i = 0; i < 20000; ++i) {
        engine::PlayerLoop::RunFrame(kDt);
        const game::LevelManager* level = game::LevelManager::Existing();
        if (level && level->readyToPlay) {
            start.ready = true;
            break;
        }
        // Being in the menu again means the level was abandoned. The first frames are exempt, as
        // the menu may still be the active scene just after the load is requested.
        if (engine::SceneManager::GetActiveScene().name() == "Menu" && i > 10) break;
    }
    // Also set when the start failed, so the time means something only together with `ready`.
    start.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    game::StopGame();
    engine::RegisterModules();
    return start;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // The process id keeps runs at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("hv-bench-bigmap-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    engine::Application::SetPersistentDataPath((dir / "data").string());
    engine::Application::SetDocumentsPath((dir / "documents").string());
    engine::RegisterModules();
    engine::Runtime::Reset();

    // The shipped documents, read through the game's own catalogue.
    engine::AppOptions boot;
    boot.scene = "Menu";
    game::StartGame(boot);
    const std::string meta = Shipped("USA-WEST_Meta"), data = Shipped("USA-WEST_Data"),
                      jobs = Shipped("USA-WEST_Jobs");
    game::StopGame();
    engine::RegisterModules();
    game::SaveEscenario shipped;
    if (meta.empty() || data.empty() || !engine::FromJsonString(data, shipped, "USA-WEST")) {
        std::printf("bigmap run failed: the shipped map cannot be read\n");
        return 0;
    }
    const fs::path maps = dir / "data" / "maps";
    // The baseline is sealed and started as a custom map too, with the same meta and jobs, so the
    // two starts differ in their map data.
    Seal(maps / "Shipped", meta, data, jobs);
    const game::SaveEscenario grown = Grown(shipped, kParts);
    Seal(maps / "Grown", meta, engine::ToJsonString(grown), jobs);

    const Start baseline = StartOn(dir / "baseline", maps / "Shipped", shipped.PartCount());
    std::printf("shipped map (%d parts): %s in %.2f s\n", baseline.parts, baseline.ready ? "ready" : "NOT ready",
                baseline.seconds);
    const Start big = StartOn(dir / "big", maps / "Grown", grown.PartCount());
    std::printf("grown map (%d parts): %s in %.2f s\n", big.parts, big.ready ? "ready" : "NOT ready", big.seconds);
    if (big.ready && baseline.ready) {
        std::printf("figure big_map_start_s %.2f\n", big.seconds);
        std::printf("figure big_map_start_s_baseline %.2f\n", baseline.seconds);
    } else {
        std::printf("bigmap run failed: a start did not become ready\n");
    }
    // The preferences database lies inside `dir`, so it is closed before the folder is deleted.
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
    return 0;
}
