#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Core.h"
#include "game/world/AdSP.h"
#include "game/world/MapPartMarkers.h"
#include "game/world/PaintScheme.h"
#include "game/world/PartePintable.h"

namespace engine {
class Renderer;
}

namespace game {

class Visible;
class WaypointGame;

// The root component of a map part, one class per category: the template's values, the
// paintable parts of this instance and the layer and light-group set-up the world builder uses.
class VelkorObjectGame : public engine::Behaviour {
  public:
    std::string id;  // template value
    std::shared_ptr<const PaintSchemeData> paintScheme;
    std::map<std::string, PartePintable> partesPintables;  // by the scheme part's id
    bool hasTrafficPrefab = false;                         // template value
    std::string layerMaskName;                             // light group "A".."D"
    bool autohide = false;                      // tree groups: drop single trees standing on a road
    bool autoplace = false;                     // tree groups: put single trees on the ground
    int maxDimension = 0;                       // m, the part's largest extent
    engine::Ref<engine::GameObject> adsFolder;  // follows the part's render layer
    bool overrideRutaLightsControl = false;     // buildings: no street-light controller

    void Awake() override;
    // What a part does when it is created: registers its paintable parts and drops the collider
    // of a flower bed on its root. Templates built in code call it once their tree is complete.
    void OnCreated();

    PartePintable* GetPartePintable(const std::string& parteId);
    std::vector<PartePintable*> GetPartesPintables(const std::string& parteId);
    const PartePintableScheme* GetPartePintableScheme(const std::string& parteId) const;

    // The renderers of one detail level of the first level-of-detail group named `lodGroupName`
    // below the part (inactive ones included); empty when there is none.
    std::vector<engine::Renderer*> GetRenderersOfLOD(int lodIndex, const std::string& lodGroupName) const;
    engine::Renderer* GetFirstRendererOfLOD(int lodIndex) const;
    engine::GameObject* GetGOFromLOD(int lodIndex, const std::string& lodGroupName,
                                     const std::string& rendererName1,
                                     const std::string& rendererName2) const;

    // Puts the part's meshes on `layerIndex` (not the roofs nor the GPS pictures), its ad folder a
    // moment later.
    void SetLayer(int layerIndex);
    // The light group of a layer (12 "A" to 15 "D") for the part's lights and street light.
    void SetLightLayerMask(int layerIndex, Visible* vis);
    static void SetLayerRecursively(engine::GameObject* obj, int layer);

    // The key of a paintable marker object: its name without the first "_LOD" and the level digit.
    static std::string MarkerKey(const std::string& objectName);

  private:
    void AwakePartesPintables();
    void RemoverPasto();
    engine::Routine MoveAdsFolder(int layerIndex);
};

class RutaGame : public VelkorObjectGame {
  public:
    // Every lane node below the road, inactive ones included.
    std::vector<WaypointGame*> GetWaypoints() const;
};
class CiudadGame : public VelkorObjectGame {};
class EdificioGame : public VelkorObjectGame {};
class TerrenoGame : public VelkorObjectGame {};
class ArbolGame : public VelkorObjectGame {};
class PropGame : public VelkorObjectGame {};

// A logistics yard; its wall comes by address.
class LogisticaGame : public VelkorObjectGame {
  public:
    engine::AsyncOperationHandle<engine::GameObject> handler;  // the wall's load

    // Starts loading the wall "Muros/<type>/<name>" under the yard (not awaited).
    void LoadMuro(const std::string& type, const std::string& name);
    void OnDestroy() override;
};

// A road sign; also what a roadside ad board is.
class CartelGame : public VelkorObjectGame {
  public:
    CartelGameType type = CartelGameType::cartelA;
    float minScale = 1;  // factor
    float maxScale = 1;  // factor
    engine::Ref<AdSP> CurrentSpawnPoint;
};

}  // namespace game
