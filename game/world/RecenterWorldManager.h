#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"

namespace game {

class Trailer;
class CameraManager;
struct GraphicSettings;

// The floating origin: from time to time it shifts everything that belongs to the world by the
// truck's horizontal position, so that the truck stands at x = z = 0 again and 32-bit positions
// stay precise. Map positions (save records, map files) are world positions plus the accumulated
// shift.
class RecenterWorldManager : public Singleton<RecenterWorldManager> {
  public:
    using OnRecenter = engine::Event<const engine::Vector3&>;
    using OnTryRecenter = engine::Event<const engine::Vector3&>;
    using OnRecenterEnd = engine::Event<const std::string&>;
    using OnInitialized = engine::Event<>;

    bool useRecenterWhitRKey = false;
    bool pauseRecenter = false;
    int checkRecenterTime = 5;  // s between periodic checks and between two recentrings
    engine::Ref<engine::Transform> mapContainer, mapViewer, trafficContainer, adsContainer;
    engine::Ref<engine::Transform> firstPersonController;
    engine::Ref<engine::Transform> t_truck, t_trailer;
    engine::Ref<Trailer> trailer;
    engine::Ref<CameraManager> cameraManager;
    const GraphicSettings* graphicSettings = nullptr;  // taken at Init
    float truckDistanceToZero = 0;                     // m
    engine::Vector3 deltaToTruck;                      // m
    float lastRecenterTime = 0;                        // s of physics time
    engine::Vector3 virtualTruckPosition;              // m, the accumulated shift of the world
    engine::Vector3 virtualTrailerPosition;            // m, the trailer's map position at the last recentring
    engine::Vector3 initialTrailerPos;                 // m, kept with the scene, read by nothing
    std::string _recenterFrom = "unknown";
    engine::Vector3 currentTrailerOrigin;  // m, the trailer's world position after the last shift
    float recenterTimer = 0;               // s of physics time since the last periodic check
    bool IsInitialized = false;
    // Shown while a recentring runs (set by the scene; either may be missing).
    engine::Ref<engine::GameObject> recenterMarkFirstPerson, recenterMarkTruck;

    static inline OnRecenter onRecenter;
    static inline OnTryRecenter onTryRecenter;
    static inline OnRecenterEnd onRecenterEnd;
    static inline OnInitialized onInitialized;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    void Init();
    void TryRecenter(const std::string& from);
    void ForceRecenter(const std::string& from);
    engine::Routine Recenter();

    engine::Vector3 GetTrailerVirtualPositionForSave() const;
    engine::Vector3 UpdateTrailerVirtualPositionForRecenter();
    // The steps of a shift, each by `deltaToTruck`.
    void MoveMap();
    void MoveMapViewer();
    void MoveTraffic();
    void MoveAds();
    void MoveCamera();
    void MoveFirstPerson();
    void MoveTrailer();
    void MoveTruckToZero();
    // The truck's map position: the accumulated shift plus its world x and z, its world y.
    engine::Vector3 TruckMapPosition() const;

  private:
    void Shift(engine::Transform* t, const engine::Vector3& by);
    void ShowMarks(bool show);
    void TryRecenterOnAction(const std::string& from);
    engine::EventHandle truckLoaded_, trailerLoaded_, delayedInit_, enterTruck_, exitTruck_;
};

}  // namespace game
