#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

// The menu's camera round the shown truck or trailer: a drag orbits it, the wheel or a pinch zooms,
// the menu's screens tilt the view down and up, the zoom fits the vehicle to the screen's shape and
// a tapped part point pulls the camera to that part. The camera is the pivot; its container child
// carries the lens at minus the distance along z.
class CameraOrbit : public engine::Behaviour {
  public:
    static constexpr float kMaxPitch = 60.0f;  // degrees

    float aspectRatio = 16.0f / 9.0f;  // screen width / height
    engine::Vector3 initPos;
    int smooth = 4;  // divisor of the drag angles, 1..10
    bool isDrag = false;
    bool startDrag = false;
    engine::Vector3 startTouchPos;  // screen pixels
    engine::Vector3 currentEulerRot;
    engine::Vector3 startEulerRot;
    float targetDistance = 10.0f;  // m
    bool enableZoom = true;
    float minDistance = 3.0f;        // m
    float maxDistance = 25.0f;       // m
    float scrollSensitivity = 5.0f;  // m per wheel notch
    float pinchSensitivity = 0.02f;  // m per pixel of pinch
    engine::Vector3 targetPos;
    engine::Ref<engine::Transform> camerasContainer;
    float lookDownValue = 25.0f;  // degrees of the container's pitch when a screen tilts the view down
    engine::Vector3 targetRotation;

    // The scene's orbit camera, found again after a scene change; null (with a line in the log) when
    // the scene has none.
    static CameraOrbit* Instance();

    void SetCamTarget(const engine::Vector3& pos, float zoom);
    // The lens `distance` m from `pos` (whatever the lens's own offset in the container), the view
    // turning smoothly to `euler` (pitch, yaw; degrees) until a drag takes over.
    void SetCamView(const engine::Vector3& pos, float distance, const engine::Vector3& euler);
    void SetCamToInitPos();
    void SetDistanceToTarget(float distance) { targetDistance = distance; }
    void SetCameraContainerOffset(const engine::Vector3& offset);
    float GetAspectRatio();
    // Wanted distance for a shown vehicle of `distanceToCamera`, fitted to the screen's shape.
    float TruckDistance(float distanceToCamera);
    float TrailerDistance(float distanceToCamera);
    // What the menu's screens ask for: `jobsScreenWithoutJob` leaves the view level.
    void LookDown(bool jobsScreenWithoutJob = false);
    void LookUp(bool garageStillShowing = false);
    // The shown vehicle for the viewer's refit, m of `distanceToCamera`; 0: none shown.
    float shownTruckDistance = 0.0f;
    float shownTrailerDistance = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void BeginDrag(const engine::Vector3& at);
    void EndDrag();
    void Drag(const engine::Vector3& p);
    void Zoom(float delta);

    bool endDragPending_ = false;
    bool turning_ = false;
    engine::Vector3 turnTo_;  // degrees, the view SetCamView asked for
    engine::EventHandle touchDown_, touchUp_, mouseDown_, mouseUp_;
    static inline engine::Ref<CameraOrbit> instance_;
};

}  // namespace game
