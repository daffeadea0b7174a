#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/core/Singleton.h"
#include "game/data/SaveEscenario.h"
#include "game/world/RoadGraph.h"

namespace game {

class EdificioGame;
class VelkorObjectGame;
class VelkorPainter;
class WaypointGame;

// Builds the level's world from the map's world text, category by category, one frame or more per
// phase so that the loading screen shows its progress; keeps what the rest of the level looks up
// afterwards (homes, gas stations, workshops, regions, cities). Every built part hangs under this
// object, so one shift of it moves the world.
class GameMapManager : public Singleton<GameMapManager> {
  public:
    using OnStatusChangedEvent = engine::Event<const std::string&>;
    using OnWorldCreated = engine::Event<>;
    using OnBuildFailed = engine::Event<const std::string&>;
    using OnProgress = engine::Event<float>;

    bool escenarioLoaded = false;
    static inline OnStatusChangedEvent OnStatusChanged;
    static inline OnWorldCreated onWorldCreated;
    static inline OnWorldCreated OnMapLoaded;
    // The build could not go on (a text that does not parse, a map without a home); the text says
    // why, for the player. onWorldCreated does not follow.
    static inline OnBuildFailed onBuildFailed;
    // Each value the loading screen's bar takes, in order.
    static inline OnProgress onProgress;

    std::vector<std::string> regionNames;  // in record order; signs number them from 1
    std::vector<engine::Ref<WaypointGame>> waypoints;  // every lane node, in build order
    // What the lane-graph check found: nodes without a way on, nodes whose ways on all serve one
    // vehicle class only (and parking slots), and the parts and distinct part names they belong to.
    std::vector<engine::Ref<WaypointGame>> wps, noConnectedWps, wpsConnectedWithOnlyLimitedVehicleTypes;
    std::vector<engine::Ref<engine::GameObject>> goWithNoConnectedWps, goConnectedWithOnlyLimitedVehicleTypes;
    std::vector<std::string> partsWithNoConnectedWps, partsConnectedWithOnlyLimitedVehicleTypes;
    engine::Ref<engine::Transform> truckHome, trailerHome;
    std::vector<engine::Ref<engine::Transform>> ciudadesTransforms;
    std::vector<engine::Ref<EdificioGame>> talleres, gasStations;
    std::map<std::string, engine::Ref<engine::Transform>> regions;
    // The road nodes of the GPS and the lanes, joined across parts once the world is built.
    RoadGraph roadGraph;
    float treeAlpha = 1.0f, grassAlpha = 0.5f, treeAmbientMul = 0.26f, grassAmbientMul = 0.5f;
    // Light culling masks of the light groups "A" to "D" (layers 12 to 15), the player's rig
    // included.
    uint32_t layerAPlayer = 0xFFFFFFFFu, layerBPlayer = 0xFFFFFFFFu, layerCPlayer = 0xFFFFFFFFu,
             layerDPlayer = 0xFFFFFFFFu;
    // Records skipped with a warning in the last build (unknown template, missing child).
    int skippedRecords = 0;
    // Parts built in the last build.
    int builtParts = 0;

    engine::Routine CreateEscenarioFromJson(std::string json);
    void MoveMap(const engine::Vector3& pos) { transform()->SetPosition(pos); }
    // Checks the lane graph below the builder: fills the lists above.
    void CheckNoConnectedWPs();

    void OnDestroy() override;

  private:
    struct Category;
    engine::Routine Progress(float value, const char* textId, const char* english);
    engine::Routine Phase(Category& category);
    engine::GameObject* Instantiate(std::map<std::string, const engine::TemplateAsset*>& cache,
                                    const std::string& key, const std::string& what);
    bool SetUpCity(engine::GameObject& go, const SaveCiudad& record);
    bool SetUpRoad(engine::GameObject& go, const SaveRuta& record);
    bool SetUpBuilding(engine::GameObject& go, const SaveEdificio& record);
    bool SetUpLogistics(engine::GameObject& go, const SaveLogistica& record);
    bool SetUpTerrain(engine::GameObject& go, const SaveTerreno& record);
    bool SetUpSign(engine::GameObject& go, const SaveCartel& record);
    bool SetUpTrees(engine::GameObject& go, const SaveArbol& record);
    void SpecialPoints();
    void JobEndPoints();
    // Initialises every lane node, then lets every connector find its successors.
    void SetUpWaypoints();
    // Render layer and ad spawn points of a part on the record's layer.
    void Layers(engine::GameObject& go, int layer);
    // The flower beds obey the grass setting.
    void FlowerBeds(engine::GameObject& go);
    // Writes the record's paint indices into the part's paintable parts; `paint` then paints each
    // found part. A missing part is warned of when `warnMissing`.
    template <class Paint>
    void PaintIndices(engine::GameObject& go, const std::vector<SavePintable>& pintables,
                      const std::string& recordId, bool warnMissing, Paint paint);
    VelkorPainter& Painter();
    engine::Routine CheckPlayerDistanceToCities();
    void Fail(const std::string& why);

    SaveEscenario escenario;
    std::vector<engine::AsyncOperationHandle<engine::TemplateAsset>> handles;
    bool failed_ = false;
    engine::MaterialPropertyBlock grassBlock_;  // shared by every flower bed
    engine::MaterialPropertyBlock treeBlock_;   // shared by every tree group
};

}  // namespace game
