#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/core/Singleton.h"
#include "game/data/SaveEscenario.h"
#include "game/world/PartFootprints.h"
#include "game/world/RoadGraph.h"
#include "game/world/SharedPartMeshes.h"

namespace game {

class EdificioGame;
class GroundHeights;
class VelkorObjectGame;
enum class MapPartType : int32_t;
class VelkorPainter;
class Visible;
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
    // Addresses of the objects the set-up adds to parts by name: junction controllers for the
    // traffic and the roofed volumes under which no rain falls.
    std::string peajeController = "MapObjects/peajeController",
                autopistaAbiertaRotondaTresSalidasController =
                    "MapObjects/autopistaAbiertaRotondaTresSalidasController",
                autopistaAbiertaRotondaCuatroSalidasController =
                    "MapObjects/autopistaAbiertaRotondaCuatroSalidasController",
                autopistaPuenteRutaController = "MapObjects/autopistaPuenteRutaController",
                rutaPuenteAutopistaController = "MapObjects/rutaPuenteAutopistaController",
                rutaSalidaTController = "MapObjects/rutaSalidaTController",
                rutaCruceAccesoAutopistaAlturaController =
                    "MapObjects/rutaCruceAccesoAutopistaAlturaController",
                rutaCruceAccesoAutopistaAlturaInvertidoController =
                    "MapObjects/rutaCruceAccesoAutopistaAlturaInvertidoController",
                rutaCruceX3Controller = "MapObjects/rutaCruceX3Controller",
                rutaCruceAccesoAutopistaAlturaX4Controller =
                    "MapObjects/rutaCruceAccesoAutopistaAlturaX4Controller",
                rutaCruceController = "MapObjects/rutaCruceController",
                rutaSalidaController = "MapObjects/rutaSalidaController",
                rutaSalidaDobleController = "MapObjects/rutaSalidaDobleController",
                ciudadAController = "MapObjects/ciudadAController",
                ciudadBController = "MapObjects/ciudadBController",
                ciudadCController = "MapObjects/ciudadCController";
    std::string estacionServicioChicaNoRain = "MapObjects/estacionServicioChicaNoRain",
                estacionServicioGrandeNoRain = "MapObjects/estacionServicioGrandeNoRain",
                estacionServicioGrandeEnteraNoRain = "MapObjects/estacionServicioGrandeEnteraNoRain",
                tallerMecanicoRutaNoRain = "MapObjects/tallerMecanicoRutaNoRain",
                tallerMecanicoCiudadNoRain = "MapObjects/tallerMecanicoCiudadNoRain",
                homeSlot1NoRain = "MapObjects/homeSlot1NoRain",
                autopistaPeajeNoRain = "MapObjects/autopistaPeajeNoRain",
                rutaRectaTunelNoRain = "MapObjects/rutaRectaTunelNoRain",
                rutaRectaTunelMedioNoRain = "MapObjects/rutaRectaTunelMedioNoRain",
                rutaCurvaTunel450RNoRain = "MapObjects/rutaCurvaTunel450RNoRain",
                rutaCurvaTunel450LNoRain = "MapObjects/rutaCurvaTunel450LNoRain",
                puenteAutopistaNoRain = "MapObjects/puenteAutopistaNoRain",
                autopistaPuenteRutaNoRain = "MapObjects/autopistaPuenteRutaNoRain";
    // Addresses of the service zones placed into gas stations and workshops.
    std::string interactableSurtidor = "InteractableZones/Surtidor",
                interactableTaller = "InteractableZones/Taller",
                interactableInflador = "InteractableZones/Inflador",
                interactableBalanza = "InteractableZones/Balanza";  // a weigh station's scale
    // The street lamps' glowing heads: `lightBaseMat` (the world's glow when unset) copied in the
    // two lamp colours at the start of every build; the street lights give their halos the hot one.
    std::shared_ptr<engine::Material> lightBaseMat, lightColdMat, lightHotMat;
    engine::Color lightColdColor{0.78f, 0.88f, 1.0f}, lightHotColor{1.0f, 0.8f, 0.52f};
    // The light trigger of the part being set up.
    engine::Ref<Visible> rendererTrigger;

    // Records skipped with a warning in the last build (unknown template, missing child).
    int skippedRecords = 0;
    // Parts built in the last build.
    int builtParts = 0;
    // Records of the last build whose template the game lacks, of all the records it tried.
    int missingTemplates = 0, triedRecords = 0;
    // The share of records (0..1) that may name templates the game lacks before the map is refused.
    // A map made with another version of the editor may name a few; the level lowers it for maps
    // of the player's own.
    float maxMissingTemplateShare = 1.0f;
    static constexpr float kCustomMapMissingShare = 0.05f;

    engine::Routine CreateEscenarioFromJson(std::string json);
    // A map of up to this many ground tiles builds them all at the start: its ground is about all
    // in the truck's range anyway. A larger one builds each when it comes into range.
    static constexpr int kGroundTilesBuiltAtOnce = 600;
    // Builds every ground tile still kept as its record: a view of the whole map at once.
    void BuildKeptParts();
    void MoveMap(const engine::Vector3& pos) { transform()->SetPosition(pos); }
    // Replaces the ad placeholders under "contenedor/ads" of a built part: banners with a live
    // in-world ads service, nothing with a backfilling one.
    void AddAdsOnObject(engine::GameObject& part);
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
    // An open ground tile is kept as its record, under a holder at its place, until it comes into
    // range: a large map's thousands of tiles would otherwise all be built, painted and collided
    // with at the start. `place` puts the holder where the tile goes. False (no holder) when the
    // record is not such a tile or the map builds its ground at once.
    bool DeferGround(const SaveTerreno& record, const std::function<void(engine::GameObject&)>& place);
    void BuildDeferredGround(const SaveTerreno& record, engine::GameObject& holder);
    // A ground tile with the map's relief, built for its record; null for one without (or with
    // heights that do not fit it, warned of: it is built flat from its template).
    engine::GameObject* ShapedGround(const SaveTerreno& record);
    // The height (world, m) of the ground of the tile not yet built under `at` (world), if any.
    std::optional<float> DeferredGroundHeight(const engine::Vector3& at) const;
    // On a map whose ground is built in range, a tree group too is kept as its record until it
    // comes into range, unless a road, town or site could be under it: those are built now, and
    // the group drops its trees standing on a road. `name` is the group's (the trees setting's
    // variant). False (no holder) when the group is built now.
    bool DeferTrees(const SaveArbol& record, const std::string& name,
                    const std::function<void(engine::GameObject&)>& place);
    void BuildDeferredTrees(const SaveArbol& record, const std::string& name, engine::GameObject& holder);
    // Files the ground of the map's roads, towns and sites for `DeferTrees`.
    void FileFootprints(const SaveEscenario& map);
    bool SetUpSign(engine::GameObject& go, const SaveCartel& record);
    bool SetUpTrees(engine::GameObject& go, const SaveArbol& record);
    // The controller and roof objects a part of this name gets under "contenedor".
    void AddNamedObjects(engine::GameObject& go, MapPartType type, const std::string& name);
    // An instance of the template at `address` under `parent`, its handle kept; null when missing.
    engine::GameObject* InstantiateByAddress(const std::string& address, engine::Transform& parent);
    // Light set-up up to the trigger, and its end once the part is complete.
    bool LightsBegin(engine::GameObject& go, const char* lodGroup, const char* rendererName,
                     bool overridden = false);
    void LightsEnd(engine::GameObject& go, int layer);
    void GpsRoadPicture(engine::GameObject& go);
    // Initialises the GPS road nodes of a part; false when `required` and the part has none.
    bool RoadNodes(engine::GameObject& go, bool required);
    void ServiceZones(engine::GameObject& go);
    void ReleaseObjects();
    void LampMaterials();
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
    // The objects instantiated by address during the build (controllers, roofs, zones, banners).
    std::vector<engine::AsyncOperationHandle<engine::GameObject>> objectHandles;
    bool failed_ = false;
    SharedPartMeshes meshes_;  // the repeated parts' meshes, made once a build
    // The templates of the parts built after the start, by key.
    std::map<std::string, const engine::TemplateAsset*> laterTemplates_;
    // The ground tiles kept as records, by the 240 m square of their centre (map coordinates),
    // while the world is built: the trees stand on their heights.
    struct DeferredTile {
        engine::Ref<engine::Transform> holder;
        std::string key;
        float half = 0;  // m, half the tile's side
        std::shared_ptr<const GroundHeights> heights;  // the map's relief of it; null: its template's
    };
    std::unordered_map<int64_t, std::vector<DeferredTile>> deferredTiles_;
    bool deferGround_ = false;  // this map's ground tiles are built once in range
    PartFootprints footprints_;  // the roads', towns' and sites' ground, while the world is built
    int keptTrees_ = 0;          // tree groups of the last build kept as records
    engine::MaterialPropertyBlock grassBlock_;  // shared by every flower bed
    engine::MaterialPropertyBlock treeBlock_;   // shared by every tree group
};

}  // namespace game
