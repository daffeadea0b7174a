#pragma once

#include "engine/core/Core.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager;
class CamSmoothFollow;

// Moves the game camera within its position: a drag looks around a cab view or orbits the chase
// camera, a pinch or the wheel zooms the chase camera, and a double press recentres. On a touch
// screen finger A drags; with a mouse the left button does the same.
class CameraSwipe : public Singleton<CameraSwipe> {
  public:
    static constexpr float kCancelRecenterSeconds = 0.1f;  // a longer look swipe stops a recentre

    bool isInit = false;
    bool isWorldReady = false;
    engine::Ref<CamSmoothFollow> camSmoothFollow;
    engine::Ref<CameraManager> cameraManager;
    float areaPorcentajeAncho = 100.0f;  // percent of the screen width
    float areaPorcentajeAlto = 100.0f;   // percent of the screen height
    bool showArea = false;
    engine::Rect areaRect;                      // screen pixels
    float cockpitSmooth = 12.0f;                // scaled pixels per degree of look
    float outsideZoomSensitivitiy = 1.5f;       // m per wheel notch
    float outsideZoomSensitivityTouch = 20.0f;  // m per screen width of pinch
    bool touchInsideArea = false;
    engine::Vector3 currentEulerRot;
    engine::Vector2 mouseDeltaRaw;  // screen pixels
    engine::Vector2 mouseDelta;     // pixels of a 1920 x 1080 screen
    engine::Vector3 startEulerRotInternal;
    engine::Coroutine centerCoroutine;
    float recenterTimer = 0.0f;  // s of continuous look swipe
    bool recenterDone = false;
    bool isVerticalLocked = false;
    float startExternalRotationMod = 0.0f;  // degrees
    float startExternalHeight = 0.0f;       // m
    bool debugged = false;

    void Init();
    void RecenterCamera();
    void SetWorldReady() { isWorldReady = true; }
    // Whether a screen point lies in the swipe area.
    bool IsInsideArea(const engine::Vector2& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ComputeArea();
    void BeginDrag(const engine::Vector3& start);
    void OnMouseScroll(float delta);
    void InternalLook(const engine::Vector3& start, const engine::Vector3& current);
    void ExternalOrbit(const engine::Vector3& start, const engine::Vector3& current);
    engine::Routine Recenter();
    engine::Vector2 Scaled(const engine::Vector3& start, const engine::Vector3& current) const;

    bool isRecentering_ = false;
    engine::EventHandle touchADown_;
    engine::EventHandle mouseDown_;
    engine::EventHandle mouseScroll_;
    engine::EventHandle doubleClick_;
    engine::EventHandle doubleTouch_;
    engine::EventHandle fadeToGame_;
};

}  // namespace game
