#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material;

// The scene's lighting environment: ambient light (one colour, or sky / equator / ground), fog,
// the sky material and the sun.
class RenderSettings {
  public:
    static AmbientMode ambientMode() { return S().ambientMode; }
    static void SetAmbientMode(AmbientMode m) { S().ambientMode = m; }
    // The flat ambient colour; also the sky colour of the three-colour mode.
    static const Color& ambientLight() { return S().ambientSky; }
    static void SetAmbientLight(const Color& c) { S().ambientSky = c; }
    static const Color& ambientSkyColor() { return S().ambientSky; }
    static void SetAmbientSkyColor(const Color& c) { S().ambientSky = c; }
    static const Color& ambientEquatorColor() { return S().ambientEquator; }
    static void SetAmbientEquatorColor(const Color& c) { S().ambientEquator = c; }
    static const Color& ambientGroundColor() { return S().ambientGround; }
    static void SetAmbientGroundColor(const Color& c) { S().ambientGround = c; }
    static float ambientIntensity() { return S().ambientIntensity; }
    static void SetAmbientIntensity(float i) { S().ambientIntensity = i; }

    static bool fog() { return S().fog; }
    static void SetFog(bool on) { S().fog = on; }
    static FogMode fogMode() { return S().fogMode; }
    static void SetFogMode(FogMode m) { S().fogMode = m; }
    static const Color& fogColor() { return S().fogColor; }
    static void SetFogColor(const Color& c) { S().fogColor = c; }
    static float fogStartDistance() { return S().fogStart; }
    static void SetFogStartDistance(float d) { S().fogStart = d; }
    static float fogEndDistance() { return S().fogEnd; }
    static void SetFogEndDistance(float d) { S().fogEnd = d; }
    static float fogDensity() { return S().fogDensity; }
    static void SetFogDensity(float d) { S().fogDensity = d; }

    static const std::shared_ptr<Material>& skybox() { return S().skybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { S().skybox = std::move(m); }
    // The directional light that lights and shadows the scene; null: the brightest one enabled.
    static Light* sun() { return S().sun.get(); }
    static void SetSun(Light* light) { S().sun = light; }
    // Scales the sky's reflection on glossy surfaces.
    static float reflectionIntensity() { return S().reflectionIntensity; }
    static void SetReflectionIntensity(float i) { S().reflectionIntensity = i; }

    // Back to a clear day: grey-blue ambient, no fog, the default sky.
    static void Reset() { S() = State(); }

  private:
    struct State {
        AmbientMode ambientMode = AmbientMode::Flat;
        Color ambientSky{0.45f, 0.50f, 0.58f, 1};
        Color ambientEquator{0.38f, 0.40f, 0.42f, 1};
        Color ambientGround{0.22f, 0.21f, 0.19f, 1};
        float ambientIntensity = 1.0f;
        bool fog = false;
        FogMode fogMode = FogMode::Linear;
        Color fogColor{0.70f, 0.78f, 0.85f, 1};
        float fogStart = 150.0f;
        float fogEnd = 250.0f;
        float fogDensity = 0.01f;
        std::shared_ptr<Material> skybox;
        Ref<Light> sun;
        float reflectionIntensity = 1.0f;
    };
    static State& S();
};

}  // namespace engine
