#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/core/Singleton.h"
#include "game/world/PaintScheme.h"

namespace engine {
class Material;
}

namespace game {

struct PartePintable;

// Swaps the ground materials of built map parts: the terrain of roads, sites and terrain tiles,
// the verges of roads, and (for a part whose scheme has UV sets) moves a part's UVs onto a set.
// Everything happens while the world is built, never per frame.
class VelkorPainter : public Singleton<VelkorPainter> {
  public:
    std::vector<engine::Vector2> newUVPoints;                 // scratch
    int textureIndexExterna = 0;                              // kept, read by nothing
    PartePintableScheme cachedParteData;                      // kept, read by nothing
    std::shared_ptr<engine::Material> banquina;               // a plain verge
    std::vector<std::shared_ptr<engine::Material>> terrains;  // the ground materials by index

    // Takes the generated ground materials when the scene set none.
    void Awake() override;

    // The terrain material of the part's textureIndex on every detail level of the part; an index
    // out of range falls back to the first material (and the part's index becomes 0).
    void CambiarTerreno(PartePintable& pintableTerreno, int indexMaterial);
    // A verge plain (index 0) or looking like the terrain beside it (any other index).
    void CambiarBanquina(PartePintable& parte, int indexMaterial);
    // Moves the part's UVs so that they start at the offset of UV set `indexUV`.
    void CambiarUV(PartePintable& parte, int indexUV, bool isForGame);
};

}  // namespace game
