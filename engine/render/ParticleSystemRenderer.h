#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DynamicMeshRenderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard, HorizontalBillboard, VerticalBillboard };
enum class ParticleSystemSortMode { None, Distance };

// Draws its object's ParticleSystem as quads facing each camera (or lying flat, or standing up).
// Added with the system; its default material is "Particles" with a soft round dot.
class ParticleSystemRenderer : public DynamicMeshRenderer {
  public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    ParticleSystemRenderMode renderMode() const { return mode_; }
    void SetRenderMode(ParticleSystemRenderMode m) { mode_ = m; }
    // Distance: far particles first, for soft blended smoke.
    ParticleSystemSortMode sortMode() const { return sort_; }
    void SetSortMode(ParticleSystemSortMode s) { sort_ = s; }

    static const std::shared_ptr<Material>& defaultMaterial();

    void Awake() override;
    Bounds localBounds() const override;
    void PrepareForCamera(const Camera& camera) override;

  private:
    ParticleSystem* system() const;

    mutable Ref<ParticleSystem> system_;
    std::vector<std::pair<float, int>> order_;
    ParticleSystemRenderMode mode_ = ParticleSystemRenderMode::Billboard;
    ParticleSystemSortMode sort_ = ParticleSystemSortMode::Distance;
};

}  // namespace engine
