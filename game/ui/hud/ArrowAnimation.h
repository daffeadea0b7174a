#pragma once

#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"

namespace game {

// How the driving school's hint arrow moves: a pulse for a tap, a double pulse for a double tap, a
// stretch and swing for a drag, or still.
enum class AnimationType { SimpleClick = 0, DobleClick = 1, Swipe = 2, None = 3 };

// The hint arrow's animation over a 2-second cycle; only its width pulses.
class ArrowAnimation : public engine::Behaviour {
  public:
    static constexpr float kCycleSeconds = 2.0f;

    AnimationType animationType = AnimationType::SimpleClick;
    engine::Transform* arrowImage = nullptr;
    float animationTime = 0.0f;  // s into the cycle
    float scale = 1.0f;          // horizontal scale
    float rotation = 0.0f;       // degrees of swing (drag only)
    engine::AnimationCurve scaleCurve{{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    engine::AnimationCurve scaleCurveDoubleTap{
        {0.0f, 1.0f}, {0.3f, 1.3f}, {0.6f, 1.0f}, {0.9f, 1.3f}, {1.2f, 1.0f}, {2.0f, 1.0f}};
    engine::AnimationCurve scaleCurveSwipe{{0.0f, 0.8f}, {1.0f, 1.4f}, {2.0f, 0.8f}};
    engine::AnimationCurve rotationCurveSwipe{{0.0f, -25.0f}, {1.0f, 25.0f}, {2.0f, -25.0f}};

    void Awake() override { arrowImage = transform(); }
    void FixedUpdate() override;
    void SetAnimationType(AnimationType type);
};

}  // namespace game
