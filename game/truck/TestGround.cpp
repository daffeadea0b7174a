#include "game/truck/TestGround.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRampWidth = 12.0f;
constexpr float kLayer = 0.01f;  // m the dirt and shoulder surfaces lie above the asphalt

float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// A speckled surface of one base colour.
std::shared_ptr<engine::Texture2D> Speckled(const char* name, const Color& base, float grain) {
    const int n = 64;
    auto texture = engine::Texture2D::Create(n, n, engine::TextureFormat::RGB24, true, name);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float k = 1.0f + (Hash(x, y) - 0.5f) * grain + (Hash(x / 8, y / 8) - 0.5f) * grain * 0.5f;
            texture->SetPixel(x, y, Color(base.r * k, base.g * k, base.b * k));
        }
    }
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetAnisoLevel(8);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Material> Surface(const char* name, const Color& color, float tiles, float grain) {
    auto material = engine::Material::Create("Lit", name);
    material->SetColor(Color::white());
    material->SetFloat("_Glossiness", 0.08f);
    material->SetMainTexture(Speckled(name, color, grain));
    material->SetMainTextureScale({tiles, tiles});
    return material;
}

std::shared_ptr<engine::PhysicMaterial> Ground(const char* name, float friction) {
    auto material = std::make_shared<engine::PhysicMaterial>(name);
    material->SetDynamicFriction(friction);
    material->SetStaticFriction(friction);
    return material;
}

// A static box collider with its material, and its drawn top face.
GameObject* Slab(const char* name, const Vector3& center, const Vector3& size, const Vector3& euler,
                 const std::shared_ptr<engine::PhysicMaterial>& physics,
                 const std::shared_ptr<engine::Material>& looks) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->transform()->SetEulerAngles(euler);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetSharedMaterial(physics);
    if (looks) {
        GameObject* top = GameObject::Create("Surface", go->transform());
        top->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f + 0.002f, 0));
        top->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Plane(size.x, size.z, 1, 1));
        // A surface facing the sky throws no shadow onto anything: out of the shadow map.
        auto* renderer = top->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(looks);
        renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
    return go;
}

void Paint(const char* name, const std::vector<Vector3>& path, float width, bool closed,
           const std::shared_ptr<engine::Material>& paint) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Strip(path, width, 1.0f, closed));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(paint);
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
}

std::vector<Vector3> LapLine(float offset) {
    std::vector<Vector3> points;
    const float r = TestGround::kLapWidth * 0.5f;
    const float cx = r;
    const float y = 0.012f;
    for (int i = 0; i <= 20; ++i) points.push_back({-offset, y, TestGround::kLapStraight * i / 20.0f});
    for (int i = 1; i < 24; ++i) {
        const float a = kPi * i / 24.0f;
        points.push_back(
            {cx - (r + offset) * std::cos(a), y, TestGround::kLapStraight + (r + offset) * std::sin(a)});
    }
    for (int i = 20; i >= 0; --i)
        points.push_back({TestGround::kLapWidth + offset, y, TestGround::kLapStraight * i / 20.0f});
    for (int i = 1; i < 24; ++i) {
        const float a = kPi * i / 24.0f;
        points.push_back({cx + (r + offset) * std::cos(a), y, -(r + offset) * std::sin(a)});
    }
    return points;
}

}  // namespace

float TestGround::RampHeight(float z) {
    const float up = z - kRampFootZ;
    if (up <= 0.0f) return 0.0f;
    const float top = kRampLength * kRampGrade;
    if (up <= kRampLength) return up * kRampGrade;
    if (up <= kRampLength + kPlateauLength) return top;
    const float down = up - kRampLength - kPlateauLength;
    return down < kRampLength ? top - down * kRampGrade : 0.0f;
}

void TestGround::Build() {
    const auto asfalto = Ground("Asfalto", 0.9f);
    const auto tierra = Ground("Tierra", 0.6f);
    const auto banquina = Ground("Banquina", 0.7f);
    const auto caminoTierra = Ground("CaminoTierra", 0.65f);
    const auto asphaltLooks = Surface("Test Asphalt", Color(0.32f, 0.32f, 0.33f), 1250.0f, 0.25f);
    const auto rampLooks = Surface("Ramp Asphalt", Color(0.36f, 0.35f, 0.34f), 20.0f, 0.25f);
    const auto dirtLooks = Surface("Test Dirt", Color(0.45f, 0.34f, 0.22f), 40.0f, 0.4f);
    const auto shoulderLooks = Surface("Test Shoulder", Color(0.52f, 0.48f, 0.38f), 30.0f, 0.5f);
    const auto dirtRoadLooks = Surface("Test Dirt Road", Color(0.55f, 0.43f, 0.3f), 30.0f, 0.45f);
    auto paint = engine::Material::Create("Lit", "Road Paint");
    paint->SetColor(Color(0.92f, 0.92f, 0.88f));
    auto yellow = engine::Material::Create("Lit", "Road Paint Yellow");
    yellow->SetColor(Color(0.95f, 0.75f, 0.15f));

    GameObject* root = GameObject::Create("TestGround");
    Slab("Asphalt", Vector3(0, -0.5f, 0), Vector3(2 * kHalfSize, 1.0f, 2 * kHalfSize), Vector3::zero(),
         asfalto, asphaltLooks)
        ->transform()
        ->SetParent(root->transform(), true);

    // The ramp: each slope a tilted slab whose top runs from ground level to the plateau.
    const float angle = std::atan(kRampGrade) * 180.0f / kPi;
    const float slope = kRampLength * std::sqrt(1.0f + kRampGrade * kRampGrade);
    const float top = kRampLength * kRampGrade;
    const float c = std::cos(std::atan(kRampGrade));
    const float s = std::sin(std::atan(kRampGrade));
    const float upMid = kRampFootZ + kRampLength * 0.5f;
    const float downMid = kRampFootZ + kRampLength * 1.5f + kPlateauLength;
    Slab("RampUp", Vector3(kRampX, top * 0.5f - 0.5f * c, upMid + 0.5f * s), Vector3(kRampWidth, 1.0f, slope),
         Vector3(-angle, 0, 0), asfalto, rampLooks)
        ->transform()
        ->SetParent(root->transform(), true);
    Slab("RampTop", Vector3(kRampX, top - 0.5f, kRampFootZ + kRampLength + kPlateauLength * 0.5f),
         Vector3(kRampWidth, 1.0f, kPlateauLength), Vector3::zero(), asfalto, rampLooks)
        ->transform()
        ->SetParent(root->transform(), true);
    Slab("RampDown", Vector3(kRampX, top * 0.5f - 0.5f * c, downMid - 0.5f * s),
         Vector3(kRampWidth, 1.0f, slope), Vector3(angle, 0, 0), asfalto, rampLooks)
        ->transform()
        ->SetParent(root->transform(), true);

    Slab("Dirt", Vector3(kDirtX, kLayer - 0.5f, kDirtZ + kDirtSize * 0.5f),
         Vector3(kDirtSize, 1.0f, kDirtSize), Vector3::zero(), tierra, dirtLooks)
        ->transform()
        ->SetParent(root->transform(), true);
    Slab("Shoulder", Vector3(-60.0f, kLayer - 0.5f, 150.0f), Vector3(6.0f, 1.0f, 300.0f), Vector3::zero(),
         banquina, shoulderLooks)
        ->transform()
        ->SetParent(root->transform(), true);
    Slab("DirtRoad", Vector3(-90.0f, kLayer - 0.5f, 150.0f), Vector3(8.0f, 1.0f, 300.0f), Vector3::zero(),
         caminoTierra, dirtRoadLooks)
        ->transform()
        ->SetParent(root->transform(), true);

    // Ridges across a lane, 11 cm high.
    for (int i = 0; i < kBumpCount; ++i) {
        const std::string name = "Bump" + std::to_string(i);
        Slab(name.c_str(), Vector3(kBumpsX, -0.1f, kBumpsZ + 12.0f * static_cast<float>(i)),
             Vector3(8.0f, 0.3f, 0.3f), Vector3(45, 0, 0), asfalto, nullptr)
            ->transform()
            ->SetParent(root->transform(), true);
        GameObject* looks = GameObject::Create(name + "Looks", root->transform());
        looks->transform()->SetPosition(Vector3(kBumpsX, 0.0f, kBumpsZ + 12.0f * static_cast<float>(i)));
        looks->transform()->SetLocalScale(Vector3(8.0f, 0.22f, 0.42f));
        looks->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
        looks->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(yellow);
    }

    // The lap's edge lines and centre line.
    Paint("LapEdgeInner", LapLine(-5.0f), 0.2f, true, paint);
    Paint("LapEdgeOuter", LapLine(5.0f), 0.2f, true, paint);
    Paint("LapCentre", LapLine(0.0f), 0.15f, true, yellow);
}

}  // namespace game
