/*
 * Builds a complete outdoor scene in code, with its textures computed texel by texel and its
 * meshes made by MeshBuilder. Register hands Build to the SceneManager as a callback; Build then
 * sets the ambient light, fog and sky, and adds the sun, the ground, the props and the two
 * cameras. Small helpers make the textures, materials and solid objects, and meshes and materials
 * are shared between objects where they repeat. Variation comes from Hash with fixed inputs, so
 * the layout is the same on each build.
 */
#include "engine/render/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Small value noise for the procedural pictures (no picture files exist yet).
float Hash(int x, int y) {
    // The casts to unsigned make overflow wrap in a defined way, also for negative coordinates.
    // The result lies in 0 to 1, both ends included.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that tiles every `period` texels.
float SmoothNoise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // These weights have zero slope at both ends of a cell, so no crease shows where two cells
    // meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [period](int a, int b) {
        // The second modulo brings negative coordinates into range: with period 4, -1 % 4 is -1,
        // which becomes 3. The period counts lattice cells and must not be 0.
        return Hash(((a % period) + period) % period, ((b % period) + period) % period);
    };
    const float top = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float bottom = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

std::shared_ptr<Texture2D> GrassTexture() {
    const int n = 128;
    auto t = Texture2D::Create(n, n, TextureFormat::RGB24, true, "Grass");
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Each period matches the picture's size so that the edges join: 128 / 32 is 4 cells
            // and 128 / 8 is 16. The weights add up to 1, which keeps coarse within 0 to 1.
            const float coarse = SmoothNoise(x / 32.0f, y / 32.0f, 4) * 0.5f +
                                 SmoothNoise(x / 8.0f, y / 8.0f, 16) * 0.3f + Hash(x, y) * 0.2f;
            // Runs from 0.8 to 1.15, so the brightest green is about 0.64 and no channel is cut
            // off at 1.
            const float k = 0.8f + coarse * 0.35f;
            t->SetPixel(x, y, Color(0.42f * k, 0.56f * k, 0.27f * k));
        }
    }
    t->SetFilterMode(FilterMode::Trilinear);
    t->SetAnisoLevel(4);
    return t;
}

std::shared_ptr<Texture2D> RoadTexture() {
    const int w = 64, h = 128;
    auto t = Texture2D::Create(w, h, TextureFormat::RGB24, true, "Road");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Grey from 0.30 to 0.36, with a different grain in each texel.
            float g = 0.30f + Hash(x, y) * 0.06f;
            Color c(g, g, g * 1.04f);
            const bool edge = x < 3 || x >= w - 3;
            // Three texels wide (x 31 to 33) and half the picture long, so the repeated texture
            // gives a broken centre line with gaps as long as its dashes.
            const bool dash = std::abs(x - w / 2) <= 1 && y < h / 2;
            if (edge || dash) c = Color(0.86f, 0.86f, 0.82f);
            t->SetPixel(x, y, c);
        }
    }
    t->SetFilterMode(FilterMode::Trilinear);
    t->SetAnisoLevel(8);
    return t;
}

// Position and angles are local, so they are world values only without a parent. Scale is left
// alone; callers that need one set it through the returned object.
GameObject* Solid(const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, const Vector3& position,
                  const Vector3& euler = Vector3::zero(), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

std::shared_ptr<Material> Lit(const char* name, const Color& color, float gloss = 0.2f) {
    auto m = Material::Create("Lit", name);
    m->SetColor(color);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

void Tree(const Vector3& at, float height, const std::shared_ptr<Mesh>& trunk,
          const std::shared_ptr<Mesh>& crown, const std::shared_ptr<Material>& bark,
          const std::shared_ptr<Material>& leaves) {
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition(at);
    // The parts are laid out for a height of about 6, so 6 gives scale 1 and 5 gives about 0.83.
    // Scaling the parent shrinks offsets and sizes together, which keeps the trunk standing on the
    // ground.
    tree->transform()->SetLocalScale(Vector3(height, height, height) / 6.0f);
    Solid("Trunk", trunk, bark, {0, 0.75f, 0}, Vector3::zero(), tree->transform());
    Solid("Crown", crown, leaves, {0, 3.5f, 0}, Vector3::zero(), tree->transform());
}

}  // namespace

void DemoScene::Register() {
    // Nothing is built here; the callback does that when it is run.
    SceneManager::RegisterScene(kName, [](Scene& s) { Build(s); });
}

void DemoScene::Build(Scene&) {
    // A clear late morning.
    RenderSettings::SetAmbientMode(AmbientMode::Trilight);
    RenderSettings::SetAmbientSkyColor({0.50f, 0.58f, 0.70f});
    RenderSettings::SetAmbientEquatorColor({0.42f, 0.45f, 0.44f});
    RenderSettings::SetAmbientGroundColor({0.24f, 0.23f, 0.20f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // The same colour as the sky's horizon below, so that distant ground melts into the sky
    // without a visible edge. Change both together.
    RenderSettings::SetFogColor({0.74f, 0.81f, 0.87f});
    RenderSettings::SetFogStartDistance(40.0f);
    // Linear fog from 40 to 220 is half thick at 130.
    RenderSettings::SetFogEndDistance(220.0f);
    auto sky = Material::Create("Skybox", "Sky");
    sky->SetColor("_SkyColor", {0.30f, 0.52f, 0.84f});
    sky->SetColor("_HorizonColor", {0.74f, 0.81f, 0.87f});
    sky->SetColor("_GroundColor", {0.45f, 0.47f, 0.44f});
    sky->SetFloat("_Exposure", 1.0f);
    sky->SetFloat("_Rotation", 20.0f);
    RenderSettings::SetSkybox(sky);

    GameObject* sunObject = GameObject::Create("Sun");
    // Pitched 35 degrees down, so the light comes in at a slant and the shadows fall long.
    sunObject->transform()->SetEulerAngles({35, 40, 0});
    Light* sun = sunObject->AddComponent<Light>(LightType::Directional);
    sun->SetColor({1.0f, 0.95f, 0.86f});
    sun->SetIntensity(1.05f);
    sun->SetShadows(LightShadows::Hard);
    sun->SetShadowStrength(0.75f);
    RenderSettings::SetSun(sun);

    // Ground and road.
    auto grass = Lit("Grass", Color::white(), 0.05f);
    grass->SetMainTexture(GrassTexture());
    grass->SetMainTextureScale({60, 60});
    Solid("Ground", MeshBuilder::Plane(600, 600, 8, 8), grass, {0, 0, 150});
    std::vector<Vector3> path;
    for (int i = 0; i <= 60; ++i) {
        // The 61 points run from z -30 to z 390, bending sideways by up to 14 units around x 2.
        const float z = -30.0f + i * 7.0f;
        // The height of 0.02 lifts the road just off the grass, as two surfaces in the same plane
        // would flicker.
        path.push_back({std::sin(z * 0.012f) * 14.0f + 2.0f, 0.02f, z});
    }
    auto asphalt = Lit("Asphalt", Color::white(), 0.15f);
    asphalt->SetMainTexture(RoadTexture());
    Solid("Road", MeshBuilder::Strip(path, 7.0f, 1.0f / 14.0f), asphalt, Vector3::zero());

    // Crates and a shed by the road.
    auto box = MeshBuilder::Box();
    Solid("RedCrate", box, Lit("Red Paint", {0.78f, 0.16f, 0.12f}, 0.45f), {-4.5f, 1.0f, 4.0f}, {0, 30, 0})
        ->transform()
        ->SetLocalScale({2, 2, 2});
    Solid("SmallCrate", box, Lit("Wood", {0.62f, 0.46f, 0.28f}, 0.1f), {-2.6f, 0.4f, 2.2f}, {0, -15, 0})
        ->transform()
        ->SetLocalScale({0.8f, 0.8f, 0.8f});
    GameObject* shed =
        Solid("Shed", box, Lit("Blue Siding", {0.30f, 0.42f, 0.62f}, 0.2f), {-14, 3, 22}, {0, 12, 0});
    shed->transform()->SetLocalScale({8, 6, 6});
    // The shed is 6 high, and this slab of 0.4 centred at 6.2 rests right on top. It is a separate
    // object with the shed's angles repeated, so turn both together.
    Solid("ShedRoof", MeshBuilder::Box({8.6f, 0.4f, 6.6f}), Lit("Roof", {0.35f, 0.30f, 0.28f}),
          {-14, 6.2f, 22}, {0, 12, 0});

    // A lamp glowing warm on a white wall in the shed's shadow side.
    auto wallPaint = Lit("White Wall", {0.9f, 0.9f, 0.88f}, 0.1f);
    Solid("Wall", MeshBuilder::Box({0.4f, 3, 5}), wallPaint, {-8.5f, 1.5f, 9.0f}, {0, 20, 0});
    auto bulb = Lit("Bulb", {1.0f, 0.8f, 0.5f});
    // Emission makes the bulb itself look bright; the wall gets its glow from the point light
    // added below.
    bulb->EnableKeyword("_EMISSION");
    bulb->SetColor("_EmissionColor", {1.0f, 0.7f, 0.35f});
    GameObject* lamp = Solid("Lamp", MeshBuilder::Sphere(0.15f, 12, 8), bulb, {-7.6f, 2.4f, 8.6f});
    // The point light shares this object and so sits at the centre of the bulb, which is therefore
    // kept from casting a shadow.
    lamp->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    Light* lampLight = lamp->AddComponent<Light>(LightType::Point);
    lampLight->SetColor({1.0f, 0.62f, 0.28f});
    lampLight->SetIntensity(1.4f);
    lampLight->SetRange(4.5f);

    // A chimney with smoke on the shed.
    auto metal = Lit("Chimney Metal", {0.32f, 0.32f, 0.34f}, 0.5f);
    // Centred at 7.2 with a height of 2, it starts inside the roof and ends at 8.2, just below the
    // smoke's origin at 8.3.
    Solid("Chimney", MeshBuilder::Cylinder(0.35f, 2.0f, 16), metal, {-12, 7.2f, 22});
    GameObject* smoke = GameObject::Create("Chimney Smoke");
    smoke->transform()->SetPosition({-12, 8.3f, 22});
    // Turns the forward axis, along which the cone emits, to point straight up.
    smoke->transform()->SetEulerAngles({-90, 0, 0});
    ParticleSystem* ps = smoke->AddComponent<ParticleSystem>();
    ps->main().SetStartLifetime(MinMaxCurve(3.5f, 5.0f));
    ps->main().SetStartSpeed(MinMaxCurve(0.8f, 1.4f));
    ps->main().SetStartSize(MinMaxCurve(0.5f, 0.9f));
    ps->main().SetStartColor(
        MinMaxGradient(Color(0.55f, 0.55f, 0.57f, 0.7f), Color(0.75f, 0.75f, 0.76f, 0.6f)));
    ps->main().SetSimulationSpace(ParticleSystemSimulationSpace::World);
    // Well above the need: 12 particles a second living at most 5 seconds make about 60 at once.
    ps->main().SetMaxParticles(200);
    ps->emission().SetRateOverTime(12.0f);
    ps->shape().SetShapeType(ParticleSystemShapeType::Cone);
    ps->shape().SetAngle(12);
    ps->shape().SetRadius(0.2f);
    ps->velocityOverLifetime().SetEnabled(true);
    ps->velocityOverLifetime().SetLinear({0.6f, 0.2f, 0.3f});
    ps->sizeOverLifetime().SetEnabled(true);
    // Each puff grows evenly to four times its starting size, so one born at 0.5 ends at 2.
    ps->sizeOverLifetime().SetSize(MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 4)));
    Gradient fade;
    // Alpha rises from 0 to full in the first tenth of a particle's life and falls back to 0 at
    // its end, so puffs neither pop in nor vanish suddenly. The white keys leave the start colour
    // unchanged.
    fade.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{0.0f, 0}, {1.0f, 0.1f}, {0.0f, 1}});
    ps->colorOverLifetime().SetEnabled(true);
    ps->colorOverLifetime().SetColor(MinMaxGradient(fade));
    // Runs the system 4 seconds ahead, enough for about 48 particles, so the first picture already
    // shows a plume.
    ps->Simulate(4.0f);
    ps->Play();

    // Two poles and a sagging wire across the view.
    auto wood = Lit("Pole Wood", {0.40f, 0.30f, 0.22f}, 0.05f);
    auto pole = MeshBuilder::Cylinder(0.12f, 6, 10);
    // The wire's ends, 0.4 below the tops of the 6 unit poles. The poles take their x and z from
    // here, so moving an end moves its pole too.
    const Vector3 a(7, 5.6f, 6), b(-9, 5.6f, 16);
    Solid("PoleA", pole, wood, {a.x, 3, a.z});
    Solid("PoleB", pole, wood, {b.x, 3, b.z});
    GameObject* wire = GameObject::Create("Wire");
    LineRenderer* line = wire->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f;
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the wire meets the poles
        // and sags by 1.2 at half way, from 5.6 down to 4.4.
        points.push_back(Vector3::Lerp(a, b, t) + Vector3(0, -1.2f * 4 * t * (1 - t), 0));
    }
    line->SetPositions(points);
    line->SetStartWidth(0.06f);
    line->SetEndWidth(0.06f);
    line->SetStartColor({0.12f, 0.12f, 0.12f});
    line->SetEndColor({0.12f, 0.12f, 0.12f});

    // Trees along the road, fading into the fog with distance, and a far tower.
    auto trunk = MeshBuilder::Cylinder(0.25f, 1.5f, 8);
    auto crown = MeshBuilder::Cylinder(1.6f, 4.5f, 12, 0.0f);
    auto bark = Lit("Bark", {0.36f, 0.26f, 0.18f}, 0.05f);
    auto leaves = Lit("Leaves", {0.20f, 0.40f, 0.18f}, 0.05f);
    for (int i = 0; i < 24; ++i) {
        const float z = 12.0f + i * 14.0f;
        // The same curve as the road's path, so the trees follow its bends; change the two
        // together.
        const float roadX = std::sin(z * 0.012f) * 14.0f + 2.0f;
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        // Puts the tree 8 to 18 units from the middle of the road, clear of its 7 unit width. The
        // second Hash argument differs from the one used for height, so distance and height vary
        // separately.
        const float offset = 8.0f + Hash(i, 7) * 10.0f;
        Tree({roadX + side * offset, 0, z}, 5.0f + Hash(i, 3) * 3.0f, trunk, crown, bark, leaves);
    }
    // Its near side is about 217 units from the main camera, close to the fog's end at 220, so
    // little more than a faint outline is left.
    Solid("FarTower", box, Lit("Tower", {0.45f, 0.12f, 0.10f}), {-18, 15, 210})
        ->transform()
        ->SetLocalScale({10, 30, 10});

    // A ball with a blob shadow instead of a real one.
    GameObject* ball = Solid("Ball", MeshBuilder::Sphere(0.5f), Lit("Ball", {0.95f, 0.78f, 0.15f}, 0.7f),
                             {2.8f, 0.9f, 1.5f});
    ball->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    GameObject* blob = GameObject::Create("BlobShadow", ball->transform());
    // Starts inside the ball at y 1.1 and looks down; the far plane of 3 reaches past the ground
    // at y 0.
    blob->transform()->SetLocalPosition({0, 0.2f, 0});
    blob->transform()->SetEulerAngles({90, 0, 0});
    Projector* projector = blob->AddComponent<Projector>();
    projector->SetOrthographicSize(0.7f);
    projector->SetFarClipPlane(3.0f);
    // Bit 8 is the layer the ball is given below, so the blob falls on the ground and not on the
    // ball itself.
    projector->SetIgnoreLayers(1u << 8);
    ball->SetLayer(8);

    // A second camera looking back down the road, shown on a screen by the roadside.
    auto mirrorTexture = RenderTexture::Create(256, 192, 24, "MirrorTexture");
    GameObject* mirrorCam = GameObject::Create("MirrorCamera");
    mirrorCam->transform()->SetPosition({6, 4, 40});
    // Must follow SetPosition, since the direction is worked out from where the object stands.
    mirrorCam->transform()->LookAt(Vector3(-2, 1, 0));
    Camera* mc = mirrorCam->AddComponent<Camera>();
    mc->SetTargetTexture(mirrorTexture);
    mc->SetFieldOfView(50);
    mc->SetFarClipPlane(300);
    auto screenMaterial = Material::Create("Unlit", "Mirror Screen");
    screenMaterial->SetMainTexture(mirrorTexture);
    auto frame = Lit("Screen Frame", {0.15f, 0.15f, 0.16f}, 0.4f);
    GameObject* screen =
        Solid("MirrorScreen", MeshBuilder::Quad(3.2f, 2.4f), screenMaterial, {5.2f, 3.0f, 7.0f}, {0, -20, 0});
    screen->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    // A child of the screen, so it shares the screen's turn. Its front face lies 0.03 behind the
    // picture, which keeps the two from flickering, and it shows a border of 0.15 on each side.
    Solid("ScreenFrame", MeshBuilder::Box({3.5f, 2.7f, 0.1f}), frame, {0, 0, 0.08f}, Vector3::zero(),
          screen->transform());
    Solid("ScreenPost", MeshBuilder::Cylinder(0.1f, 1.8f, 8), frame, {5.2f, 0.9f, 7.1f});

    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Camera::main() finds the camera by this tag; the mirror camera is left without it.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 3.0f, -12});
    cameraObject->transform()->LookAt(Vector3(0, 2.0f, 10));
    Camera* main = cameraObject->AddComponent<Camera>();
    main->SetFieldOfView(60);
    main->SetFarClipPlane(1000);
}

}  // namespace engine
