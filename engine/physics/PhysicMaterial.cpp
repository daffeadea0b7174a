/*
 * Guards and merges surface values: the setters refuse a negative or non-finite number with an
 * error and keep the old value, and Combine turns two materials' values into the one used at a
 * contact.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool AcceptNonNegative(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Errorf("[PhysicMaterial] {} must be a finite value of 0 or more, got {}.", what, value);
    return false;
}
}  // namespace

PhysicMaterial::PhysicMaterial(std::string name) : Object(std::move(name)) {}

// Only the name goes through the constructor; the rest is copied field by field, so a field added
// to the class must be added here too.
std::shared_ptr<PhysicMaterial> PhysicMaterial::Instantiate() const {
    auto copy = std::make_shared<PhysicMaterial>(name() + " (Instance)");
    copy->dynamicFriction_ = dynamicFriction_;
    copy->staticFriction_ = staticFriction_;
    copy->bounciness_ = bounciness_;
    copy->frictionCombine_ = frictionCombine_;
    copy->bounceCombine_ = bounceCombine_;
    return copy;
}

void PhysicMaterial::SetDynamicFriction(float value) {
    if (AcceptNonNegative(value, "dynamicFriction")) dynamicFriction_ = value;
}

void PhysicMaterial::SetStaticFriction(float value) {
    if (AcceptNonNegative(value, "staticFriction")) staticFriction_ = value;
}

void PhysicMaterial::SetBounciness(float value) {
    // A value above 1 is clamped, not refused: 1.5 is stored as 1.
    if (AcceptNonNegative(value, "bounciness")) bounciness_ = std::min(value, 1.0f);
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material("Default");
    return material;
}

}  // namespace engine
