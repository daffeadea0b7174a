/*
 * Keeps one vehicle's paint: a picture or tint per surface, held as flags, paths and a colour next
 * to private clones of the stock materials. Loading, tinting and resetting work alike: they change
 * the clones and the flags, then Refill asks SlotFor which material each renderer slot should
 * wear, and Save copies the state into the record if there is one. SetInitSkinsMats has to come
 * first, since it makes the clones the other operations write to, and it ends by replaying the
 * record through LoadPP.
 */
#include "game/presentation/Skins.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/QRN2Manager.h"
#include "game/data/BodySaveData.h"
#include "game/presentation/SkinPictureReader.h"

namespace game {

using engine::Color;
using engine::Material;

namespace {

const Color kWhite(1, 1, 1, 1);

// A slot carries a stock material when it is that material, its renderer's copy of it
// ("<name> (Instance)") or this vehicle's copy (which keeps the name).
bool Carries(const Material& slot, const std::shared_ptr<Material>& stock) {
    // Names are compared, not pointers, so a slot that already wears a clone is still recognised
    // on the next pass and can go back to stock. With the stock name Paint, both "Paint" and
    // "Paint (Instance)" match. Stock materials that share a name cannot be told apart here; the
    // one SlotFor tests first wins.
    if (!stock) return false;
    const std::string& name = slot.name();
    const std::string& stockName = stock->name();
    return name == stockName || name == stockName + " (Instance)";
}

// Painting a clone leaves the stock material, which other vehicles may wear, as it was. Without a
// stock material there is no clone, so every write to a clone checks for null.
std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& stock) {
    return stock ? stock->Clone() : nullptr;
}

// The stock look: the stock picture and colour back on the vehicle's copy.
void BackToStock(const std::shared_ptr<Material>& copy, const std::shared_ptr<Material>& stock) {
    if (!copy || !stock) return;
    copy->SetMainTexture(stock->mainTexture());
    copy->SetColor(stock->color());
    // The tint goes to white whatever tint the stock material holds; only the picture and the main
    // colour are taken from stock.
    copy->SetColor("_ColorTint", kWhite);
}

// A picture shows in its own colours: the paint colour under it goes white.
void ShowPicture(const std::shared_ptr<Material>& copy, const std::shared_ptr<engine::Texture2D>& picture) {
    if (!copy) return;
    copy->SetMainTexture(picture);
    copy->SetColor(kWhite);
    copy->SetColor("_ColorTint", kWhite);
}

void UnloadUnused() {
    if (QRN2Manager* manager = QRN2Manager::Existing()) manager->UnloadUnusedAssets(2);
}

}  // namespace

void Skins::SetInitSkinsMats(const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] SetInitSkinsMats() - Start.");
    uniqueBodyMat = CopyOf(baseMatBody);
    // Without a separate reflections material the body material stands in. TintBody, ResetSkin and
    // SlotFor repeat this choice and must agree with it, or a slot would be matched against one
    // material and restored from another.
    uniqueBodyReflectionsMat = CopyOf(baseMatBodyReflections ? baseMatBodyReflections : baseMatBody);
    uniqueInteriorMat = CopyOf(baseMatInterior);
    uniqueInteriorTorpedoMat = CopyOf(baseMatInteriorTorpedo);
    uniqueParabrisasMat = CopyOf(baseMatParabrisas);
    uniqueChasisItemMat = CopyOf(baseMatChasisItem);
    // The clones must exist by now, because SlotFor may hand them out. A slot it has no material
    // for is left alone.
    Refill(renderers, Pass::Init);
    LoadPP(renderers);
    engine::Log::Info("[VehicleVisuals] SetInitSkinsMats() - End.");
}

void Skins::LoadPP(const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] LoadPP - Start.");
    if (!record) return;
    // What the record says, before the operations below write their own state back to it.
    const BodySaveData saved = *record;
    // The paths refer into `saved`, not into the record. Each LoadJPGSkin below ends in Save,
    // which overwrites the whole record: loading the body writes out the interior flag and path as
    // this object has them so far, so reading the next row from the record would lose the saved
    // interior.
    const struct {
        bool flag;
        const std::string& path;
        SkinType type;
    } surfaces[] = {{saved.isBodyModded, saved.bodyPath, SkinType::Body},
                    {saved.isInteriorModded, saved.interiorPath, SkinType::Interior},
                    {saved.isTorpedoModded, saved.torpedoPath, SkinType::Torpedo},
                    {saved.isParabrisasModded, saved.parabrisasPath, SkinType::Parabrisas},
                    {saved.isChasisItemModded, saved.chasisItemPath, SkinType::ChasisItem}};
    for (const auto& s : surfaces) {
        if (!s.flag) continue;
        // The flag goes up before the load because LoadJPGSkin keeps the path of an unreadable
        // picture only for a surface already flagged. Otherwise its Save would drop the player's
        // choice from the record.
        switch (s.type) {
            case SkinType::Body:
                isBodyModded = true;
                break;
            case SkinType::Interior:
                isInteriorModded = true;
                break;
            case SkinType::Torpedo:
                isInteriorTorpedoModded = true;
                break;
            case SkinType::Parabrisas:
                isParabrisasModded = true;
                break;
            default:
                isChasisItemModded = true;
                break;
        }
        LoadJPGSkin(s.path, s.type, renderers);
    }
    if (isBodyModded || isInteriorModded || isParabrisasModded || isChasisItemModded) ApplySkinMod(renderers);
    // The tint comes after the pictures. TintBody clears the body picture, so the tint wins if the
    // record has both, and it needs isInteriorModded settled to know whether a linked interior may
    // be tinted.
    if (saved.isBodyTinted) {
        isBodyTinted = true;
        bodyTintColor = saved.bodyTintColor;
        TintBody(bodyTintColor, renderers);
    }
    engine::Log::Info("[VehicleVisuals] LoadPP - End.");
}

// Shows a picture on one surface and remembers its path. Success and failure both end in a refill
// and a save; they differ in what happens to the clone, the flag and the path.
void Skins::LoadJPGSkin(const std::string& fullPath, SkinType type,
                        const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] LoadJPGSkin - Start.");
    std::string error;
    bool missing = false;
    std::shared_ptr<engine::Texture2D> picture = SkinPictureReader::Read(fullPath, error, missing);
    if (picture) {
        switch (type) {
            case SkinType::Body:
                // Tint and picture exclude each other on the body. SlotFor looks at isBodyTinted
                // first, so with the flag left on the slots would get uniqueBodyReflectionsMat and
                // the picture on uniqueBodyMat would not show.
                isBodyTinted = false;
                isBodyModded = true;
                ShowPicture(uniqueBodyMat, picture);
                bodyTintColor = kWhite;
                bodyPath = fullPath;
                break;
            case SkinType::Interior:
                isInteriorModded = true;
                ShowPicture(uniqueInteriorMat, picture);
                interiorPath = fullPath;
                break;
            case SkinType::Torpedo:
                isInteriorTorpedoModded = true;
                ShowPicture(uniqueInteriorTorpedoMat, picture);
                interiorTorpedoPath = fullPath;
                break;
            case SkinType::Parabrisas:
                isParabrisasModded = true;
                // Only the picture changes here. The clone keeps its own colour and tint, which
                // ShowPicture would turn white; the chasis item is treated the same way.
                if (uniqueParabrisasMat) uniqueParabrisasMat->SetMainTexture(picture);
                parabrisasPath = fullPath;
                break;
            case SkinType::ChasisItem:
                isChasisItemModded = true;
                if (uniqueChasisItemMat) uniqueChasisItemMat->SetMainTexture(picture);
                chasisItemPath = fullPath;
                break;
            default:
                break;
        }
    } else {
        // No picture to show: the surface keeps its stored path (a missing file may come back, and
        // a bad one is the player's to replace), and shows the base paint meanwhile.
        switch (type) {
            case SkinType::Body:
                // A failed load on a surface that is not flagged changes neither flag nor path, so
                // a bad pick does not mark it as modded.
                if (isBodyModded) bodyPath = fullPath;
                break;
            case SkinType::Interior:
                if (isInteriorModded) interiorPath = fullPath;
                break;
            case SkinType::Torpedo:
                if (isInteriorTorpedoModded) interiorTorpedoPath = fullPath;
                break;
            case SkinType::Parabrisas:
                if (isParabrisasModded) parabrisasPath = fullPath;
                break;
            case SkinType::ChasisItem:
                if (isChasisItemModded) chasisItemPath = fullPath;
                break;
            default:
                break;
        }
        // A missing file stays silent; only a file that exists but was refused or failed to decode
        // is counted and logged.
        if (!missing) {
            ++badPictureWarnings;
            engine::Log::Warning(
                "[VehicleVisuals] No se pudo leer ni aplicar el skin. Comprueba permisos y carpetas. (" +
                fullPath + ": " + error + ")");
        }
    }
    // This is needed after a failure too: when LoadPP has raised the flag, the slot now takes the
    // clone, which is still a plain copy of stock and so shows the base paint.
    ApplySkinMod(renderers);
    UnloadUnused();
    Save();
    engine::Log::Info("[VehicleVisuals] LoadJPGSkin - End.");
}

// Tints the body in place of any picture on it. `color` may be bodyTintColor itself, as in the
// call from LoadPP, so that member must not be reset before the last use of `color`.
void Skins::TintBody(const Color& color, const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] TintBody");
    isBodyTinted = true;
    isBodyModded = false;
    bodyPath.clear();
    // The stock picture under the tint, the paint colour replaced by it.
    for (const auto& [copy, stock] :
         {std::pair{uniqueBodyMat, baseMatBody},
          std::pair{uniqueBodyReflectionsMat,
                    baseMatBodyReflections ? baseMatBodyReflections : baseMatBody}}) {
        if (!copy || !stock) continue;
        // Both body clones are done, although tinted slots wear only the reflections one; this
        // also takes an earlier picture off uniqueBodyMat.
        copy->SetMainTexture(stock->mainTexture());
        copy->SetColor(kWhite);
        copy->SetColor("_ColorTint", color);
    }
    bodyTintColor = color;
    // An interior with its own picture is not tinted. SlotFor uses the same link flag to decide
    // whether the interior wears its clone, so the two conditions have to change together.
    if (isBodyAndInteriorTintLinked && !isInteriorModded && uniqueInteriorMat)
        uniqueInteriorMat->SetColor("_ColorTint", color);
    ApplyTint(renderers);
    Save();
}

void Skins::ResetSkin(SkinType type, const std::vector<engine::MeshRenderer*>& renderers) {
    switch (type) {
        case SkinType::Body:
            engine::Log::Info("[VehicleVisuals] Reset skin body");
            // The tint flag is on after a reset, with white as the tint. ApplyTint therefore gives
            // the slots uniqueBodyReflectionsMat, which BackToStock has just restored.
            isBodyTinted = true;
            isBodyModded = false;
            bodyPath.clear();
            BackToStock(uniqueBodyMat, baseMatBody);
            BackToStock(uniqueBodyReflectionsMat,
                        baseMatBodyReflections ? baseMatBodyReflections : baseMatBody);
            // The interior follows under the same condition as in TintBody, so a reset undoes what
            // the link did and leaves an interior picture alone.
            if (isBodyAndInteriorTintLinked && !isInteriorModded) {
                BackToStock(uniqueInteriorMat, baseMatInterior);
                interiorPath.clear();
            }
            bodyTintColor = kWhite;
            ApplyTint(renderers);
            break;
        case SkinType::Interior:
            engine::Log::Info("Reset skin interior");
            isInteriorModded = false;
            BackToStock(uniqueInteriorMat, baseMatInterior);
            // BackToStock has just set the tint to white, so a linked body tint must be put back
            // after it. With a red, linked body, removing the interior picture gives a red-tinted
            // interior, not a white one.
            if (uniqueInteriorMat)
                uniqueInteriorMat->SetColor(
                    "_ColorTint", isBodyTinted && isBodyAndInteriorTintLinked ? bodyTintColor : kWhite);
            interiorPath.clear();
            ApplySkinMod(renderers);
            break;
        case SkinType::Torpedo:
            engine::Log::Info("Reset skin torpedo");
            isInteriorTorpedoModded = false;
            BackToStock(uniqueInteriorTorpedoMat, baseMatInteriorTorpedo);
            interiorTorpedoPath.clear();
            ApplySkinMod(renderers);
            break;
        case SkinType::Parabrisas:
            engine::Log::Info("Reset skin parabrisas");
            isParabrisasModded = false;
            BackToStock(uniqueParabrisasMat, baseMatParabrisas);
            parabrisasPath.clear();
            ApplySkinMod(renderers);
            break;
        case SkinType::ChasisItem:
            engine::Log::Info("Reset skin chasis item");
            isChasisItemModded = false;
            BackToStock(uniqueChasisItemMat, baseMatChasisItem);
            chasisItemPath.clear();
            ApplySkinMod(renderers);
            break;
        default:
            break;
    }
    UnloadUnused();
    Save();
}

void Skins::ApplySkinMod(const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] ApplySkinMod - Start.");
    Refill(renderers, Pass::SkinMod);
}

void Skins::ApplyTint(const std::vector<engine::MeshRenderer*>& renderers) {
    engine::Log::Info("[VehicleVisuals] ApplyTint");
    Refill(renderers, Pass::Tint);
}

std::string Skins::GetCurrentSkinPath(SkinType type) const {
    switch (type) {
        case SkinType::Body:
            return bodyPath;
        case SkinType::Interior:
            return interiorPath;
        case SkinType::Torpedo:
            return interiorTorpedoPath;
        case SkinType::Parabrisas:
            return parabrisasPath;
        case SkinType::ChasisItem:
            return chasisItemPath;
        default:
            return {};
    }
}

// Only the body has a tint of its own to report; other surfaces give opaque black, even an
// interior tinted through the link.
Color Skins::GetCurrentTintColor(SkinType type) const {
    return type == SkinType::Body ? bodyTintColor : Color(0, 0, 0, 1);
}

// Copies the complete paint state, so every call overwrites all these fields. A new surface needs
// its flag and path here and a row in LoadPP's table, or it will not survive a reload.
void Skins::WriteTo(BodySaveData& body) const {
    body.isBodyTinted = isBodyTinted;
    body.isBodyModded = isBodyModded;
    body.isParabrisasModded = isParabrisasModded;
    body.isInteriorModded = isInteriorModded;
    body.isTorpedoModded = isInteriorTorpedoModded;
    body.isChasisItemModded = isChasisItemModded;
    body.bodyTintColor = bodyTintColor;
    body.bodyPath = bodyPath;
    body.parabrisasPath = parabrisasPath;
    body.interiorPath = interiorPath;
    body.torpedoPath = interiorTorpedoPath;
    body.chasisItemPath = chasisItemPath;
}

void Skins::Save() const {
    if (record) WriteTo(*record);
}

// Picks the material a slot should wear from the flags and the pass. Null means the slot is to be
// left alone, either because it matches no stock material or because the chosen material does not
// exist.
std::shared_ptr<Material> Skins::SlotFor(const Material& slot, Pass pass) const {
    const auto& reflections = baseMatBodyReflections ? baseMatBodyReflections : baseMatBody;
    // A slot with either body material is handled as one kind, so an unpainted slot that wore
    // baseMatBody gets the reflections material at Init.
    if (Carries(slot, baseMatBody) || Carries(slot, reflections)) {
        switch (pass) {
            case Pass::Init:
                return isBodyModded ? uniqueBodyReflectionsMat : reflections;
            case Pass::SkinMod:
                // Tint is tested before picture. Tinted gives the reflections clone, picture alone
                // gives uniqueBodyMat, and neither gives the stock reflections material.
                return isBodyTinted ? uniqueBodyReflectionsMat : isBodyModded ? uniqueBodyMat : reflections;
            case Pass::Tint:
                // This pass never gives back stock: unless a picture shows without a tint, the
                // answer is the reflections clone.
                return isBodyModded && !isBodyTinted ? uniqueBodyMat : uniqueBodyReflectionsMat;
        }
    }
    if (Carries(slot, baseMatInterior)) {
        if (pass == Pass::Init) return isInteriorModded ? uniqueInteriorMat : baseMatInterior;
        // Two reasons lead to the clone: a picture of its own, or a body tint passed on through
        // the link. Without either, the slot returns to the shared stock material.
        return isInteriorModded || (isBodyTinted && isBodyAndInteriorTintLinked) ? uniqueInteriorMat
                                                                                 : baseMatInterior;
    }
    if (Carries(slot, baseMatInteriorTorpedo))
        return isInteriorTorpedoModded ? uniqueInteriorTorpedoMat : baseMatInteriorTorpedo;
    // This surface has no clone and no flag, so a renderer's own instance of it is swapped for the
    // shared stock material.
    if (Carries(slot, baseMatTablero)) return baseMatTablero;
    if (Carries(slot, baseMatParabrisas)) return isParabrisasModded ? uniqueParabrisasMat : baseMatParabrisas;
    if (Carries(slot, baseMatChasisItem)) {
        // Init ignores the flag here; a clone with a picture goes in with the SkinMod pass that
        // ends LoadJPGSkin.
        if (pass == Pass::Init) return baseMatChasisItem;
        return isChasisItemModded ? uniqueChasisItemMat : baseMatChasisItem;
    }
    return nullptr;
}

// The one place that writes materials to renderers. It edits a local list of the slots and hands
// it back only if something changed, so running a pass twice with the same flags sets nothing the
// second time.
void Skins::Refill(const std::vector<engine::MeshRenderer*>& renderers, Pass pass) {
    for (engine::MeshRenderer* renderer : renderers) {
        if (!renderer) {
            if (pass == Pass::Tint) break;
            continue;
        }
        std::vector<std::shared_ptr<Material>> slots = renderer->sharedMaterials();
        bool changed = false;
        for (auto& slot : slots) {
            if (!slot) continue;
            // The models here wear many materials of their own: a slot of none of the stock
            // materials keeps its material rather than going blank.
            std::shared_ptr<Material> wanted = SlotFor(*slot, pass);
            // Pointers are compared here, unlike in Carries: an instance or an outdated clone with
            // a matching name is still replaced, while a slot that already holds the wanted object
            // is not counted as a change.
            if (wanted && wanted != slot) {
                slot = std::move(wanted);
                changed = true;
            }
        }
        if (changed) renderer->SetSharedMaterials(std::move(slots));
    }
}

}  // namespace game
