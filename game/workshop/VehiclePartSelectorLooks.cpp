// The level truck's lamp and paint points: made on first use, once the lamps and looks are set up.
#include "engine/math/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Where a lamp material's point goes: its own anchor, else the first lamp that wears it.
engine::Transform* LampAnchor(const VehicleLights& lights, const ModdeableMaterials& m) {
    if (engine::Transform* at = m.buttonPos.get()) return at;
    for (const ChannelsLights& channel : lights.channels)
        for (const LightItems& item : channel.items)
            if (item.linkedMaterial == m.lightType)
                for (const LightMeshes& mesh : item.meshes)
                    if (engine::MeshRenderer* r = mesh.mesh.get()) return r->transform();
    return nullptr;
}

// Just over the top of a painted surface's meshes, so the point is seen above the paint, in the
// vehicle root's space.
engine::Vector3 OverSurface(const engine::Transform& root, engine::Transform& surface) {
    bool any = false;
    engine::Bounds all;
    for (const engine::MeshRenderer* r : surface.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!any) all = r->bounds();
        all.Encapsulate(r->bounds());
        any = true;
    }
    const engine::Vector3 at = any ? engine::Vector3(all.center.x, all.max().y + 0.35f, all.center.z)
                                   : surface.position();
    return root.InverseTransformPoint(at);
}

}  // namespace

void VehiclePartSelector::MakeLookPoints() {
    if (lookPointsMade_) return;
    lookPointsMade_ = true;
    if (const auto* lights = GetComponent<VehicleLights>())
        for (const ModdeableMaterials& m : lights->moddeableMats)
            if (const engine::Transform* at = LampAnchor(*lights, m))
                // On the body, not on the glass: a lamp's glass is switched off with it.
                if (PointPartSelector* p = Add(transform(), PointPartSelectorType::Lights,
                                               transform()->InverseTransformPoint(at->position())))
                    p->lightData = m;
    const auto addPaint = [this](engine::Transform* root, const Skins& skins) {
        for (const ModdeablePartsSkin& part : skins.moddeableParts)
            if (engine::Transform* surface = part.pos.get())
                if (PointPartSelector* p = Add(root, PointPartSelectorType::Paint, OverSurface(*root, *surface)))
                    p->moddeableSkin = part;
    };
    if (const auto* looks = GetComponent<VehicleVisuals>()) addPaint(transform(), looks->skins);
    const LevelManager* level = LevelManager::Existing();
    if (Trailer* trailer = level ? level->currentTrailer.get() : nullptr)
        if (const auto* looks = trailer->GetComponent<TrailerVisuals>()) addPaint(trailer->transform(), looks->skins);
    for (const auto& ref : points)
        if (PointPartSelector* p = ref.get();
            p && (p->type == PointPartSelectorType::Lights || p->type == PointPartSelectorType::Paint))
            p->gameObject()->SetActive(false);
}

void VehiclePartSelector::ShowLightPoints() {
    MakeLookPoints();
    ShowPoints(PointPartSelectorType::Lights);
}

void VehiclePartSelector::ShowPaintColorPoints() {
    MakeLookPoints();
    for (const auto& ref : points)
        if (PointPartSelector* p = ref.get();
            p && p->type == PointPartSelectorType::Paint && p->moddeableSkin.part == SkinType::Body)
            p->gameObject()->SetActive(true);
}

void VehiclePartSelector::ShowPaintSkinPoints() {
    MakeLookPoints();
    ShowPoints(PointPartSelectorType::Paint);
}

}  // namespace game
