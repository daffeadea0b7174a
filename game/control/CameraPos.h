#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// How swipes act on a camera position: look around a cab view, orbit and zoom the chase camera, or
// nothing.
enum class SwipeMode { Internal = 0, External = 1, None = 2 };

// One camera position of the level, authored with the truck's camera set.
struct CameraPos {
    std::string description;
    engine::Ref<engine::Transform> transform;  // the game camera's mount point
    bool isSpecialCam = false;                 // reached only by SetCam, never by the switch
    std::string targetName;                    // scene object carrying the position
    float distance = 0.0f;                     // m, chase distance handed to the chase camera
    float fov = 60.0f;                         // degrees, vertical
    bool hasVariableFov = false;
    engine::AnimationCurve fovVsDistance;  // degrees over the chase distance in m
    bool hasSmoothFollow = false;
    bool isCockpitCam = false;
    SwipeMode swipeMode = SwipeMode::None;
    bool hasDashboard = false;
    bool needRecenter = false;
    bool onlyForReverse = false;
    engine::Vector3 initLocalEulerAngles;  // degrees
    engine::Quaternion initLocalRotation = engine::Quaternion::identity();
};

}  // namespace game
