/*
 * Keeps enabled lights in the shared live list and clamps the spot angle and shadow strength.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

Light::Light() = default;
// Handles a light destroyed while listed; once OnDisable has run, Remove returns early.
Light::~Light() {
    IndexedList<Light>::Live().Remove(this);
}

void Light::OnEnable() {
    IndexedList<Light>::Live().Add(this);
}
void Light::OnDisable() {
    IndexedList<Light>::Live().Remove(this);
}

const std::vector<Light*>& Light::allLights() {
    return IndexedList<Light>::Live().items();
}

void Light::SetSpotAngle(float degrees) {
    spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::SetShadowStrength(float s) {
    shadowStrength_ = std::clamp(s, 0.0f, 1.0f);
}

}  // namespace engine
