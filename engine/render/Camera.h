#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/IndexedList.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
class RenderTexture;

// Looks along its transform's forward axis and draws what its culling mask lets through, into the
// screen or into its target texture. Enabled cameras draw every frame in depth order (cameras with
// a target texture first); a disabled camera draws only when Render() is called.
class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool ortho) { orthographic_ = ortho; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height: from the viewport unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }

    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Per-layer draw distances (0: the far plane), e.g. to keep small props out of mirrors.
    const std::array<float, 32>& layerCullDistances() const { return layerCullDistances_; }
    void SetLayerCullDistances(const std::array<float, 32>& distances) { layerCullDistances_ = distances; }

    // The viewport as fractions of the target (0..1), and in pixels.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // Draws now (also when disabled): the on-demand cameras of mirrors and the navigator.
    void Render();

    // Right-handed eye space (looking down -Z), as the GPU wants it; the world is left-handed,
    // so the view matrix carries a Z flip and the picture is not mirrored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { customProjection_ = false; }

    // Screen points are pixels from the lower left; z is the distance along the camera's forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    // The camera drawing right now (null outside a render).
    static Camera* current();
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // Around every camera's render; behaviours on the camera's object also get OnPreRender /
    // OnPostRender.
    static inline Event<Camera&> onPreRender;
    static inline Event<Camera&> onPostRender;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class IndexedList<Camera>;
    friend class SceneRenderer;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspectOverride_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    float depth_ = 0;
    std::array<float, 32> layerCullDistances_{};
    Rect rect_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> target_;
    bool customProjection_ = false;
    Matrix4x4 projection_;
    int listSlot_ = -1;
    // Visibility bookkeeping of the scene renderer.
    std::vector<Renderer*> visible_;
    uint32_t renderSerial_ = 0;
};

}  // namespace engine
