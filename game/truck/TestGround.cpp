/*
 * Builds the test ground out of box colliders with friction materials, and of meshes and textures
 * generated in code. Build makes the shared materials and a root object, then lays the asphalt,
 * the ramp and signs, the dirt surfaces, the bumps and the lap's paint. Slab gives a collider with
 * an optional drawn top and Block adds drawn sides to it, while Drawn and Paint add visuals
 * without a collider. RampHeight computes the ramp's profile from the same constants that
 * BuildRamp places its blocks with, so the two have to change together.
 */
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

// Turns a pair of integers into a repeatable value from 0 to 1. The arithmetic is unsigned so that
// overflow wraps, and the low 16 bits of the mixed word are divided by 65535. Equal coordinates
// give equal values, so a texture comes out the same in every run.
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
            // Noise per pixel plus half as much noise per block of 8 by 8 pixels. Both are centred
            // on zero, so k stays within 0.75 * grain of 1: a grain of 0.4 gives 0.7 to 1.3.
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
    // The base colour is already in the texture's pixels, so the material's own colour stays
    // white.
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
    // With null looks only the collider is made; kerbs and bumps use this and draw their own
    // shape.
    if (looks) {
        GameObject* top = GameObject::Create("Surface", go->transform());
        // The drawn face lies 2 mm above the collider's top. Paint and overlapping layers have to
        // be higher than this to show.
        top->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f + 0.002f, 0));
        top->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Plane(size.x, size.z, 1, 1));
        // A surface facing the sky throws no shadow onto anything: out of the shadow map.
        auto* renderer = top->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(looks);
        renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
    return go;
}

// The strip has no collider, so it does not change the surface under the wheels. The path's own
// heights must already clear the drawn ground.
void Paint(const char* name, const std::vector<Vector3>& path, float width, bool closed,
           const std::shared_ptr<engine::Material>& paint) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Strip(path, width, 1.0f, closed));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(paint);
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
}

// Points of the lap's line moved outwards by offset metres, or inwards when it is negative: along
// the straight at x = 0, round the far end, back along the other straight and round the near end.
// With r = 60, an offset of 5 puts the straights at x = -5 and x = 125 and gives both arcs a
// radius of 65. The first point is not repeated at the end, so the strip has to be drawn closed.
std::vector<Vector3> LapLine(float offset) {
    std::vector<Vector3> points;
    const float r = TestGround::kLapWidth * 0.5f;
    const float cx = r;
    // 1 cm above the asphalt's drawn face, which Slab puts at 2 mm.
    const float y = 0.012f;
    for (int i = 0; i <= 20; ++i) points.push_back({-offset, y, TestGround::kLapStraight * i / 20.0f});
    // Steps 0 and 24 are left out because they fall on the ends of the straights, which would give
    // the strip two points in one place.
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

// A striped texture of two colours, `stripes` across its width.
std::shared_ptr<engine::Texture2D> Stripes(const char* name, const Color& a, const Color& b, int stripes) {
    const int n = 64;
    auto texture = engine::Texture2D::Create(n, 4, engine::TextureFormat::RGB24, true, name);
    for (int y = 0; y < 4; ++y) {
        // Integer division gives the stripe's index: with 2 stripes, pixels 0 to 31 give 0 and
        // take colour a, and pixels 32 to 63 give 1 and take colour b.
        for (int x = 0; x < n; ++x) texture->SetPixel(x, y, (x * stripes / n) % 2 == 0 ? a : b);
    }
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->Apply();
    return texture;
}

// The steep-hill warning: a red-bordered white triangle with a black slope rising to the right.
std::shared_ptr<engine::Texture2D> HillSign() {
    const int n = 128;
    auto texture = engine::Texture2D::Create(n, n, engine::TextureFormat::RGBA32, true, "Sign Steep Hill");
    const Color red(0.78f, 0.08f, 0.06f);
    const Color white(0.96f, 0.96f, 0.94f);
    const Color black(0.08f, 0.08f, 0.08f);
    const Color back(0.35f, 0.36f, 0.38f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Triangle with its base at the bottom: distance inside from each edge, in pixels.
            const float u = static_cast<float>(x) + 0.5f;
            const float v = static_cast<float>(y) + 0.5f;
            const float base = v - 10.0f;
            // 0.866 and 0.5 are the sine and cosine of 60°, so left and right are true pixel
            // distances from sides rising at 60° out of (6, 10) and (122, 10). The smallest of the
            // three distances is the one to the nearest edge, and it is negative outside the
            // triangle.
            const float left = (u - 6.0f) * 0.866f - (v - 10.0f) * 0.5f;
            const float right = (122.0f - u) * 0.866f - (v - 10.0f) * 0.5f;
            const float inside = std::min(base, std::min(left, right));
            Color c = back;
            // The first 11 pixels in from the edge form the red border; pixels outside the
            // triangle keep the grey.
            if (inside >= 0.0f) c = inside < 11.0f ? red : white;
            // The slope: a wedge from the lower left to a point two thirds up on the right.
            const bool slope = u > 34.0f && u < 94.0f && v > 26.0f && v < 26.0f + (u - 34.0f) * 0.55f;
            if (inside >= 11.0f && slope) c = black;
            texture->SetPixel(x, y, c);
        }
    }
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->Apply();
    return texture;
}

// The size goes into the object's local scale, so anything parented under it would be stretched
// too. Parts are therefore attached to the unscaled object beside it.
engine::MeshRenderer* Drawn(const char* name, engine::Transform* parent, const Vector3& localPosition,
                            const Vector3& size, const std::shared_ptr<engine::Material>& looks) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(looks);
    return renderer;
}

// A slab that is solid and drawn on every side, its driving face carrying `top`.
GameObject* Block(const char* name, const Vector3& center, const Vector3& size, const Vector3& euler,
                  const std::shared_ptr<engine::PhysicMaterial>& physics,
                  const std::shared_ptr<engine::Material>& top,
                  const std::shared_ptr<engine::Material>& sides) {
    GameObject* go = Slab(name, center, size, euler, physics, top);
    // A hair under the top face, so the drawn driving face shows above it.
    Drawn("Sides", go->transform(), Vector3(0, -0.006f, 0), Vector3(size.x, size.y - 0.012f, size.z), sides);
    return go;
}

}  // namespace

void TestGround::BuildRamp(engine::Transform* root, const std::shared_ptr<engine::PhysicMaterial>& asphalt,
                           const std::shared_ptr<engine::Material>& surface) {
    const auto concrete = Surface("Ramp Concrete", Color(0.58f, 0.57f, 0.53f), 6.0f, 0.3f);
    auto kerbLooks = engine::Material::Create("Lit", "Ramp Kerb");
    kerbLooks->SetColor(Color::white());
    kerbLooks->SetMainTexture(
        Stripes("Kerb Stripes", Color(0.8f, 0.1f, 0.08f), Color(0.95f, 0.95f, 0.92f), 2));

    // Each slope is a tilted block deep enough to reach the ground under its high end, so the ramp
    // stands as one solid wedge from the ground: a truck meets its sides, and sees them.
    const float angle = std::atan(kRampGrade) * 180.0f / kPi;
    // Length along the incline, longer than the ground it covers: 100 m at 10 % gives about 100.5
    // m, with a rise of 10 m and an angle of about 5.7°.
    const float slope = kRampLength * std::sqrt(1.0f + kRampGrade * kRampGrade);
    const float top = kRampLength * kRampGrade;
    const float c = std::cos(std::atan(kRampGrade));
    const float s = std::sin(std::atan(kRampGrade));
    // Thickness at right angles to the slope. The extra metre puts the underside's high corner
    // below ground: 10 - 11 * 0.995 is about -0.95 m.
    const float depth = top + 1.0f;
    // Middles along z of the three parts: 50 for the way up, 130 for the plateau and 210 for the
    // way down.
    const float upMid = kRampFootZ + kRampLength * 0.5f;
    const float downMid = kRampFootZ + kRampLength * 1.5f + kPlateauLength;
    const float plateauMid = kRampFootZ + kRampLength + kPlateauLength * 0.5f;
    const auto slab = [&](const char* name, const Vector3& center, const Vector3& size,
                          const Vector3& euler) {
        Block(name, center, size, euler, asphalt, surface, concrete)->transform()->SetParent(root, true);
    };
    // The incline's middle is at height top / 2 over upMid, and the block's centre lies half its
    // depth below that along the surface normal (0, c, -s). So it moves down by c and forward by
    // s: y = 5 - 5.5 * 0.995 = -0.47 and z = 50 + 5.5 * 0.0995 = 50.55. The negative pitch raises
    // the +z end.
    slab("RampUp", Vector3(kRampX, top * 0.5f - 0.5f * depth * c, upMid + 0.5f * depth * s),
         Vector3(kRampWidth, depth, slope), Vector3(-angle, 0, 0));
    slab("RampTop", Vector3(kRampX, top * 0.5f, plateauMid), Vector3(kRampWidth, top, kPlateauLength),
         Vector3::zero());
    // Mirror image of the way up: the normal leans towards +z here, so the centre shifts back
    // instead of forward and the pitch changes sign.
    slab("RampDown", Vector3(kRampX, top * 0.5f - 0.5f * depth * c, downMid - 0.5f * depth * s),
         Vector3(kRampWidth, depth, slope), Vector3(angle, 0, 0));

    // Kerbs along both edges keep a truck on the ramp and show where it ends.
    constexpr float kKerbWidth = 0.35f;
    constexpr float kKerbHeight = 0.18f;
    for (float side : {-1.0f, 1.0f}) {
        // The kerb's outer face is flush with the ramp's edge: its centre is 5.825 m from the
        // middle, which leaves 11.3 m between the kerbs.
        const float x = kRampX + side * (kRampWidth * 0.5f - kKerbWidth * 0.5f);
        const float h = kKerbHeight * 0.5f;
        const auto kerb = [&](const char* name, const Vector3& center, float length, float euler) {
            // Slab would draw just the top face, so it gets no looks and a full striped box is
            // drawn over the collider.
            GameObject* go = Slab(name, center, Vector3(kKerbWidth, kKerbHeight, length),
                                  Vector3(euler, 0, 0), asphalt, nullptr);
            Drawn("Looks", go->transform(), Vector3::zero(), Vector3(kKerbWidth, kKerbHeight, length),
                  kerbLooks);
            go->transform()->SetParent(root, true);
        };
        // Each centre lies half a kerb's height out of the surface along its normal, so the kerb
        // rests on the slope: back by h * s on the way up, forward by as much on the way down.
        kerb("KerbUp", Vector3(x, top * 0.5f + h * c, upMid - h * s), slope, -angle);
        kerb("KerbTop", Vector3(x, top + h, plateauMid), kPlateauLength, 0.0f);
        kerb("KerbDown", Vector3(x, top * 0.5f + h * c, downMid + h * s), slope, angle);
    }
}

void TestGround::BuildSigns(engine::Transform* root, const std::shared_ptr<engine::Material>& paint) {
    auto post = engine::Material::Create("Lit", "Sign Post");
    post->SetColor(Color(0.55f, 0.56f, 0.58f));
    auto face = engine::Material::Create("Lit", "Sign Steep Hill");
    face->SetColor(Color::white());
    face->SetMainTexture(HillSign());
    const auto sign = [&](const char* name, const Vector3& foot, float yaw) {
        GameObject* go = GameObject::Create(name, root);
        go->transform()->SetPosition(foot);
        go->transform()->SetEulerAngles(Vector3(0, yaw, 0));
        Drawn("Post", go->transform(), Vector3(0, 1.4f, 0), Vector3(0.12f, 2.8f, 0.12f), post);
        // The collider matches the drawn post, 2.8 m high with its foot on the ground. The board
        // has none.
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.12f, 2.8f, 0.12f));
        go->GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0, 1.4f, 0));
        // Set off towards -z, clear of the post's middle, so that at yaw 0 it is in front of the
        // post for a truck driving towards +z.
        Drawn("Board", go->transform(), Vector3(0, 2.9f, -0.08f), Vector3(1.8f, 1.6f, 0.05f), face);
    };
    // Beside the start, facing a truck that stands there; and at the ramp's foot.
    sign("SignRampStart", Vector3(10.0f, 0.0f, 6.0f), 0.0f);
    sign("SignRampFoot", Vector3(kRampX - kRampWidth * 0.5f - 3.0f, 0.0f, kRampFootZ - 6.0f), 0.0f);

    // Yellow arrows painted from beside the start to the ramp's foot, then one turning onto it.
    const auto arrow = [&](const Vector3& tip, const Vector3& direction) {
        // d reaches 2.5 m back from the tip and n is d turned by 90° in the ground plane, so the
        // strip runs from one rear corner through the tip to the other: a chevron 5 m wide.
        const Vector3 d = direction.normalized() * 2.5f;
        const Vector3 n(-d.z, 0.0f, d.x);
        Paint("RampArrow", {tip - d + n, tip, tip - d - n}, 0.7f, false, paint);
    };
    const Vector3 from(16.0f, 0.012f, 12.0f);
    const Vector3 to(kRampX - 4.0f, 0.012f, kRampFootZ - 12.0f);
    const Vector3 way = to - from;
    // Number of gaps, not of arrows: the way is about 281 m long, which gives 11 gaps and 12
    // arrows some 25.5 m apart. It is also the divisor below, so the way must be at least 24 m
    // long.
    const int arrows = static_cast<int>(way.magnitude() / 24.0f);
    for (int i = 0; i <= arrows; ++i) arrow(from + way * (static_cast<float>(i) / arrows), way);
    arrow(Vector3(kRampX, 0.012f, kRampFootZ - 5.0f), Vector3(0.0f, 0.0f, 1.0f));
}

// Looks at z alone, so the caller must know that x is on the ramp. For example, z = 50 gives 5 m,
// z = 130 gives the plateau's 10 m, z = 210 gives 5 m again, and from z = 260 on it is 0.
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
    // A slab 1 m thick centred half a metre down has its top at y = 0, the level RampHeight counts
    // from.
    Slab("Asphalt", Vector3(0, -0.5f, 0), Vector3(2 * kHalfSize, 1.0f, 2 * kHalfSize), Vector3::zero(),
         asfalto, asphaltLooks)
        ->transform()
        ->SetParent(root->transform(), true);

    BuildRamp(root->transform(), asfalto, rampLooks);
    BuildSigns(root->transform(), yellow);

    // The centre is half a patch beyond kDirtZ, so the near edge falls on it: z runs from 0 to 400
    // and x from -650 to -250. Without kLayer its top would coincide with the asphalt's; the 1 cm
    // makes the dirt the upper surface.
    Slab("Dirt", Vector3(kDirtX, kLayer - 0.5f, kDirtZ + kDirtSize * 0.5f),
         Vector3(kDirtSize, 1.0f, kDirtSize), Vector3::zero(), tierra, dirtLooks)
        ->transform()
        ->SetParent(root->transform(), true);
    // Covers x = -63 to -57, and the dirt road below x = -94 to -86, so both stay clear of the lap
    // and of the dirt patch.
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
        // A bar 0.3 m square turned by 45° has an edge on top, 0.212 m above its centre. With the
        // centre 0.1 m under ground, a ridge of 0.112 m sticks out.
        Slab(name.c_str(), Vector3(kBumpsX, -0.1f, kBumpsZ + 12.0f * static_cast<float>(i)),
             Vector3(8.0f, 0.3f, 0.3f), Vector3(45, 0, 0), asfalto, nullptr)
            ->transform()
            ->SetParent(root->transform(), true);
        GameObject* looks = GameObject::Create(name + "Looks", root->transform());
        // The visible bump is an unturned box centred on the ground: half of its 0.22 m shows,
        // which matches the ridge's height.
        looks->transform()->SetPosition(Vector3(kBumpsX, 0.0f, kBumpsZ + 12.0f * static_cast<float>(i)));
        looks->transform()->SetLocalScale(Vector3(8.0f, 0.22f, 0.42f));
        looks->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
        looks->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(yellow);
    }

    // The lap's edge lines and centre line.
    Paint("LapEdgeInner", LapLine(-5.0f), 0.2f, true, paint);
    // Together with the inner edge at -5 m this makes the lap 10 m wide, with the yellow line in
    // its middle.
    Paint("LapEdgeOuter", LapLine(5.0f), 0.2f, true, paint);
    Paint("LapCentre", LapLine(0.0f), 0.15f, true, yellow);
}

}  // namespace game
