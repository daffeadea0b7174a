#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture2DArray.h"
#include "engine/ui/Text.h"

namespace game {

// Packs the square ground tiles of a tiled ground material into one texture array a few seconds
// after the part appears, binds it to the material and lets the source tiles go.
class RuntimeTileArrayBuilder : public engine::Behaviour {
  public:
    static constexpr float kBuildDelay = 3.0f;  // s

    engine::Ref<engine::Text> debugConsole;
    std::vector<std::shared_ptr<engine::Texture2D>> tiles;
    std::shared_ptr<engine::Material> targetMaterial;
    std::string arrayPropertyName = "_TileArray";
    bool unloadSources = true;
    std::shared_ptr<engine::Texture2DArray> generatedArray;

    void Start() override;
    // True when the array was bound to the material.
    bool Build();
};

}  // namespace game
