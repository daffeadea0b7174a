/*
 * Each late update derives a follow pose from the target's motion and hands it to Place, which
 * keeps that pose, moves the camera in front of any wall and aims it. ResetFollow seeds the motion
 * state and must run before following a new target, or the jump between targets would count as
 * travel; Snap also skips the damping. InFrontOfWalls remembers the last roomy clear way to spare
 * sweeps, and falls back to a narrow sweep when there is none.
 */
#include "game/control/CamSmoothFollow.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/control/CameraHost.h"
#include "game/control/CameraManager.h"

namespace game {

void CamSmoothFollow::SetTarget(engine::Transform* camTarget) {
    target = camTarget;
    height = initHeight;
    ResetFollow();
}

void CamSmoothFollow::OnEnable() {
    transform()->SetParent(nullptr, true);
    ResetFollow();
}

void CamSmoothFollow::ResetFollow() {
    // The next follow step then takes the camera's real height as its start instead of the old
    // pose's.
    hasFollow_ = false;
    const engine::Transform* t = target.get();
    if (!t) return;
    lastPosition = t->position();
    wantedRotationAngle = t->eulerAngles().y;
    // A small speed along the heading gives the smoothing a direction to start from while the
    // truck stands.
    currentVelocity = t->forward() * 2.0f;
}

bool CamSmoothFollow::TrailerCoupled() {
    CameraHost::Port* host = CameraHost::port();
    return host && host->IsTrailerCoupled();
}

void CamSmoothFollow::Snap() {
    const engine::Transform* t = target.get();
    if (!t) return;
    ResetFollow();
    trailerShare = TrailerCoupled() ? 1.0f : 0.0f;
    currentDistance = std::clamp(distance, kMinDistance, kMaxDistance) + trailerDistance * trailerShare;
    const float yaw = wantedRotationAngle + rotationYModifier;
    engine::Vector3 p =
        t->position() - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward() * currentDistance;
    p.y = t->position().y + height + trailerHeight * trailerShare;
    Place(p, t->position() + engine::Vector3::up() * height * targetHeightRatio);
}

bool CamSmoothFollow::IsWall(const engine::Collider* collider) const {
    // A collider with a rigidbody can move, so it is looked through, as is anything under the
    // camera itself.
    return collider && !collider->attachedRigidbody() && !collider->transform()->IsChildOf(transform());
}

bool CamSmoothFollow::ClearWay(const engine::Vector3& from, const engine::Vector3& wanted, float radius) const {
    const engine::Vector3 way = wanted - from;
    const float length = way.magnitude();
    std::array<engine::RaycastHit, 32> hits;
    // The division needs a way longer than zero; InFrontOfWalls returns before this for ways under
    // 1 mm.
    const int n = engine::Physics::SphereCastNonAlloc(from, radius, way / length, hits, length,
                                                      engine::Physics::kDefaultRaycastLayers,
                                                      engine::QueryTriggerInteraction::Ignore);
    // A full list may have left a wall out.
    if (n >= static_cast<int>(hits.size())) return false;
    for (int i = 0; i < n; ++i)
        if (IsWall(hits[static_cast<size_t>(i)].collider)) return false;
    return true;
}

engine::Vector3 CamSmoothFollow::InFrontOfWalls(const engine::Vector3& from, const engine::Vector3& wanted) {
    const engine::Vector3 way = wanted - from;
    const float length = way.magnitude();
    if (length < 1e-3f) return wanted;
    // A sweep of the lens along a way whose ends each stay within kClearRoom of a way a sphere
    // kClearRoom wider crossed clear stays inside what that sphere swept: it meets no wall either.
    const uint64_t epoch = engine::Physics::staticsEpoch();
    // Both ends are compared with the stored way, not last frame's, so slow drift adds up and
    // forces a new sweep past 1.5 m.
    if (hasClear_ && epoch == clearEpoch_ && (from - clearFrom_).sqrMagnitude() <= kClearRoom * kClearRoom &&
        (wanted - clearTo_).sqrMagnitude() <= kClearRoom * kClearRoom)
        return wanted;
    hasClear_ = false;
    // After a failed try the next eight frames skip the wide 1.9 m sweep and use the narrow one
    // alone; the ninth may try again.
    if (clearRetryIn_ > 0) {
        --clearRetryIn_;
    } else if (ClearWay(from, wanted, kWallClearance + kClearRoom)) {
        clearFrom_ = from;
        clearTo_ = wanted;
        clearEpoch_ = epoch;
        hasClear_ = true;
        return wanted;
    } else {
        clearRetryIn_ = kClearRetryFrames;
    }
    const engine::Vector3 direction = way / length;
    // Room for the rig's own colliders, which the sweep starts in, and a wall behind them.
    std::array<engine::RaycastHit, 16> hits;
    const int n = engine::Physics::SphereCastNonAlloc(from, kWallClearance, direction, hits, length,
                                                      engine::Physics::kDefaultRaycastLayers,
                                                      engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        // Nearest first; what the sweep starts in is the rig (or ground it stands on), not a wall between.
        if (hit.distance <= 0.0f || !IsWall(hit.collider)) continue;
        // The hit distance is how far the sphere's centre travelled, so the camera stands one
        // sweep radius off the wall's surface.
        return from + direction * hit.distance;
    }
    return wanted;
}

void CamSmoothFollow::Place(const engine::Vector3& follow, const engine::Vector3& lookAt) {
    // Kept before the wall test, so the height damping runs on the pose that no wall has pulled
    // in.
    follow_ = follow;
    hasFollow_ = true;
    engine::Transform* self = transform();
    self->SetPosition(InFrontOfWalls(lookAt, follow));
    // Aimed after the move, since the direction depends on where the camera ended up.
    self->LookAt(lookAt);
}

void CamSmoothFollow::LateUpdate() {
    if (target) FollowQRN1(engine::Time::deltaTime());
}

void CamSmoothFollow::FollowQRN1(float dt) {
    const engine::Transform* t = target.get();
    distance = std::clamp(distance, kMinDistance, kMaxDistance);
    height = std::clamp(height, kMinHeight, kMaxHeight);
    if (CameraManager* cameras = CameraManager::Existing();
        cameras && static_cast<int>(cameras->cameras.size()) > CameraManager::kOutside)
        cameras->cameras[CameraManager::kOutside].distance = distance;
    const engine::Vector3 position = t->position();
    if (dt > 0.0f) {
        engine::Vector3 v = (position - lastPosition) / dt;
        v.y = 0.0f;
        // At 1 m/s or less the old angle stays, so jitter of a standing truck does not swing the
        // camera.
        if (v.magnitude() > 1.0f) {
            currentVelocity =
                engine::Vector3::Lerp(currentVelocity, v, engine::Mathf::Clamp01(dampingVelocity * dt));
            // Yaw counts from +z towards +x: a velocity of (5, 0, 5) gives 45 degrees.
            wantedRotationAngle = std::atan2(currentVelocity.x, currentVelocity.z) * engine::Mathf::Rad2Deg;
        }
    }
    lastPosition = position;
    CameraHost::Port* host = CameraHost::port();
    // In reverse the velocity points backwards and would swing the camera round to the front, so
    // the heading replaces it.
    if (!followVelocity || (host && host->IsTruckReversing())) wantedRotationAngle = t->eulerAngles().y;
    trailerShare = engine::Mathf::MoveTowards(trailerShare, TrailerCoupled() ? 1.0f : 0.0f, 0.5f * dt);
    currentDistance =
        engine::Mathf::Lerp(currentDistance, distance + trailerDistance * trailerShare, distanceDamping * dt);
    engine::Transform* self = transform();
    // The camera looks along the line from its follow pose to the truck, pulled in or not.
    const float currentYaw = self->eulerAngles().y;
    // Wraps the turn to the short way round: from 350 to 10 the sum is -160, Repeat makes it 200,
    // and delta is 20.
    float delta =
        engine::Mathf::Repeat(wantedRotationAngle + rotationYModifier - currentYaw + 180.0f, 360.0f) - 180.0f;
    if (delta <= -180.0f) delta += 360.0f;
    const float yaw = currentYaw + delta * engine::Mathf::Clamp01(rotationDamping * dt);
    // A camera pulled in by a wall can sit at another height than its follow pose, so the stored
    // height is used once there is one.
    const float previousHeight = hasFollow_ ? follow_.y : self->position().y;
    engine::Vector3 p =
        position - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward() * currentDistance;
    p.y =
        previousHeight + (position.y + height - previousHeight) * engine::Mathf::Clamp01(heightDamping * dt);
    Place(p, position + engine::Vector3::up() * height * targetHeightRatio);
}

}  // namespace game
