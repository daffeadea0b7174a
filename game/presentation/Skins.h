#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace game {

struct BodySaveData;

// Surfaces a player's picture or tint can go on. Tablero has none of its own; Body_Trailer is the
// trailer's body.
enum class SkinType {
    Body = 0,
    Tablero = 1,
    Interior = 2,
    Torpedo = 3,
    Parabrisas = 4,
    ChasisItem = 5,
    Body_Trailer = 6
};

struct ModdeablePartsSkin {
    SkinType part = SkinType::Body;
    engine::Ref<engine::Transform> pos;  // where the paint shop puts its point
};

// A vehicle's paint and pictures: the stock materials of its model, its own copies of them, the tint
// and skin flags and the stored file paths. The flags and paths are written through to the vehicle's
// save record (`record`) as they change, so the level's save keeps them with nothing to copy.
class Skins {
  public:
    std::vector<ModdeablePartsSkin> moddeableParts;
    bool isBodyAndInteriorTintLinked = true;
    engine::Color bodyTintColor = engine::Color(1, 1, 1, 1);
    bool isBodyTinted = false, isBodyModded = false, isParabrisasModded = false, isInteriorModded = false,
         isInteriorTorpedoModded = false, isChasisItemModded = false;
    // The model's stock materials (absent ones null).
    std::shared_ptr<engine::Material> baseMatBody, baseMatBodyReflections, baseMatInterior,
        baseMatInteriorTorpedo, baseMatTablero, baseMatParabrisas, baseMatChasisItem;
    // This vehicle's copies, made at set-up.
    std::shared_ptr<engine::Material> uniqueBodyMat, uniqueBodyReflectionsMat, uniqueInteriorMat,
        uniqueInteriorTorpedoMat, uniqueParabrisasMat, uniqueChasisItemMat;
    // Full file paths of the pictures, empty where there is none.
    std::string bodyPath, parabrisasPath, interiorPath, interiorTorpedoPath, chasisItemPath;
    // The save record the state is kept in (may be null: a vehicle without a record).
    std::shared_ptr<BodySaveData> record;
    // Warnings logged for pictures that could not be shown (one per bad picture).
    int badPictureWarnings = 0;

    // Makes the vehicle's copies and fills every slot of `renderers`.
    void SetInitSkinsMats(const std::vector<engine::MeshRenderer*>& renderers);
    // Restores pictures and tint from `record`.
    void LoadPP(const std::vector<engine::MeshRenderer*>& renderers);
    // Lays a picture on a surface. A missing file keeps the surface's stored path (it may be on a
    // card not mounted now); a file that is no picture of the skins folder shows the base paint.
    void LoadJPGSkin(const std::string& fullPath, SkinType type,
                     const std::vector<engine::MeshRenderer*>& renderers);
    void TintBody(const engine::Color& color, const std::vector<engine::MeshRenderer*>& renderers);
    void ResetSkin(SkinType type, const std::vector<engine::MeshRenderer*>& renderers);
    void ApplySkinMod(const std::vector<engine::MeshRenderer*>& renderers);
    void ApplyTint(const std::vector<engine::MeshRenderer*>& renderers);

    std::string GetCurrentSkinPath(SkinType type) const;
    engine::Color GetCurrentTintColor(SkinType type) const;

    // Copies flags, tint and paths into the save record.
    void WriteTo(BodySaveData& body) const;

  private:
    enum class Pass { Init, SkinMod, Tint };
    void Refill(const std::vector<engine::MeshRenderer*>& renderers, Pass pass);
    std::shared_ptr<engine::Material> SlotFor(const engine::Material& current, Pass pass) const;
    void Save() const;
};

}  // namespace game
