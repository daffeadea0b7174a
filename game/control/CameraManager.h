#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "game/control/CameraPos.h"
#include "game/control/FirstPersonController.h"
#include "game/core/Singleton.h"

namespace game {

class CameraSwipe;
class CamSmoothFollow;
class InputManager;
class Mirrors;
class Settings;
struct CameraSaveData;

// The level's one game camera and its fixed, ordered positions: 0 cockpit, 1 dashboard, 2 stereo,
// 3 GPS, 4 right mirror, 5 outside chase. Mounts the camera on a position and applies what goes
// with it (chase camera, field of view, cab sound, mirror rate, shadows, dashboard), keeps the
// driver's seat and field of view, and moves the camera between the truck and the driver on foot.
class CameraManager : public Singleton<CameraManager> {
  public:
    using CameraEnterFirstPerson = engine::Event<>;
    using CameraExitFirstPerson = engine::Event<>;
    using CameraEnterTruckMode = engine::Event<>;
    using CameraExitTruckMode = engine::Event<>;
    using CameraTruckOutside = engine::Event<>;
    using CameraTruckInside = engine::Event<>;

    static constexpr int kCockpit = 0;
    static constexpr int kDashboard = 1;
    static constexpr int kStereo = 2;
    static constexpr int kGps = 3;
    static constexpr int kRightMirror = 4;
    static constexpr int kOutside = 5;
    static constexpr const char* kCockpitTargetName = "CameraPos1";

    // Cab sound levels, dB and Hz.
    static constexpr float kInsideCabDb = 0.0f;
    static constexpr float kOutsideFromCabDb = -3.0f;
    static constexpr float kOutsideFromCabCutoff = 5000.0f;
    static constexpr float kOutsideDb = 0.0f;
    static constexpr float kOutsideCutoff = 20000.0f;
    static constexpr float kCabShadowDistance = 2.0f;  // m
    // Seat and view set-up steps.
    static constexpr float kSeatStep = 0.03f;  // m
    static constexpr float kMinFov = 15.0f;    // degrees
    static constexpr float kMaxFov = 103.0f;   // degrees
    // Getting out: the ray under the cab door.
    static constexpr float kGetOutRayRise = 0.5f;    // m above the spawn point
    static constexpr float kGetOutRayLength = 1.0f;  // m
    static constexpr int kCantGetOutSeconds = 3;

    bool initialized = false;
    engine::Ref<engine::Transform> vehicle;  // the level's truck
    bool hasTrailer = false;                 // the job has a trailer in the level
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::Camera> cameraGame;
    engine::Ref<engine::Camera> cameraUI;            // draws while a full-screen window is open
    engine::Ref<engine::Camera> cameraPartSelector;  // takes the game camera's field of view
    engine::Ref<FirstPersonController> firstPersonController;
    std::vector<CameraPos> cameras = DefaultPositions();
    engine::Ref<CameraSwipe> cameraSwipe;
    float cameraCockpitInitFov = 60.0f;  // degrees, as authored
    bool IsCamInsideCockpit = false;     // the chase camera is inside the cab
    engine::Ref<Settings> settings;
    int currentCamIndex = kCockpit;  // authored: the level starts in the driver's seat
    // The name the level and the truck read the current position by; the same value.
    int& currentPosition = currentCamIndex;
    bool isFirstPersonCamera = false;
    engine::Ref<engine::Transform> cameraCockpitContainer;
    engine::Ref<Mirrors> cockpitMirrors;  // the cab's mirrors, found on the truck
    float camYrotationValue = 0.0f;       // degrees, device camera axis
    float camXrotationValue = 0.0f;       // m of chase height, device camera axis
    int recenters = 0;                    // recentres asked for since the level started

    static inline CameraEnterFirstPerson OnCameraEnterFirstPerson;
    static inline CameraExitFirstPerson OnCameraExitFirstPerson;
    static inline CameraEnterTruckMode OnCameraEnterTruckMode;
    static inline CameraExitTruckMode OnCameraExitTruckMode;
    static inline CameraTruckOutside OnCameraTruckOutside;
    static inline CameraTruckInside OnCameraTruckInside;

    // The six positions as the truck models carry their mount points.
    static std::vector<CameraPos> DefaultPositions();

    engine::Camera* CameraGame() const { return cameraGame.get(); }
    engine::Camera* CameraUI() const { return cameraUI.get(); }
    const std::vector<CameraPos>& Cameras() const { return cameras; }
    CameraSwipe* Swipe() const { return cameraSwipe.get(); }
    CamSmoothFollow* SmoothFollow() const;
    CameraPos& CurrentCamPos() { return cameras[static_cast<size_t>(currentCamIndex)]; }
    bool IsFirstPerson() const { return isFirstPersonCamera; }

    // Once the level's truck and trailer exist.
    void Init();
    void SetCam(int camNumber);
    void NextCam();
    // The walk-mode action: gets out of the truck, or back in.
    void ClickEnterExitTruckButton();
    // The cab's view toggles: their own position, or back to the cockpit and recentred.
    void ToggleView(int camNumber);
    void RecenterCamera();

    // Cockpit set-up; each change is kept in the truck's record at once.
    void ResetCameraCockpitPos();
    void DesplazamientoAltura(bool isPositive);
    void DesplazamientoLongitudinal(bool isPositive);
    void DesplazamientoLateral(bool isPositive);
    void ChangeCameraFOV(bool isPositive);
    void MirrorGiroHorizontalRight(int i);
    void MirrorGiroHorizontalLeft(int i);
    void MirrorGiroVerticalTop(int i);
    void MirrorGiroVerticalBottom(int i);
    // The seat, the cockpit's field of view and the first two mirrors into `data`.
    void WriteCameraSaveData(CameraSaveData& data) const;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void ApplyViewSettings(const CameraPos& pos, bool withSound, bool withEvent);
    void AttachCameraToFirstPersonController();
    void AttachCameraToTruck();
    void SaveProfileWithVehicles();
    void KeepCockpitSetup();
    void TurnMirror(int i, const engine::Vector3& axis, float step, bool allowed);
    engine::Transform* MirrorTransform(int i) const;
    float MirrorAngle(int i, int axis) const;
};

}  // namespace game
