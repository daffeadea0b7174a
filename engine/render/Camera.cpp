/*
 * Turns a camera's settings and transform into matrices, and uses these to carry points between
 * world, viewport and screen space. The view matrix is worked out on each call, so a moved
 * transform shows at once. Screen conversions go through viewport space and pixelRect, while the
 * way back to the world goes through a ray. Enabling and disabling keep the shared live list in
 * step, and main and allCameras read from it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace engine {

Camera::Camera() = default;

Camera::~Camera() {
    SceneRenderer::ForgetCamera(*this, false);
    // The live list holds plain pointers, so the camera must be out of it before its memory goes.
    IndexedList<Camera>::Live().Remove(this);
}

void Camera::OnEnable() {
    IndexedList<Camera>::Live().Add(this);
}

void Camera::OnDisable() {
    IndexedList<Camera>::Live().Remove(this);
    SceneRenderer::ForgetCamera(*this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return IndexedList<Camera>::Live().items();
}

Camera* Camera::main() {
    for (Camera* c : IndexedList<Camera>::Live().items()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

Camera* Camera::current() {
    return SceneRenderer::currentCamera();
}

void Camera::SetFieldOfView(float degrees) {
    // At 180 degrees the tangent of the half angle has no finite value, and at 0 the view has no
    // height.
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    near_ = std::max(distance, 0.001f);
}

void Camera::SetFarClipPlane(float distance) {
    // Measured against near_ as it stands now, so set the near plane first.
    far_ = std::max(distance, near_ + 0.001f);
}

Rect Camera::pixelRect() const {
    float w, h;
    if (target_) {
        w = static_cast<float>(target_->width());
        h = static_cast<float>(target_->height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
    const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    // Edges are rounded, not sizes, so neighbouring viewports meet exactly: 1001 pixels split at
    // 0.5 give 0 to 501 and 501 to 1001.
    return Rect::MinMaxRect(std::round(x0 * w), std::round(y0 * h), std::round(x1 * w), std::round(y1 * h));
}

int Camera::pixelWidth() const {
    // At least 1, as for the height, which keeps aspect() from dividing by zero when the viewport
    // is empty.
    return std::max(1, static_cast<int>(pixelRect().width));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().height));
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::Render() {
    if (!gameObject()) return;
    SceneRenderer::RenderCamera(*this);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out, so a scaled object does not stretch the picture.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) * Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The inverse of cameraToWorldMatrix: the factors swap places, and the flip is its own
    // inverse. A point 5 units ahead gets eye z -5.
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    if (orthographic_) {
        // With size 5 and aspect 2, w is 10: the view is 20 units wide and 10 high.
        const float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    projection_ = m;
    customProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector4 eye = view * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    // Under perspective, a point in the camera's own plane has w near 0.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {(s.x - r.x) / std::max(r.width, 1.0f), (s.y - r.y) / std::max(r.height, 1.0f), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Unproject the point on the near and far planes; works for any projection.
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    const Vector3 nearPoint = inv.MultiplyPoint({nx, ny, -1});
    const Vector3 farPoint = inv.MultiplyPoint({nx, ny, 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Ray ray = ViewportPointToRay(viewport);
    // Walk the ray to the requested distance along the camera's forward axis.
    const Vector3 forward = transform()->forward();
    const float along = Vector3::Dot(ray.direction, forward);
    const float startDepth = Vector3::Dot(ray.origin - transform()->position(), forward);
    if (std::fabs(along) < 1e-6f) return ray.origin;
    // Depth is measured along forward, not along the ray, hence the division: depth 10 from a
    // start of 0.3 with along 0.5 gives 19.4.
    return ray.GetPoint((viewport.z - startDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
