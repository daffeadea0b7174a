#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

enum class ReflectionProbeMode { Baked, Realtime, Custom };
enum class ReflectionProbeRefreshMode { OnAwake, EveryFrame, ViaScripting };

// A point the scene's reflections are taken from. The built-in shaders reflect the sky's colours
// (scaled by RenderSettings::reflectionIntensity) rather than a captured cube map, so a probe
// only keeps its settings and counts its renders; refreshing it costs nothing.
class ReflectionProbe : public Behaviour {
  public:
    ReflectionProbeMode mode() const { return mode_; }
    void SetMode(ReflectionProbeMode m) { mode_ = m; }
    ReflectionProbeRefreshMode refreshMode() const { return refreshMode_; }
    void SetRefreshMode(ReflectionProbeRefreshMode m) { refreshMode_ = m; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    const Bounds& bounds() const { return bounds_; }
    void SetSize(const Vector3& size) { bounds_ = Bounds(Vector3::zero(), size); }

    // Returns an id for IsFinishedRendering (always finished at once).
    int RenderProbe() { return ++renders_; }
    bool IsFinishedRendering(int id) const { return id <= renders_; }
    int renderCount() const { return renders_; }

  private:
    ReflectionProbeMode mode_ = ReflectionProbeMode::Realtime;
    ReflectionProbeRefreshMode refreshMode_ = ReflectionProbeRefreshMode::ViaScripting;
    float intensity_ = 1.0f;
    Bounds bounds_{Vector3::zero(), Vector3(10, 10, 10)};
    int renders_ = 0;
};

}  // namespace engine
