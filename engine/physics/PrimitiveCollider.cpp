/*
 * Checks the values of a primitive shape before they are used: a refused centre leaves the old one
 * in place, and ShapeChanged runs only once the new one is stored.
 */
#include "engine/physics/PrimitiveCollider.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/physics/internal/BulletConvert.h"

namespace engine {

void PrimitiveCollider::SetCenter(const Vector3& center) {
    if (!physics_detail::IsFinite(center)) {
        Log::Errorf("[{}] '{}': the centre must be finite; refused.", ShortTypeName(typeid(*this)), name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

// Only judges the value: zero passes, and on false the caller must leave its own length unchanged.
bool PrimitiveCollider::AcceptLength(float value, const char* what) const {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Errorf("[{}] '{}': {} must be finite and not negative, got {}; refused.",
                ShortTypeName(typeid(*this)), name(), what, value);
    return false;
}

}  // namespace engine
