#include "game/truck/EngineModelTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataCatalogue.h"
#include "game/data/EngineSpecs.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/TruckLayers.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* Node(const char* name, Transform* parent, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->SetLayer(parent->gameObject()->layer());
    return go;
}

// A piece that dents and tears like the truck's own.
DeformableMesh* Piece(const char* name, Transform* parent, const std::shared_ptr<engine::Material>& material,
                      const Vector3& at, const Vector3& size, DeformablePart preset, float cell) {
    GameObject* go = Node(name, parent, at);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::DentableBox(size, cell, name));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* piece = go->AddComponent<DeformableMesh>();
    piece->partPreset = preset;
    return piece;
}

void Box(const char* name, Transform* parent, const std::shared_ptr<engine::Material>& material,
         const Vector3& at, const Vector3& size) {
    GameObject* go = Node(name, parent, at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>(engine::MaterialPalette::Shared().UnitBox());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

// Each maker paints its engines its own way; an unknown one gets a plain grey.
Color MakerColor(const std::string& name) {
    const std::string maker = name.substr(0, name.find(' '));
    if (maker == "Halvorn") return Color(0.55f, 0.10f, 0.08f);
    if (maker == "Kordane") return Color(0.16f, 0.27f, 0.45f);
    if (maker == "Tessaro") return Color(0.22f, 0.36f, 0.24f);
    return Color(0.4f, 0.4f, 0.42f);
}

}  // namespace

GameObject* EngineModelTemplates::Build(const EngineSpecs& specs) {
    GameObject* root = GameObject::Create(specs.assetModel.runtimeKey());
    root->SetLayer(TruckLayers::Layer(TruckLayers::kPlayer));
    Transform* t = root->transform();
    engine::MaterialPalette& palette = engine::MaterialPalette::Shared();
    const auto iron = palette.Lit("Engine Iron", Color(0.2f, 0.2f, 0.22f), 0.35f);
    const auto steel = palette.Lit("Engine Steel", Color(0.55f, 0.56f, 0.58f), 0.7f);
    const auto rubber = palette.Lit("Engine Rubber", Color(0.05f, 0.05f, 0.05f), 0.1f);
    const auto radiator = palette.Lit("Engine Radiator", Color(0.5f, 0.52f, 0.55f), 0.5f);  // light against the dark bay
    const auto maker =
        palette.Lit("Engine " + specs.Name.substr(0, specs.Name.find(' ')), MakerColor(specs.Name), 0.6f);

    // A 12.8 L engine is 1.3 m long; the others by the cube root of their displacement.
    const float scale = std::clamp(std::cbrt(std::max(specs.displacement, 1.0f) / 12.8f), 0.8f, 1.2f);
    const float length = 1.3f * scale;
    const float height = 0.9f * scale;
    const float frontZ = -0.55f;  // the block's front face behind the mount, m
    const float blockZ = frontZ - length * 0.5f;
    const float blockY = 0.35f - (0.9f - height) * 0.5f;
    Piece(kBlock, t, iron, Vector3(0, blockY, blockZ), Vector3(0.95f * scale, height, length),
          DeformablePart::Engine, 0.15f);
    // The head cover in the maker's colour, and the turbo on the exhaust side.
    Box("HeadCover", t, maker, Vector3(0, blockY + height * 0.5f + 0.07f, blockZ),
        Vector3(0.7f * scale, 0.14f, length * 0.9f));
    Box("Turbo", t, steel, Vector3(0.62f * scale, blockY + 0.1f, blockZ - length * 0.2f),
        Vector3(0.28f, 0.28f, 0.3f));
    Box("Sump", t, iron, Vector3(0, blockY - height * 0.5f - 0.08f, blockZ + 0.1f),
        Vector3(0.6f * scale, 0.16f, length * 0.7f));

    // The drive at the block's front: pulley, belt and the fan on its hub.
    // The radiator's core stands on the frame behind the front bumper, its top just under the
    // tilted cab's floor: the tilted cab leaves it in the open ahead of the fan, and with the cab
    // down it is hidden behind the bumper and the cab's front.
    Piece(kRadiator, t, radiator, Vector3(0, 0.06f, -0.26f), Vector3(1.15f, 0.72f, 0.04f),
          DeformablePart::Radiador, 0.12f);
    DeformableMesh* fan = Piece(kFan, t, rubber, Vector3(0, 0.7f, frontZ + 0.08f),
                                Vector3(0.68f, 0.1f, 0.03f), DeformablePart::EngineFan, 0.1f);
    Box("FanBlade", fan->transform(), rubber, Vector3::zero(), Vector3(0.1f, 0.68f, 0.03f));
    Piece(kPulley, t, steel, Vector3(0, 0.1f, frontZ + 0.04f), Vector3(0.28f, 0.28f, 0.06f),
          DeformablePart::Polea, 0.07f);
    Piece(kBelt, t, rubber, Vector3(0, 0.4f, frontZ + 0.02f), Vector3(0.3f, 0.6f, 0.03f),
          DeformablePart::PolyV, 0.08f);
    // The gearbox's bell under the block's back, and the cardan shaft's start behind it.
    Box("GearBox", t, iron, Vector3(0, blockY - height * 0.5f + 0.05f, frontZ - length + 0.25f),
        Vector3(0.55f, 0.4f, 0.5f));
    Node(kCardanSP, t, Vector3(0, -0.28f, frontZ - length));
    return root;
}

void EngineModelTemplates::RegisterAll() {
    for (const EngineSpecs* engineSpecs : DataCatalogue::All<EngineSpecs>()) {
        const std::string key = engineSpecs->assetModel.runtimeKey();
        if (key.empty()) continue;
        const std::string name = engineSpecs->name();
        engine::AssetCatalog::RegisterTemplate(key, [name, key]() -> GameObject* {
            const EngineSpecs* specs = DataCatalogue::Find<EngineSpecs>(name);
            return specs ? Build(*specs) : GameObject::Create(key);
        });
    }
}

}  // namespace game
