#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"

namespace engine {
class Collider;
}

namespace game {

class AdSP;
class CartelGame;

// The level's roadside ad boards: each board model is made once when the level starts and parked
// out of sight; from then on parked boards are moved onto free spawn points around the truck and
// taken back when they fall behind or out of range. A first fill places boards in every direction
// while the level fades in; after it, boards appear only in a cone ahead, at the view distance.
// Until the in-world ad service serves (backfill), the boards keep their own placeholder pictures.
class AdsModelsManager : public Singleton<AdsModelsManager> {
  public:
    static constexpr int kSpawnBufferSize = 300;  // spawn points reserved for at first
    static constexpr float kParkedHeight = -1000.0f;  // m, where parked boards wait
    static constexpr float kEnableStepSeconds = 0.02f;
    // m: the obstacle search spans this height, from this far above the point's ground.
    static constexpr float kObstacleHeight = 5.0f;
    static constexpr float kObstacleFloor = 0.6f;

    float enableConeAngle = 320;   // degrees, full cone ahead in which boards appear (150 after the fill)
    float disableConeAngle = 120;  // degrees, full cone behind in which boards are taken back early
    float enableDotThreshold = 0;  // cosine of half enableConeAngle
    float disableDotThreshold = 0;
    float cameraVehicleDisableOffsetAngle = 55;  // degrees between camera and truck above which none go
    std::vector<std::string> adsGos;             // asset keys of the board models, one board each
    engine::Ref<engine::Transform> enabledAdsContainer, disabledAdsContainer;
    uint32_t adsLayer = 0, obstaclesLayer = 0;  // layer masks (obstacles: every other layer by default)
    int spawnMinDistance = 30;                  // m from the camera, nearest usable point
    int spawnMinDistanceClamp = 350;            // m, upper bound of the steady spawnMinDistance
    int spawnMaxDistance = 400;                 // m, search radius around the camera
    int outOfRangeDistance = 450;               // m beyond which a board is taken back
    int obstacleDistance = 6;                   // m that must be clear of obstacles around a point
    float additionalHeight = 0;                 // m a board stands above its point
    float manageRate = 1;                       // s between management passes
    float maxSpawnAngleFromVehicle = 80;        // degrees, least angle between heading and facing
    std::vector<CartelGame*> activeAds;         // boards standing at spawn points
    bool hasFirstPopulated = false;             // the steady state is on
    float postBehindDisableSq = 6400;           // m², 80 m behind the truck
    // The in-world ad templates for the placeholder sizes "300x250", "300x600", "320x320" and
    // "cartel_ruta_alto" (asset keys).
    std::string ad_cartel_ruta_publi, ad_cartel_ruta_publi_a, ad_cartel_ruta_publi_c, ad_cartel_ruta_alto;
    // What the passes measure from: the game camera and the live truck, taken at Init when unset.
    engine::Ref<engine::Transform> cameraTransform, truckTransform;

    AdsModelsManager();

    void Awake() override;
    // Makes and parks the boards and starts the management passes; the level's start-up calls it
    // once the traffic is set up.
    void Init();
    // The level's first fade-in is over: boards now follow the view distance, ahead of the truck.
    void FirstAdsPopulationOver();

    // The free spawn points within reach that face the truck, from the camera at `from` for a truck
    // heading `heading` (flat).
    const std::vector<AdSP*>& GetAvailablesSPs(const engine::Vector3& from, const engine::Vector3& heading);
    // One management pass: place parked boards, then take back those left behind.
    void ManagePass();
    // Swaps a board's placeholder picture for the in-world ad of its size.
    void SwapPlaceholder(CartelGame& board) const;
    void EnableAd(CartelGame& board, AdSP& point);
    void DisableAd(CartelGame& board);
    // Something stands within obstacleDistance of a point, above its ground.
    bool Obstructed(const engine::Vector3& at) const;

    std::vector<CartelGame*> parkedBoards() const;

    // A flat unit direction (zero when too short) and the angle in degrees between two of them.
    static engine::Vector3 Flat(const engine::Vector3& v);
    static float FlatAngle(const engine::Vector3& a, const engine::Vector3& b);

  private:
    engine::Routine Manage();
    engine::Routine ParkLater(engine::Ref<CartelGame> board);
    void Park(CartelGame& board);

    std::vector<AdSP*> spawnPoints_;
    std::vector<AdSP*> compatible_;
    std::vector<engine::Ref<CartelGame>> boards_;
};

}  // namespace game
