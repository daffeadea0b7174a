/*
 * Takes a level from the chosen job to a drivable world. Init settles the mode and the job,
 * LoadWorld turns the job's map into text for the map builder, and the builder's onWorldCreated
 * starts the coroutine that loads truck and trailer, places the job zones, runs the managers'
 * inits and announces readiness. The vehicle loader answers by events, whose handlers here record
 * the rig and choose where it stands. A start that fails a check ends in ReturnToMenu, which acts
 * once. During play a repeating check brings back a rig that has fallen under the world.
 */
#include "game/world/LevelManager.h"

#include <filesystem>
#include <map>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Scene.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"
#include "game/core/DevelopmentBuild.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/PrewarmManager.h"
#include "game/core/StandIn.h"
#include "game/core/VelkorSecurity.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/data/LiveRecords.h"
#include "game/trailer/Trailer.h"
#include "game/trailer/TrailerVisibilityManager.h"
#include "game/truck/Vehicle.h"
#include "game/world/CustomMapsFolder.h"
#include "game/world/DayCycle.h"
#include "game/world/DrivingSchoolYard.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelTexts.h"
#include "game/world/MapPartStatusScheduler.h"
#include "game/world/RecenterWorldManager.h"
#include "game/world/SmartSpawner.h"
#include "game/world/VehicleLoader.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

// The static inside the function is built at its first use, so another file's static initialiser
// can register an init at any time. It belongs to no level: entries stay until ClearManagerInits.
std::map<std::string, std::function<void()>>& ManagerInits() {
    static std::map<std::string, std::function<void()>> inits;
    return inits;
}

std::string FolderMessage() {
    return LevelText(
        "MAP_ERROR_FOLDER",
        "The custom map could not be opened: its folder or its data file is missing or unreadable.");
}
std::string NoTruckMessage() {
    return LevelText("LEVEL_ERROR_NO_TRUCK", "Choose a truck before you drive.");
}
// A truck was chosen but could not be loaded: its model is not one of this game's.
std::string TruckNotLoadedMessage(const CurrentJobSaveData* job) {
    // Without a job or a truck the general text is given, so job->truck is read below only after
    // HasTruckSelected has said yes.
    if (!job || !job->HasTruckSelected()) return NoTruckMessage();
    std::string text = LevelText("LEVEL_ERROR_UNKNOWN_TRUCK",
                                 "Your truck ({0}) could not be loaded: this game does not know its model. "
                                 "Choose another truck.");
    // Only the first {0} is replaced, all three characters of it: "Your truck ({0})" with the id
    // "abc" becomes "Your truck (abc)". A translation that lacks the mark is shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, job->truck->truckSpecsId);
    return text;
}
std::string BuildMessage() {
    return LevelText("MAP_ERROR_BUILD", "The map could not be built.");
}

// Adds half a turn to the yaw, so (0, 90, 0) becomes (0, 270, 0). Zones and the rigs that start at
// the loading place both go through here; turning one of them differently would leave a truck
// facing against its zone.
engine::Quaternion TurnedAround(const engine::Vector3& euler) {
    return engine::Quaternion::Euler(euler + engine::Vector3(0, 180, 0));
}

// One manager's Init as the layer that owns it filled it in, then the news of it.
void RunManagerInit(const std::string& name) {
    // An empty function counts as no init, since calling one would throw std::bad_function_call.
    // The event below is raised in both cases, so a listener waiting for this name is not held up
    // by a layer that registered nothing.
    auto found = ManagerInits().find(name);
    if (found != ManagerInits().end() && found->second)
        found->second();
    else
        StandIn::NotBuiltYet(name, "not initialised by the level");
    LevelManager::onManagerInit.Invoke(name);
}

}  // namespace

// A second registration under the same name replaces the first. The function runs only if its name
// is one the level asks for: "UIManager", a name in kInitOrder or one in the debug list.
void LevelManager::SetManagerInit(const std::string& name, std::function<void()> init) {
    ManagerInits()[name] = std::move(init);
}

// The map outlives the level, so the functions have to be dropped before whatever they captured
// goes away.
void LevelManager::ClearManagerInits() {
    ManagerInits().clear();
}

LevelManager::LevelManager() {
    LevelInfo::SetSource(this);
    TruckWorld::SetSource(this);
    // The level is looked up at each call instead of being captured, so the function keeps no
    // pointer to a level that is gone; without a level the answer is null.
    LiveRecords::SetTruckInPlay([]() -> TruckSaveData* {
        LevelManager* level = LevelManager::Existing();
        return level ? level->currentVehicleData.get() : nullptr;
    });
    // Bound for the object's whole life rather than in OnEnable, so a disabled level still answers
    // a save request. The lambda holds this, hence the removal in the destructor.
    saveRequested_ = Vehicle::onLiveTruckSaveRequested +=
        [this](Vehicle&) { UpdateProfileTruckAndTrailerData(); };
}

LevelManager::~LevelManager() {
    Vehicle::onLiveTruckSaveRequested -= saveRequested_;
    TruckWorld::ClearSource(this);
    LevelInfo::ClearSource(this);
    // OnWorldCreated normally releases the map asset; the handle is still valid here when the
    // level ends before its world was built.
    if (handleLoadMap.IsValid()) engine::AssetLoader::Release(handleLoadMap);
}

void LevelManager::Awake() {
    // With no such object mapContainer stays empty: zones then get no parent, and the fall reset
    // uses the job's checkpoint as it stands.
    if (engine::GameObject* map = engine::GameObject::Find("MapManager")) mapContainer = map->transform();
}

void LevelManager::OnEnable() {
    // Each handle is kept because OnDisable needs it to unsubscribe, and the lambdas hold this.
    // The truck and trailer events must be bound before anything is loaded, as currentVehicle and
    // currentTrailer are set only in their handlers.
    worldCreated_ = GameMapManager::onWorldCreated += [this] { OnWorldCreated(); };
    buildFailed_ = GameMapManager::onBuildFailed +=
        [this](const std::string& why) { ReturnToMenu(BuildMessage() + "\n" + why); };
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame +=
        [this](const TruckSaveData& data, Vehicle& vehicle) { OnTruckLoadedForGame(data, vehicle); };
    trailerLoaded_ = VehicleLoader::OnTrailerLoadedForGame +=
        [this](const TrailerSaveData& data, Trailer& trailer) { OnTrailerLoadedForGame(data, trailer); };
}

void LevelManager::OnDisable() {
    GameMapManager::onWorldCreated -= worldCreated_;
    GameMapManager::onBuildFailed -= buildFailed_;
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded_;
}

void LevelManager::Start() {
    // With runsStartUp off nothing is loaded from here; the loader's handlers still record truck
    // and trailer but leave their poses alone.
    if (runsStartUp) Init();
}

// The job is shared with its owner, not copied, so the time added in FixedUpdate lands in the
// profile's own job. A missing player, profile or job gives null, which CanStart refuses.
std::shared_ptr<CurrentJobSaveData> LevelManager::TakeJob() const {
    // A lesson drives its own job only: without one the level has no rig and goes back.
    if (mode == LevelMode::Tutorial) return lessonJob ? lessonJob() : nullptr;
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile ? player->profile->currentJob : nullptr;
}

void LevelManager::Init() {
    PlayerManager* player = PlayerManager::Existing();
    // A debug start is asked for once: the key goes at once, so later starts play normally.
    if (engine::PlayerPrefs::HasKey("LevelDebug")) {
        engine::PlayerPrefs::DeleteKey("LevelDebug");
        engine::PlayerPrefs::Save();
        // Outside a development build the key is still used up but the mode stays as it was. A
        // pending tutorial, checked next, overrides a debug start.
        if (DevelopmentBuild::IsOn()) mode = LevelMode::Debug;
    }
    // The flag is cleared and saved before the lesson loads, so it opens one lesson and not one at
    // each start. The mode has to be final before TakeJob, which chooses the job by it.
    if (player && player->profile && player->profile->openLevelTutorial) {
        mode = LevelMode::Tutorial;
        player->profile->openLevelTutorial = false;
        player->SaveProfile();
        if (engineSwitchAnimated) engineSwitchAnimated(false);
    }
    // This init runs before the world is loaded, while the names in kInitOrder wait until the
    // truck is there.
    RunManagerInit("UIManager");
    if (mode == LevelMode::Debug) {
        currentJobData = debugJobData;
        LoadForDebug();
    } else {
        currentJobData = TakeJob();
        LoadWorld();
    }
    // A cached copy of the job's flag, which FixedUpdate reads. After acceptedJob changes,
    // CheckJobStatus has to be called or the job's clock keeps its old state.
    isJobAccepted = currentJobData && currentJobData->acceptedJob;
    InvokeRepeating("CheckTruckAndTrailerFallWorld", 5.0f, 5.0f, [this] { CheckTruckAndTrailerFallWorld(); });
}

// Gets the map's text from a custom folder or an installed asset. Every refusal returns before the
// builder is touched, so no half-started build is left behind a return to the menu. Taking the job
// here makes the method independent of what Init stored.
void LevelManager::LoadWorld() {
    currentJobData = TakeJob();
    const CurrentJobSaveData* job = currentJobData.get();
    std::string why;
    if (!CanStart(job, &why)) {
        ReturnToMenu(why);
        return;
    }
    std::string text;
    if (!job->isOfficialMap) {
        // The profile's folder is read only when it is a folder of the maps folder.
        const auto resolved = CustomMapsFolder::Resolve(job->mapFolderPath);
        const std::string path = resolved ? resolved->string() : std::string();
        std::error_code error;
        // The overload with an error code returns false instead of throwing, so a path that cannot
        // be examined ends in the same message as a missing one. An unresolved folder gives an
        // empty path and stops here too, which is what allows *resolved below.
        if (path.empty() || !std::filesystem::is_directory(path, error)) {
            engine::Log::Error("[LevelManager] Carpeta custom inválida: " + job->mapFolderPath);
            ReturnToMenu(FolderMessage());
            return;
        }
        // The entry is picked by its index, so reordering kMapFileEnds would make this look for
        // another of the map's files.
        const std::optional<std::filesystem::path> file =
            CustomMapsFolder::MapFile(*resolved, CustomMapsFolder::kMapFileEnds[1]);
        if (!file) {
            engine::Log::Error("[LevelManager] Falta *_Data.dat en " + path);
            ReturnToMenu(FolderMessage());
            return;
        }
        // Every read of a map file goes through the capped reader: the file comes from outside.
        switch (VelkorSecurity::ReadVerifiedFile(file->string(), text)) {
            // Only this outcome leaves the switch and lets text go on to the builder. There is no
            // default branch, so a value added to FileRead needs a case of its own that returns.
            case VelkorSecurity::FileRead::Verified:
                break;
            case VelkorSecurity::FileRead::Unreadable:
                engine::Log::Error("[LevelManager] Error leyendo Data: " + file->string() +
                                   " - no se puede leer");
                ReturnToMenu(FolderMessage());
                return;
            case VelkorSecurity::FileRead::TooLarge:
                ReturnToMenu(
                    LevelText("MAP_ERROR_TOO_LARGE",
                              "The custom map could not be opened: its data file is larger than a map "
                              "file may be (64 MiB)."));
                return;
            case VelkorSecurity::FileRead::Altered:
                engine::Log::Error(
                    "[LevelManager] FALLA DE INTEGRIDADE: El archivo de datos del mapa fue alterado. El "
                    "nivel no "
                    "puede cargar.");
                ReturnToMenu(
                    LevelText("MAP_ERROR_INTEGRITY_MODIFIED",
                              "Load failed. The map has been altered or modified outside of official "
                              "tools. For security reasons, its opening is not permitted."));
                return;
        }
    } else {
        const std::string key = job->mapName + "_Data";
        const engine::TextAsset* asset = nullptr;
        // A map called "Norte" is looked up as "Norte_Data". The key is tested first so that a map
        // not installed takes the fallback below; the wait then holds this frame until the asset
        // is loaded.
        if (engine::AssetLoader::KeyExists(key)) {
            handleLoadMap = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
            asset = handleLoadMap.WaitForCompletion();
        }
        if (!asset) {
            engine::Log::Warning("[LevelManager] No existe el mapa \"" + key +
                                 "\"; se vuelve al primer mapa oficial.");
            // This changes the profile and not the running level: the start still ends in the
            // menu, and the player's next one uses the replaced map.
            if (PlayerManager* player = PlayerManager::Existing())
                player->FallbackToFirstOfficialMapAndCancelJobIfAny();
            ReturnToMenu(LevelText("MAP_ERROR_MISSING",
                                   "This map is not installed. The first official map is selected instead; "
                                   "an accepted job on it was cancelled."));
            return;
        }
        // The text becomes a string of its own, so the asset can be released in OnWorldCreated
        // without touching what the builder was given.
        text = asset->text();
    }
    if (text.empty()) {
        ReturnToMenu(BuildMessage());
        return;
    }
    GameMapManager* builder = GameMapManager::Instance();
    // Set for each map, before the coroutine starts, because the builder is a shared instance and
    // would otherwise keep the previous map's limit. 1.0 is the whole share, so an official map
    // may lack any part of its templates.
    builder->maxMissingTemplateShare = job->isOfficialMap ? 1.0f : GameMapManager::kCustomMapMissingShare;
    // The call returns while the world is still being built. The outcome arrives later as
    // onWorldCreated or onBuildFailed, both bound in OnEnable.
    StartCoroutine(builder->CreateEscenarioFromJson(std::move(text)), "CreateEscenario");
}

// Loads the rig with no map built, then calls a short fixed list of inits directly: unlike
// RunManagerInit it raises no onManagerInit and leaves no note for a missing one.
void LevelManager::LoadForDebug() {
    const CurrentJobSaveData* job = currentJobData.get();
    if (!job || !job->truck) return;
    VehicleLoader::LoadTruckForGame(job->truck);
    if (job->HasTrailerSelected()) VehicleLoader::LoadTrailerForGame(job->trailer);
    for (const char* name :
         {"InputManager", "SoundManager", "WeatherManager", "DayCycle", "CanvasManager", "CameraManager"})
        if (auto found = ManagerInits().find(name); found != ManagerInits().end() && found->second)
            found->second();
    KeepScreenAwake();
}

void LevelManager::KeepScreenAwake() {
    engine::Screen::SetSleepTimeout(-1);
}

// The guard goes up before a coroutine starts, so a repeated event cannot load a second rig. Debug
// mode starts nothing here, having loaded its rig in LoadForDebug.
void LevelManager::OnWorldCreated() {
    if (levelInitStarted) return;
    levelInitStarted = true;
    if (handleLoadMap.IsValid()) engine::AssetLoader::Release(handleLoadMap);
    if (mode == LevelMode::Tutorial)
        StartCoroutine(LoadLevelForTutorial(), "LoadLevelForTutorial");
    else if (mode == LevelMode::Gameplay)
        StartCoroutine(LoadLevelForGameplay(), "LoadLevelForGameplay");
}

void LevelManager::InitManagers(bool tutorial) {
    for (const std::string& name : kInitOrder) {
        RunManagerInit(name);
        // The lesson's hour is set right after DayCycle's own init, so that init cannot replace it
        // and the managers later in the order already find it.
        if (tutorial && name == "DayCycle") DayCycle::Instance()->SetCurrentTime(kTutorialHour);
    }
}

void LevelManager::PlaceJobZones() {
    const CurrentJobSaveData* job = currentJobData.get();
    if (!job || !job->acceptedJob) return;
    // The cargo already on board needs no loading place: the trailer's when there is one.
    const bool loaded =
        job->HasTrailerSelected() ? job->trailer->isLoaded : job->truck && job->truck->isLoaded;
    // For cargo already on board loadZone stays null; the fall reset allows for that and uses the
    // checkpoint instead.
    if (!loaded) CreateLoadZone();
    CreateUnloadZone();
}

engine::Routine LevelManager::LoadLevelForGameplay() {
    const CurrentJobSaveData* job = currentJobData.get();
    if (job && job->HasTruckSelected()) {
        // Stored before the load begins, so code asking for the truck in play while it loads
        // already gets its data.
        currentVehicleData = job->truck;
        VehicleLoader::LoadTruckForGame(job->truck);
    } else {
        co_await engine::NextFrame();
    }
    if (job && job->HasTrailerSelected()) {
        currentTrailerData = job->trailer;
        VehicleLoader::LoadTrailerForGame(job->trailer);
    }
    // With a truck selected nothing is awaited before this test, so the loader has to raise
    // OnTruckLoadedForGame within LoadTruckForGame. A loader that answered later would send every
    // start back to the menu.
    if (!currentVehicle) {
        ReturnToMenu(TruckNotLoadedMessage(job));
        co_return;
    }
    // Zones are placed from map positions, so this has to come before the forced recentre, which
    // may move the world. Later moves carry them along through their parent.
    PlaceJobZones();
    InitManagers(false);
    KeepScreenAwake();
    engine::AssetLoader::ReleaseUnused();
    co_await PreFadeRecenterThenFade();
    // The wait may have ended in ReturnToMenu for want of a truck; without this test the level
    // would announce itself ready on its way out.
    if (returningToMenu_) co_return;
    readyToPlay = true;
    onReadyToPlay.Invoke();
}

// Differs from gameplay in letting physics steps pass after the truck and after the trailer, in
// adding the lesson's points before the inits, and in becoming ready without the recentre and fade
// sequence.
engine::Routine LevelManager::LoadLevelForTutorial() {
    const CurrentJobSaveData* job = currentJobData.get();
    if (job && job->HasTruckSelected()) {
        currentVehicleData = job->truck;
        VehicleLoader::LoadTruckForGame(job->truck);
    } else {
        co_await engine::NextFrame();
    }
    co_await engine::WaitForFixedUpdate();
    if (job && job->HasTrailerSelected()) {
        currentTrailerData = job->trailer;
        VehicleLoader::LoadTrailerForGame(job->trailer);
    }
    co_await engine::WaitForFixedUpdate();
    if (!currentVehicle) {
        ReturnToMenu(TruckNotLoadedMessage(job));
        co_return;
    }
    PlaceJobZones();
    DrivingSchoolYard::AddLessonPoints(*this);
    InitManagers(true);
    KeepScreenAwake();
    readyToPlay = true;
    onReadyToPlay.Invoke();
}

// Settles everything that would show as a jump before the fade opens the view: truck known,
// trailer at rest, map parts warmed up, world recentred, renderers warmed. The order matters,
// since the recentre needs the rig registered.
engine::Routine LevelManager::PreFadeRecenterThenFade() {
    co_await engine::WaitUntil([] { return RecenterWorldManager::Existing() != nullptr; });
    RecenterWorldManager* recenter = RecenterWorldManager::Existing();
    if (PrewarmManager* prewarm = PrewarmManager::Instance.get()) co_await prewarm->EnsureWarmedUp(true);
    if (!recenter->IsInitialized) {
        bool initialised = false;
        // The event and the property are both watched, so it does not matter which comes first;
        // after five seconds the start goes on regardless. The handle must be removed, as the
        // lambda writes to a local of this coroutine.
        engine::EventHandle handle = RecenterWorldManager::onInitialized +=
            [&initialised] { initialised = true; };
        float waited = 0;
        while (!initialised && !recenter->IsInitialized && waited < 5.0f) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
        RecenterWorldManager::onInitialized -= handle;
    }
    // A truck that never reaches the recentre manager (lost on the way) ends the start.
    float waited = 0;
    while (!recenter->t_truck && waited < kTruckTimeoutSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!recenter->t_truck) {
        ReturnToMenu(NoTruckMessage());
        co_return;
    }
    // A trailer that was selected but failed to load counts as none, otherwise the next wait would
    // stand for a t_trailer that never comes.
    const bool hasTrailer = currentJobData && currentJobData->HasTrailerSelected() && currentTrailer;
    if (hasTrailer) {
        co_await engine::WaitUntil([recenter] { return recenter->t_trailer.get() != nullptr; });
        waited = 0;
        // A trailer standing alone settles by going to sleep rather than by a switch of its physics.
        auto settled = [this] {
            // A trailer destroyed meanwhile counts as settled, so the loop does not use up its ten
            // seconds on it.
            const Trailer* t = currentTrailer.get();
            return !t || t->hasEnteredRestAfterInit ||
                   (t->delayedInitFinished && t->rb && t->rb->isKinematic());
        };
        while (!settled() && waited < 10.0f) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (MapPartStatusScheduler* scheduler = MapPartStatusScheduler::Instance.get()) {
        // The larger budget is for the warm-up alone and is put back afterwards, so play does not
        // inherit it.
        const int budget = scheduler->budgetPerFrame;
        scheduler->budgetPerFrame = 200;
        co_await scheduler->WarmupInitialState(MapPartStatusScheduler::WarmupChunk(200), true);
        scheduler->budgetPerFrame = budget;
    }
    bool recentred = false;
    // Bound before ForceRecenter, which may finish within the call. Recentres asked for under
    // other names are ignored, so the text in this test and the one passed below must stay the
    // same.
    engine::EventHandle handle = RecenterWorldManager::onRecenterEnd +=
        [&recentred](const std::string& from) {
            if (from == "PreFade") recentred = true;
        };
    recenter->ForceRecenter("PreFade");
    co_await engine::WaitUntil([&recentred] { return recentred; });
    RecenterWorldManager::onRecenterEnd -= handle;
    co_await PrewarmManager::WarmUpRenderers();
    if (!fadeToGameStarted) {
        fadeToGameStarted = true;
        if (FadeInOutManager* fader = FadeInOutManager::Existing()) fader->StartFadeToGame();
    }
    recenter->pauseRecenter = false;
    if (hasTrailer) {
        // An existing component is reused, so the object never gets a second one from here.
        auto* visibility = gameObject()->GetComponent<TrailerVisibilityManager>();
        if (!visibility) visibility = gameObject()->AddComponent<TrailerVisibilityManager>();
        visibility->Init();
    }
}

engine::GameObject* LevelManager::PlaceZone(bool loading, const engine::Vector3& position,
                                            const engine::Vector3& euler) {
    // The callers dereference the result at once, so a missing factory, or one that returns null,
    // is made good with an empty object at the same pose.
    engine::GameObject* zone = zoneFactory ? zoneFactory(loading) : nullptr;
    if (!zone) {
        StandIn::NotBuiltYet(loading ? "InteractableZoneParkCarga" : "InteractableZoneParkDescarga",
                             "the job's place is an empty marker");
        zone = engine::GameObject::Create(loading ? "loadZone" : "unloadZone");
    }
    zone->transform()->SetPosition(position);
    zone->transform()->SetRotation(TurnedAround(euler));
    // Under the map, so that it moves with the floating origin.
    if (mapContainer) zone->transform()->SetParent(mapContainer.get(), true);
    return zone;
}

void LevelManager::CreateLoadZone() {
    loadZone = PlaceZone(true, currentJobData->fromCheckpointPos, currentJobData->fromCheckpointRot);
    onCreateLoadZone.Invoke(*loadZone);
}

void LevelManager::CreateUnloadZone() {
    unloadZone = PlaceZone(false, currentJobData->toCheckpointPos, currentJobData->toCheckpointRot);
    onCreateUnloadZone.Invoke(*unloadZone);
}

// Chooses where the truck starts. A lesson uses the map's home and debug its own spawn point. On
// an accepted job a borrowed truck starts at the loading place, or at its last position if it is
// not to start from home. An owned truck starts one metre above home or at its last position, with
// or without a job. A borrowed truck without a job stays where the loader put it.
void LevelManager::OnTruckLoadedForGame(const TruckSaveData& data, Vehicle& vehicle) {
    currentVehicle = &vehicle;
    currentVehicleGo = vehicle.gameObject();
    if (!runsStartUp) return;
    GameMapManager* map = GameMapManager::Existing();
    const engine::Transform* home = map ? map->truckHome.get() : nullptr;
    const PlayerManager* player = PlayerManager::Existing();
    // Acceptance is read from the profile's job, while the checkpoints come from the level's;
    // without a profile both are the same job.
    const CurrentJobSaveData* profileJob =
        player && player->profile ? player->profile->currentJob.get() : currentJobData.get();
    const CurrentJobSaveData* job = currentJobData.get();
    auto last = [&] {
        // Without a saved position the truck keeps the pose the loader gave it.
        if (data.mapPosition) vehicle.Teleport(data.mapPosition->position, data.mapPosition->rotation);
    };
    auto fromHome = [&](float up) {
        // A map is refused without a home, so none here is a start outside a built world.
        if (home)
            vehicle.Teleport(home->position() + engine::Vector3(0, up, 0), home->rotation());
        else
            last();
    };
    if (mode == LevelMode::Tutorial) {
        fromHome(0);
        return;
    }
    if (mode == LevelMode::Debug) {
        if (debugTruckSpawn) vehicle.Teleport(debugTruckSpawn->position(), debugTruckSpawn->rotation());
        return;
    }
    const bool accepted = profileJob && profileJob->acceptedJob;
    if (accepted && !data.isOwned) {
        engine::Log::Info("[LevelManager] Camion esta en un trabajo.");
        engine::Log::Info("[LevelManager] Camion es prestado.");
        if (data.shouldSpawnFromHome && job) {
            const engine::Quaternion rotation = TurnedAround(job->fromCheckpointRot);
            if (job->HasTrailerSelected()) {
                engine::Log::Info(
                    "[LevelManager] Hay trailer. Camion spawnea desde al lado del lugar de carga al lado del "
                    "trailer.");
                // Sideways is taken from the checkpoint before the half turn. With a checkpoint at
                // (10, 0, 20) and no rotation, the truck goes to (15, 1, 20) and the trailer's
                // handler puts the trailer at (10, 0.5, 20), both turned the same way and five
                // metres apart.
                const engine::Vector3 right =
                    engine::Quaternion::Euler(job->fromCheckpointRot) * engine::Vector3::right();
                vehicle.Teleport(job->fromCheckpointPos + right * 5.0f + engine::Vector3(0, 1, 0), rotation);
            } else {
                engine::Log::Info(
                    "[LevelManager] No hay trailer. Camion spawnea desde encima del lugar de carga.");
                vehicle.Teleport(job->fromCheckpointPos + engine::Vector3(0, 1, 0), rotation);
            }
        } else {
            engine::Log::Info("[LevelManager] Camion spawnea desde su ultima posicion.");
            last();
        }
        return;
    }
    if (data.isOwned) {
        engine::Log::Info(accepted ? "[LevelManager] Camion es propio."
                                   : "[LevelManager] El camion es propio.");
        if (data.shouldSpawnFromHome) {
            engine::Log::Info(accepted ? "[LevelManager] Camion spawnea desde home position."
                                       : "[LevelManager] El camion spawnea desde home position.");
            fromHome(1.0f);
        } else {
            engine::Log::Info(accepted ? "[LevelManager] Camion spawnea desde su ultima posicion."
                                       : "[LevelManager] El camion spawnea desde su ultima posicion.");
            last();
        }
        return;
    }
    engine::Log::Info("[LevelManager] Camion esta sin trabajo. Modo free ride.");
}

// Follows the truck's choices with a lift of half a metre, in a lesson too. The trailer is marked
// as the job's before the runsStartUp test, so a level that places nothing still marks it.
void LevelManager::OnTrailerLoadedForGame(const TrailerSaveData& data, Trailer& trailer) {
    currentTrailer = &trailer;
    currentTrailerGo = trailer.gameObject();
    trailer.isJobTrailer = true;
    if (!runsStartUp) return;
    GameMapManager* map = GameMapManager::Existing();
    const engine::Transform* home = map ? map->trailerHome.get() : nullptr;
    const PlayerManager* player = PlayerManager::Existing();
    const CurrentJobSaveData* profileJob =
        player && player->profile ? player->profile->currentJob.get() : currentJobData.get();
    const CurrentJobSaveData* job = currentJobData.get();
    auto last = [&] {
        if (data.mapPosition) trailer.Teleport(data.mapPosition->position, data.mapPosition->rotation);
    };
    auto fromHome = [&] {
        if (home)
            trailer.Teleport(home->position() + engine::Vector3(0, 0.5f, 0), home->rotation());
        else
            last();
    };
    if (mode == LevelMode::Tutorial) {
        fromHome();
        return;
    }
    if (mode == LevelMode::Debug) {
        if (debugTrailerSpawn) trailer.Teleport(debugTrailerSpawn->position(), debugTrailerSpawn->rotation());
        return;
    }
    const bool accepted = profileJob && profileJob->acceptedJob;
    if (accepted && !data.isOwned) {
        if (data.shouldSpawnFromHome && job)
            trailer.Teleport(job->fromCheckpointPos + engine::Vector3(0, 0.5f, 0),
                             TurnedAround(job->fromCheckpointRot));
        else
            last();
        return;
    }
    if (data.isOwned) {
        if (data.shouldSpawnFromHome)
            fromHome();
        else
            last();
    }
}

void LevelManager::PutTrailerInBestPosition(const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    engine::Log::Info("[LevelManager] PutTrailerInBestPosition.");
    Trailer* trailer = currentTrailer.get();
    if (!trailer) return;
    engine::Vector3 placed = position;
    // Only the position can be changed by the search; the rotation asked for is kept. A trailer
    // saved as hooked skips the search and goes exactly where it was told.
    if (currentTrailerData && !currentTrailerData->loadHooked) {
        // No free space keeps the home pose: the trailer is never put at the origin.
        if (auto free = FindTrailerSpace(*trailer, position, rotation)) placed = *free;
    }
    trailer->transform()->SetPosition(placed);
    trailer->transform()->SetRotation(rotation);
}

void LevelManager::ChangeMapScale(bool value) {
    const GameOptions* options = DataCatalogue::gameOptions();
    // Without options the scale keeps its last value.
    if (!options) return;
    mapScale = value ? options->rutaScale : options->citiesScale;
}

void LevelManager::FixedUpdate() {
    if (isJobAccepted && currentJobData) currentJobData->elapsedTimeSeconds += engine::Time::fixedDeltaTime();
}

void LevelManager::CheckJobStatus() {
    isJobAccepted = currentJobData && currentJobData->acceptedJob;
}

// Falling needs both signs, height under -100 and no wheel on the ground: a truck standing at -120
// on its wheels is left alone. Init runs this every five seconds, so a fall can go on that long
// before it is noticed.
void LevelManager::CheckTruckAndTrailerFallWorld() {
    if (Vehicle* truck = currentVehicle.get();
        truck && truck->transform()->position().y < -100.0f && truck->chasis.wheelsGrounded == 0) {
        if (resetingTruckPosition) return;
        engine::Log::Info("[LevelManager] El camion se esta cayendo.");
        resetingTruckPosition = true;
        // The trailer's flag goes up as well, so the test below does not send home a trailer that
        // the truck's reset is about to deal with.
        resetingTrailerPosition = true;
        if (FadeInOutManager* fader = FadeInOutManager::Existing())
            fader->StartFadeToBlack([this] { ResetTruckPositionAfterFall(); });
        else
            ResetTruckPositionAfterFall();
    }
    if (Trailer* trailer = currentTrailer.get(); trailer && trailer->transform()->position().y < -100.0f &&
                                                 trailer->wheelsGrounded == 0 && !resetingTrailerPosition) {
        engine::Log::Info("[LevelManager] El trailer se esta cayendo.");
        ResetTrailerPositionAfterFall();
    }
}

void LevelManager::ResetTruckPositionAfterFall() {
    StartCoroutine(ResetTruckPositionAfterFallInternal(), "ResetTruckPositionAfterFallInternal");
}

// Stops the rig, parts a hooked trailer from the truck and sets it down at the loading place, then
// takes the truck home and fades back in. It spans many frames, so currentVehicle and
// currentTrailer are read afresh after each wait.
engine::Routine LevelManager::ResetTruckPositionAfterFallInternal() {
    engine::Log::Info("[LevelManager] ResetTruckPositionAfterFallInternal.");
    if (Vehicle* truck = currentVehicle.get()) {
        if (truck->rb) truck->rb->SetVelocity(engine::Vector3::zero());
        truck->OneShotActivatePhysics();
    }
    Trailer* trailer = currentTrailer.get();
    // Remembered before the wait, because unhooking changes the status while the later steps still
    // need to know that there was a trailer to settle.
    const bool hooked = trailer && trailer->status == ConnectionStatus::Connected;
    if (hooked) {
        if (trailer->rb) trailer->rb->SetVelocity(engine::Vector3::zero());
        if (trailer->rb2) trailer->rb2->SetVelocity(engine::Vector3::zero());
        trailer->OneShotActivatePhysics();
    }
    co_await engine::WaitForSeconds(1.0f);
    if (hooked && currentTrailer && currentJobData) {
        currentTrailer->UnHookTrailerImmediately();
        // The job's checkpoint is a map position; the world may have moved since the level began.
        engine::Vector3 place = currentJobData->fromCheckpointPos;
        engine::Quaternion rotation = TurnedAround(currentJobData->fromCheckpointRot);
        // The zone already has the half turn and has moved with the map, so its pose is used
        // directly. Without it the map's transform converts the checkpoint: (10, 0, 20) under a
        // map shifted by (-1000, 0, 0) becomes (-990, 0, 20).
        if (loadZone) {
            place = loadZone->transform()->position();
            rotation = loadZone->transform()->rotation();
        } else if (mapContainer) {
            place = mapContainer->TransformPoint(place);
        }
        currentTrailer->transform()->SetPosition(place + engine::Vector3(0, 0.5f, 0));
        currentTrailer->transform()->SetRotation(rotation);
    }
    // The trailer lands on the zone's ground and is put to rest there before the truck leaves and that
    // ground is streamed out; a trailer at rest holds its place until it is moved or coupled again.
    if (hooked) {
        // Ends at the first wheel that touches, at the loss of the trailer or when the time is up.
        // Time is counted in physics steps because the ground contact changes with them.
        for (float waited = 0; waited < kTrailerSettleSeconds; waited += engine::Time::fixedDeltaTime()) {
            const Trailer* t = currentTrailer.get();
            if (!t || t->wheelsGrounded > 0) break;
            co_await engine::WaitForFixedUpdate();
        }
        co_await engine::WaitForSeconds(0.5f);
        if (Trailer* t = currentTrailer.get()) t->ActivatePhysics(false);
    }
    GameMapManager* map = GameMapManager::Existing();
    // Without a home the truck is not moved, but the flags are still cleared and the view still
    // comes back.
    if (Vehicle* truck = currentVehicle.get(); truck && map && map->truckHome) {
        truck->transform()->SetPosition(map->truckHome->position());
        truck->transform()->SetRotation(map->truckHome->rotation());
        // It kept falling while the trailer settled: it arrives home standing, not with that speed.
        if (truck->rb) {
            truck->rb->SetVelocity(engine::Vector3::zero());
            truck->rb->SetAngularVelocity(engine::Vector3::zero());
        }
    }
    // Lowered only after the truck has been moved: until then the repeating check returns early,
    // so a truck still deep under the map cannot start a second reset.
    resetingTruckPosition = false;
    resetingTrailerPosition = false;
    if (FadeInOutManager* fader = FadeInOutManager::Existing()) fader->StartFadeToGame();
}

// Without a trailer home nothing changes and the repeating check tries again five seconds later.
void LevelManager::ResetTrailerPositionAfterFall() {
    GameMapManager* map = GameMapManager::Existing();
    if (!map || !map->trailerHome) return;
    resetingTrailerPosition = true;
    PutTrailerInBestPosition(map->trailerHome->position(), map->trailerHome->rotation());
    resetingTrailerPosition = false;
}

// A truck is all a start requires; a missing trailer or an unaccepted job is still a valid drive.
// The reason is optional, so why may be null.
bool LevelManager::CanStart(const CurrentJobSaveData* job, std::string* why) {
    if (job && job->HasTruckSelected()) return true;
    if (why) *why = NoTruckMessage();
    return false;
}

// The first reason wins: a failed build and a failed rig may both call this, but the player gets
// one message and one scene change.
void LevelManager::ReturnToMenu(const std::string& message) {
    if (returningToMenu_) return;
    returningToMenu_ = true;
    engine::Log::Warning("[LevelManager] Vuelta al menu: " + message);
    PlayerMessages::ShowMessageBox("", message);
    onReturnToMenu.Invoke(message);
    // Captures nothing, as it runs only after the fade or the delay. That delay is the inverse of
    // the fade speed: a speed of 0.5 would give two seconds.
    auto toMenu = [] { engine::SceneManager::LoadScene("Menu"); };
    // Without a fader the menu still comes after a fade's time, not in the frame of the refusal.
    if (FadeInOutManager* fader = FadeInOutManager::Existing())
        fader->StartFadeToBlack(toMenu);
    else
        Invoke("ReturnToMenu", 1.0f / FadeInOutManager::kFadeSpeed, toMenu);
}

// Read from the manager at each call, like the getters below, so a change in weather or light
// shows at once and no copy has to be kept in step.
float LevelManager::airTemperature() const {
    return WeatherManager::Instance()->temperature;
}

float LevelManager::rainAmount() const {
    return WeatherManager::Instance()->rainAmount;
}

bool LevelManager::canReadTempForSettingWheels() const {
    return WeatherManager::Instance()->canReadTempForSettingWheels;
}

float LevelManager::shadowsIntensity() const {
    return DayCycle::Instance()->shadowsIntensity;
}

// Null while the level has no trailer, so callers have to test it.
CoupledTrailer* LevelManager::levelTrailer() const {
    return currentTrailer.get();
}

}  // namespace game
