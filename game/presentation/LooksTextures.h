#pragma once

#include <memory>

namespace engine {
class Texture2D;
class Material;
}  // namespace engine

namespace game {

// The pictures the truck's looks draw with, made once in code: a soft smoke puff, a water drop, the
// streaks of water running on glass and the tyre atlas with its tread in four wear stages.
class LooksTextures {
  public:
    static const std::shared_ptr<engine::Texture2D>& SmokePuff();
    static const std::shared_ptr<engine::Texture2D>& WaterDrop();
    static const std::shared_ptr<engine::Texture2D>& GlassStreaks();
    // 1024 x 1024; the tread areas and their wear stages sit where WheelsUV shifts them.
    static const std::shared_ptr<engine::Texture2D>& TyreAtlas();

    // Shared materials of the effects.
    static const std::shared_ptr<engine::Material>& SmokeMaterial();
    static const std::shared_ptr<engine::Material>& SparkMaterial();
    static const std::shared_ptr<engine::Material>& DropMaterial();
    static const std::shared_ptr<engine::Material>& TyreMaterial();
};

}  // namespace game
