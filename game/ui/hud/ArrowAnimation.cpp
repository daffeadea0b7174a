/*
 * Moves the hint arrow in fixed steps: FixedUpdate advances the cycle time and reads the curves of
 * the chosen type, for which SetAnimationType sets the pivot and angle.
 */
#include "game/ui/hud/ArrowAnimation.h"

#include "engine/ui/RectTransform.h"

namespace game {

void ArrowAnimation::FixedUpdate() {
    if (!arrowImage) return;
    // The time starts over on the step after it has passed 2 seconds. Each curve's first and last
    // keys are equal, so the jump does not show.
    if (animationTime > kCycleSeconds) animationTime = 0.0f;
    animationTime += engine::Time::fixedDeltaTime();
    switch (animationType) {
        case AnimationType::SimpleClick:
            scale = scaleCurve.Evaluate(animationTime);
            break;
        case AnimationType::DobleClick:
            scale = scaleCurveDoubleTap.Evaluate(animationTime);
            break;
        case AnimationType::Swipe:
            scale = scaleCurveSwipe.Evaluate(animationTime);
            rotation = rotationCurveSwipe.Evaluate(animationTime);
            arrowImage->SetLocalEulerAngles({0, 0, rotation});
            break;
        case AnimationType::None:
            // Stands still at the swipe curve's value for 1 second, 1.4 wide.
            scale = scaleCurveSwipe.Evaluate(1.0f);
            break;
    }
    const engine::Vector3 s = arrowImage->localScale();
    arrowImage->SetLocalScale({scale, s.y, s.z});
}

void ArrowAnimation::SetAnimationType(AnimationType type) {
    animationType = type;
    auto* rect = dynamic_cast<engine::RectTransform*>(arrowImage);
    if (type == AnimationType::Swipe) {
        // The arrow swings about a point left of it.
        if (rect) rect->SetPivot({-0.5f, 0.5f});
        return;
    }
    if (rect) rect->SetPivot({0.5f, 0.5f});
    if (arrowImage) arrowImage->SetLocalEulerAngles({0, 0, 90});
}

}  // namespace game
