/*
 * Turns a tyre's pressure into a collider radius and a model scale through two clamped linear
 * ramps between the deflated and full sizes in its specs.
 */
#include "game/truck/TyreShape.h"

#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "game/data/TyreSpecs.h"
#include "game/truck/Wheel.h"

namespace game {

using engine::Mathf;

float TyreShape::Follow(Wheel& wheel) {
    const TyreSpecs* tyre = wheel.tyreSpecs;
    if (wheel.status == WheelStatus::SoloLlanta || !tyre) return -1.0f;
    const float p = wheel.airPressure;
    if (engine::WheelCollider* wc = wheel.wc.get()) {
        // The ramp runs from 40 to 80: at 60 the factor is 0.5, halfway between the two radii.
        const float radius =
            tyre->radiusDeflated + (tyre->radius - tyre->radiusDeflated) * Mathf::Clamp01((p - 40.0f) / 40.0f);
        if (wc->radius() != radius) wc->SetRadius(radius);
    }
    const float t = Mathf::Clamp01((p - 20.0f) / 20.0f);
    if (engine::Transform* model = wheel.tyreModel.get()) {
        const float width =
            tyre->wheelModelScaleAnchoDeflate + (tyre->wheelModelScale - tyre->wheelModelScaleAnchoDeflate) * t;
        const float height =
            tyre->wheelModelScaleRadiusDeflate + (tyre->wheelModelScale - tyre->wheelModelScaleRadiusDeflate) * t;
        // Width goes on x alone; y and z share the height, which keeps the tyre round.
        const engine::Vector3 scale(width, height, height);
        if (model->localScale() != scale) model->SetLocalScale(scale);
    }
    return t;
}

}  // namespace game
