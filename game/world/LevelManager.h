#pragma once

#include <optional>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "game/core/LevelInfo.h"
#include "game/core/Singleton.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/TruckWorld.h"

namespace game {

class Vehicle;
class Trailer;

// Named layer masks set in the level scene; the truck's lamps use them by index.
struct LayerPresets {
    std::string name;
    uint32_t layerMask = 0;
};

// The driving level: from its first frame it picks the mode, reads the map's world text and has it
// built, loads the truck and then the trailer at their homes, checkpoints or saved places, places
// the job's zones, initialises the level's managers in order, warms the map parts, recentres the
// world and fades in. While the level runs it keeps the live rig with its records, counts the
// job's time, holds the map scale and brings back a rig that fell through the world.
class LevelManager : public Singleton<LevelManager>, public LevelInfo::Source, public TruckWorld::Source {
  public:
    using OnCreateZone = engine::Event<engine::GameObject&>;
    using OnReadyToPlay = engine::Event<>;
    using OnManagerInit = engine::Event<const std::string&>;
    using OnReturnToMenu = engine::Event<const std::string&>;

    // The managers the level initialises once the rig stands, in this order.
    static inline const std::vector<std::string> kInitOrder = {
        "MapViewer",     "InputManager",  "SoundManager",    "WeatherManager",  "DayCycle",
        "CanvasManager", "CameraManager", "TrafficManager2", "AdsModelsManager"};
    // Seconds a gameplay start waits for its truck before it gives up and returns to the menu.
    static constexpr float kTruckTimeoutSeconds = 10.0f;
    static constexpr float kTutorialHour = 13.0f;  // the driving school's frozen hour

    engine::AsyncOperationHandle<engine::TextAsset> handleLoadMap;
    LevelMode mode = LevelMode::Gameplay;
    engine::Ref<engine::Transform> debugTruckSpawn, debugTrailerSpawn;
    engine::Ref<engine::Transform> mapContainer;
    engine::Ref<engine::GameObject> currentVehicleGo, currentTrailerGo;
    engine::Ref<Vehicle> currentVehicle;
    engine::Ref<Trailer> currentTrailer;
    std::shared_ptr<TruckSaveData> currentVehicleData;
    std::shared_ptr<TrailerSaveData> currentTrailerData;
    std::shared_ptr<CurrentJobSaveData> currentJobData;
    std::shared_ptr<CurrentJobSaveData> debugJobData;  // the job of the debug mode, set in the scene
    int mapScale = 1;                                  // multiplies fuel use, wear and tyre distance
    bool isCloudyDay = false, forceCloudyDay = false;  // kept with the scene, set by nothing
    std::vector<LayerPresets> layerPresets;
    engine::Ref<engine::GameObject> loadZone, unloadZone;
    bool isJobAccepted = false;
    bool isPhysicsAlreadyActivated = false;  // kept with the scene, set by nothing
    bool levelInitStarted = false;
    bool resetingTruckPosition = false, resetingTrailerPosition = false;
    static constexpr float kTrailerSettleSeconds = 4.0f;  // s a trailer left at the loading zone may take to rest
    bool fadeToGameStarted = false;
    bool readyToPlay = false;
    // Set by the level scene: this level object runs the start-up and places the rig. The one the
    // truck simulation makes on demand (a test ground) only holds the live rig.
    bool runsStartUp = false;

    static inline OnCreateZone onCreateLoadZone;
    static inline OnCreateZone onCreateUnloadZone;
    static inline OnReadyToPlay onReadyToPlay;
    // Each manager of kInitOrder as it is initialised, and the in-game hub's before the world.
    static inline OnManagerInit onManagerInit;
    // The level gave up (a refused map, a failed build, no truck); the text is what the player read.
    static inline OnReturnToMenu onReturnToMenu;
    // Raised while the live truck or trailer is written into its save record, for the layers above
    // the world (trip computer, lamp colours, skins, the turbo-sound part).
    using OnWriteBackTruck = engine::Event<const Vehicle&, TruckSaveData&>;
    static inline OnWriteBackTruck onWriteBackTruck;
    using OnWriteBackTrailer = engine::Event<const Trailer&, TrailerSaveData&>;
    static inline OnWriteBackTrailer onWriteBackTrailer;

    // What the layers above fill in: a manager's Init by its name in kInitOrder (and "UIManager"),
    // the zone templates, and the driving school's lesson job.
    static void SetManagerInit(const std::string& name, std::function<void()> init);
    static void ClearManagerInits();
    static inline std::function<engine::GameObject*(bool loading)> zoneFactory;
    static inline std::function<std::shared_ptr<CurrentJobSaveData>()> lessonJob;
    // The HUD's engine-button animation on or off; the driving school switches it off.
    static inline std::function<void(bool)> engineSwitchAnimated;

    LevelManager();
    ~LevelManager() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Init();
    void LoadWorld();
    void LoadForDebug();
    void OnWorldCreated();
    engine::Routine LoadLevelForGameplay();
    engine::Routine LoadLevelForTutorial();
    engine::Routine PreFadeRecenterThenFade();
    void CreateLoadZone();
    void CreateUnloadZone();
    void OnTruckLoadedForGame(const TruckSaveData& data, Vehicle& vehicle);
    void OnTrailerLoadedForGame(const TrailerSaveData& data, Trailer& trailer);
    void PutTrailerInBestPosition(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Free ground for the trailer near `position`, searched with its spawn area; none when all is taken.
    static std::optional<engine::Vector3> FindTrailerSpace(const Trailer& trailer,
                                                           const engine::Vector3& position,
                                                           const engine::Quaternion& rotation);
    void ChangeMapScale(bool value);
    int MapScale() const { return mapScale; }
    const std::vector<LayerPresets>& LayerPresetsList() const { return layerPresets; }
    bool IsCloudyDay() const { return isCloudyDay; }
    bool IsPhysicsAlreadyActivated() const { return isPhysicsAlreadyActivated; }
    bool FadeToGameStarted() const { return fadeToGameStarted; }
    void CheckTruckAndTrailerFallWorld();
    void ResetTruckPositionAfterFall();
    void ResetTrailerPositionAfterFall();
    engine::Routine ResetTruckPositionAfterFallInternal();
    void CheckJobStatus();

    // Copies the live truck and trailer into their save records and the hour into the profile
    // (the caller saves the profile). Nothing in the driving school.
    void UpdateProfileTruckAndTrailerData();

    // Whether a drive may start with this job record: a truck must be chosen.
    static bool CanStart(const CurrentJobSaveData* job, std::string* why = nullptr);
    // Tells the player why, and fades back to the menu.
    void ReturnToMenu(const std::string& message);

    LevelMode levelMode() const override { return mode; }
    int levelMapScale() const override { return mapScale; }
    float airTemperature() const override;
    float rainAmount() const override;
    bool canReadTempForSettingWheels() const override;
    float shadowsIntensity() const override;
    Vehicle* levelTruck() const override { return currentVehicle.get(); }
    CoupledTrailer* levelTrailer() const override;
    const TrailerSaveData* levelTrailerRecord() const override { return currentTrailerData.get(); }
    const CurrentJobSaveData* levelJob() const override { return currentJobData.get(); }

  private:
    void InitManagers(bool tutorial);
    // The screen never dims while the player drives.
    static void KeepScreenAwake();
    void PlaceJobZones();
    engine::GameObject* PlaceZone(bool loading, const engine::Vector3& position,
                                  const engine::Vector3& euler);
    std::shared_ptr<CurrentJobSaveData> TakeJob() const;
    engine::EventHandle saveRequested_, worldCreated_, buildFailed_, truckLoaded_, trailerLoaded_;
    bool returningToMenu_ = false;
};

}  // namespace game
