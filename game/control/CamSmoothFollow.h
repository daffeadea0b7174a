#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"

namespace game {

// The outside chase camera: trails the truck's "CamTarget" at a wanted distance and height, swinging
// round behind the direction of travel (the truck's heading while reversing), with a yaw offset the
// swipes and the camera axes set. A wall of the world between the truck and that place pulls the
// camera in front of it (a sphere sweep); the follow itself keeps trailing the place behind the
// wall, so the camera goes back out once the wall is passed. A way found clear with room to spare
// is not swept again while the static world stands and the way stays within that room.
class CamSmoothFollow : public Singleton<CamSmoothFollow> {
  public:
    static constexpr float kMinDistance = 4.0f;    // m
    static constexpr float kMaxDistance = 30.0f;   // m
    static constexpr float kMinHeight = -1.0f;     // m
    static constexpr float kMaxHeight = 30.0f;     // m
    static constexpr float kWallClearance = 0.4f;  // m, radius of the sweep: the lens stays this far off
    // m: how far either end of the way may move before a way found clear is swept again.
    static constexpr float kClearRoom = 1.5f;
    // Frames between two tries for a roomy clear way while walls stand close to it.
    static constexpr int kClearRetryFrames = 8;

    engine::Ref<engine::Transform> target;
    float initHeight = 3.2f;          // m, given when a truck is loaded
    float distance = 13.0f;           // m behind the target
    float height = 3.2f;              // m above it
    float targetHeightRatio = 0.35f;  // share of the height added to the look-at point
    float heightDamping = 2.0f;       // 1/s
    float rotationDamping = 2.5f;     // 1/s
    float distanceDamping = 3.0f;     // 1/s
    bool followVelocity = true;
    float dampingVelocity = 2.0f;  // 1/s
    engine::Vector3 lastPosition;
    engine::Vector3 currentVelocity;   // m/s, horizontal
    float wantedRotationAngle = 0.0f;  // degrees
    float currentDistance = 13.0f;     // m
    float rotationYModifier = 0.0f;    // degrees
    // With the trailer coupled the camera stands further back and higher, to see the whole rig.
    float trailerDistance = 12.0f;  // m more
    float trailerHeight = 2.5f;     // m more
    float trailerShare = 0.0f;      // 0 alone, 1 with the trailer coupled

    // A truck loaded for the level: follow its target, from the starting height.
    void SetTarget(engine::Transform* camTarget);
    void RecenterCam() { rotationYModifier = 0.0f; }
    // The world moved under the truck: the shift is not travel.
    void OnRecenter() {
        if (target) lastPosition = target->position();
    }
    // Jumps to the follow pose at once.
    void Snap();

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void ResetFollow();
    static bool TrailerCoupled();
    void FollowQRN1(float dt);
    // Where the camera may stand on the way from `from` to `wanted`: short of the first static
    // collider the sweep meets (the rig and other moving bodies are looked through).
    engine::Vector3 InFrontOfWalls(const engine::Vector3& from, const engine::Vector3& wanted);
    // Whether a sphere of `radius` swept from `from` to `wanted` meets no static collider, not even
    // one it starts in.
    bool ClearWay(const engine::Vector3& from, const engine::Vector3& wanted, float radius) const;
    bool IsWall(const engine::Collider* collider) const;
    // Places the camera at the follow pose `follow`, pulled in front of any wall, looking at `lookAt`.
    void Place(const engine::Vector3& follow, const engine::Vector3& lookAt);

    engine::Vector3 follow_;  // m, world: the follow pose before a wall pulled the camera in
    bool hasFollow_ = false;
    // The last way found clear with kClearRoom to spare, m, world, and the static world it held for.
    engine::Vector3 clearFrom_, clearTo_;
    uint64_t clearEpoch_ = 0;
    bool hasClear_ = false;
    int clearRetryIn_ = 0;  // frames until the next try for a roomy clear way
};

}  // namespace game
