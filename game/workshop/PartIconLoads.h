#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}

namespace game {

class AssetReferenceSprite;
enum class HudIcon;

// The part pictures a screen loads by address, each waited for at once and all given back together.
// A key with no picture (missing, or only a flat stand-in) gives the game's drawn symbol for that
// part, with one log line per key.
class PartIconLoads {
  public:
    ~PartIconLoads() { Release(); }

    std::shared_ptr<engine::Sprite> Load(const AssetReferenceSprite& icon, HudIcon fallback);
    void Release();
    size_t Count() const { return handles_.size(); }

  private:
    std::vector<engine::AsyncOperationHandle<engine::Object>> handles_;
};

}  // namespace game
