#include "game/traffic/TollPlaza.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/PeajeController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* Box(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MaterialPalette::Shared().UnitBox());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// The gaps the lanes pass through, between the houses at 2.4, 7.2 and 12 m off the middle (1.3 m
// wide): their near and far edges, m.
struct Gap {
    float from, to;
};
constexpr Gap kGaps[] = {{3.05f, 6.55f}, {7.85f, 11.35f}};
constexpr float kVolumeLength = 16.0f;  // m along the lane, the houses in its middle
constexpr float kVolumeHeight = 4.5f;   // m

}  // namespace

std::vector<PeajeController*> TollPlaza::Build(engine::Transform* plaza) {
    std::vector<PeajeController*> booths;
    if (!plaza) return booths;
    auto& palette = engine::MaterialPalette::Shared();
    const auto red = palette.Lit("TollArmRed", Color(0.85f, 0.08f, 0.06f), 0.5f);
    const auto white = palette.Lit("TollArmWhite", Color(0.95f, 0.95f, 0.93f), 0.5f);
    const auto housing = palette.Lit("TollArmHousing", Color(0.22f, 0.23f, 0.25f), 0.4f);
    // Northbound lanes run on the east side; the southbound ones are the same turned half round.
    for (float side : {1.0f, -1.0f})
        for (const Gap& gap : kGaps) {
            GameObject* go = GameObject::Create("peaje", plaza);
            go->transform()->SetLocalPosition(Vector3(side * (gap.from + gap.to) / 2, 0, 0));
            go->transform()->SetLocalEulerAngles(Vector3(0, side > 0 ? 0.0f : 180.0f, 0));
            auto* volume = go->AddComponent<engine::BoxCollider>();
            volume->SetIsTrigger(true);
            volume->SetCenter(Vector3(0, kVolumeHeight / 2, 0));
            volume->SetSize(Vector3(gap.to - gap.from, kVolumeHeight, kVolumeLength));
            // The arm's pivot at the house on the lane's left; it lies across the lane and rolls up.
            const float half = (gap.to - gap.from) / 2;
            Box(go->transform(), "caja_barrera", Vector3(-half + 0.15f, 0.55f, kArmFromBooth),
                Vector3(0.3f, 1.1f, 0.3f), housing);
            GameObject* pivot = GameObject::Create("barrera", go->transform());
            pivot->transform()->SetLocalPosition(Vector3(-half + 0.15f, kArmHeight, kArmFromBooth));
            const int stripes = 5;
            const float stripe = kArmLength / float(stripes);
            for (int i = 0; i < stripes; ++i)
                Box(pivot->transform(), "brazo", Vector3((float(i) + 0.5f) * stripe, 0, 0),
                    Vector3(stripe, 0.12f, 0.1f), i % 2 == 0 ? red : white);
            auto* booth = go->AddComponent<PeajeController>();
            booth->barrera = pivot->transform();
            booth->barreraAngles = pivot->transform()->localEulerAngles();
            booths.push_back(booth);
        }
    return booths;
}

}  // namespace game
