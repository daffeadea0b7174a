#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/IndexedList.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A directional light (the sun: it shines along its transform's forward axis and can cast the
// scene's shadow), a point light or a spot light (a cone along forward).
class Light : public Behaviour {
  public:
    Light();
    explicit Light(LightType type) : Light() { type_ = type; }
    ~Light() override;

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    // World units; point and spot lights reach no further.
    float range() const { return range_; }
    void SetRange(float r) { range_ = r < 0.01f ? 0.01f : r; }
    // Full cone angle in degrees (1..179).
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees);
    // The layers this light lights.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s);
    float shadowBias() const { return shadowBias_; }
    void SetShadowBias(float b) { shadowBias_ = b; }

    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class IndexedList<Light>;
    LightType type_ = LightType::Point;
    Color color_{1, 1, 1, 1};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float shadowBias_ = 0.05f;
    int listSlot_ = -1;
};

}  // namespace engine
