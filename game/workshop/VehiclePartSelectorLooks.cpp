// The level truck's lamp and paint points: made on first use, once the lamps and looks are set up.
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
    if (const auto* looks = GetComponent<VehicleVisuals>())
        for (const ModdeablePartsSkin& part : looks->skins.moddeableParts)
            if (PointPartSelector* p = Add(part.pos.get(), PointPartSelectorType::Paint, {0, 0.4f, 0}))
                p->moddeableSkin = part;
    const LevelManager* level = LevelManager::Existing();
    if (const Trailer* trailer = level ? level->currentTrailer.get() : nullptr)
        if (const auto* looks = trailer->GetComponent<TrailerVisuals>())
            for (const ModdeablePartsSkin& part : looks->skins.moddeableParts)
                if (PointPartSelector* p = Add(part.pos.get(), PointPartSelectorType::Paint, {0, 0.4f, 0}))
                    p->moddeableSkin = part;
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
