#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
IndexedList<Light>& List() {
    static IndexedList<Light> list;
    return list;
}
}  // namespace

Light::Light() = default;
Light::~Light() {
    List().Remove(this);
}

void Light::OnEnable() {
    List().Add(this);
}
void Light::OnDisable() {
    List().Remove(this);
}

const std::vector<Light*>& Light::allLights() {
    return List().items();
}

void Light::SetSpotAngle(float degrees) {
    spotAngle_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Light::SetShadowStrength(float s) {
    shadowStrength_ = std::clamp(s, 0.0f, 1.0f);
}

}  // namespace engine
