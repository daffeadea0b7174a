#include <algorithm>

#include "RenderFixture.h"

#include "engine/core/Runtime.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBackend.h"

using namespace engine;

class PictureTest : public RenderGlTest {
  protected:
    Camera* Eye(const Vector3& at, const Vector3& lookAt, const Color& background = Color::black()) {
        GameObject* go = GameObject::Create("Eye");
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        Camera* c = go->AddComponent<Camera>();
        c->SetClearFlags(CameraClearFlags::SolidColor);
        c->SetBackgroundColor(background);
        return c;
    }

    GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                      const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
        return go;
    }

    static std::shared_ptr<Material> Flat(const Color& c) {
        auto m = Material::Create("Unlit");
        m->SetColor(c);
        return m;
    }

    static std::shared_ptr<Material> Lit(const Color& c) {
        auto m = Material::Create("Lit");
        m->SetColor(c);
        m->SetFloat("_Glossiness", 0.0f);
        return m;
    }

    static Color At(const Texture2D& t, const Camera& c, const Vector3& world) {
        const Vector3 s = c.WorldToScreenPoint(world);
        return t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // The mean position of the pixels of one colour.
    static Vector2 Centroid(const Texture2D& t, const Color& c) {
        Vector2 sum;
        int n = 0;
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                if (Distance(t.GetPixel(x, y), c) < 0.1f) {
                    sum += Vector2(static_cast<float>(x), static_cast<float>(y));
                    ++n;
                }
            }
        }
        return n ? sum / static_cast<float>(n) : Vector2(-1, -1);
    }

    // Pixels whose colour differs between two pictures, and those lit in the first.
    static std::pair<int, int> Differing(const Texture2D& a, const Texture2D& b) {
        int lit = 0, differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color ca = a.GetPixel(x, y), cb = b.GetPixel(x, y);
                if (Distance(ca, cb) > 0.02f) ++differing;
                if (std::max({ca.r, ca.g, ca.b}) > 0.1f) ++lit;
            }
        }
        return {differing, lit};
    }

    static Light* Sun(const Vector3& euler, float intensity = 1.0f) {
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetEulerAngles(euler);
        Light* l = go->AddComponent<Light>(LightType::Directional);
        l->SetIntensity(intensity);
        return l;
    }
};

// What is to the camera's right must be on the right of the picture (the view's Z flip), and the
// picture must not be upside down.
TEST_F(PictureTest, ObjectsAppearWhereTheCameraSeesThem) {
    for (float msaa : {0.0f, 4.0f}) {
        SCOPED_TRACE(msaa ? "4x multisampling at half scale" : "plain");
        QualitySettings::SetAntiAliasing(static_cast<int>(msaa));
        QualitySettings::SetRenderScale(msaa ? 0.5f : 1.0f);
        Camera* cam = Eye({0, 0, 0}, {0, 0, 10});
        Solid("Right", MeshBuilder::Box(), Flat(Color::red()), {3, 0, 10});
        Solid("Left", MeshBuilder::Box(), Flat(Color::blue()), {-3, 0, 10});
        Solid("Up", MeshBuilder::Box(), Flat(Color::green()), {0, 2.5f, 10});
        auto pic = Capture();
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->width(), kWidth);
        Save(*pic, msaa ? "orientation_msaa" : "orientation");
        // Found in the picture itself, not through the camera's own maths.
        const Vector2 red = Centroid(*pic, Color::red()), blue = Centroid(*pic, Color::blue());
        const Vector2 green = Centroid(*pic, Color::green());
        EXPECT_GT(red.x, kWidth * 0.6f);
        EXPECT_NEAR(red.y, kHeight * 0.5f, 3);
        EXPECT_LT(blue.x, kWidth * 0.4f);
        EXPECT_GT(green.y, kHeight * 0.6f);
        EXPECT_NEAR(green.x, kWidth * 0.5f, 3);
        // And where the camera says they are.
        EXPECT_LT(Distance(At(*pic, *cam, {3, 0, 9.5f}), Color::red()), 0.1f);
        EXPECT_LT(Distance(pic->GetPixel(kWidth / 2, kHeight / 2), Color::black()), 0.05f);
        Runtime::Reset();
    }
}

// The render scale draws the 3D view into a smaller target that is scaled up: a pattern that
// alternates from one drawn pixel to the next alternates on every screen pixel at scale 1 only.
TEST_F(PictureTest, ALowerRenderScaleDrawsFewerPixels) {
    ShaderDesc d;
    d.name = "Test/PixelStripes";
    d.vertexSource = "void main() { gl_Position = hv_ViewProjection * hv_Model * vec4(hv_Position, 1.0); }";
    d.fragmentSource = "out vec4 o; void main() { o = vec4(vec3(mod(floor(gl_FragCoord.x), 2.0)), 1.0); }";
    auto shader = Shader::Create(d);
    ASSERT_TRUE(shader->isSupported()) << shader->compileLog();
    Eye({0, 0, -2}, {0, 0, 0});
    Solid("Wall", MeshBuilder::Box({20, 20, 0.1f}), Material::Create(shader), Vector3::zero());
    const auto jumps = [](const Texture2D& pic) {
        int n = 0;
        for (int x = 0; x + 1 < pic.width(); ++x) {
            n += std::fabs(pic.GetPixel(x, kHeight / 2).r - pic.GetPixel(x + 1, kHeight / 2).r) > 0.9f;
        }
        return n;
    };
    for (const float scale : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        QualitySettings::SetRenderScale(scale);
        auto pic = Capture();
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->width(), kWidth) << "the picture keeps the window's size";
        if (scale == 1.0f) {
            EXPECT_GT(jumps(*pic), kWidth * 9 / 10);
        } else {
            EXPECT_EQ(jumps(*pic), 0) << "each drawn pixel covers several screen pixels";
        }
    }
}

TEST_F(PictureTest, TexturesAreNotMirrored) {
    Camera* cam = Eye({0, 0, -5}, {0, 0, 0});
    auto t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(1, 0, Color::green());
    t->SetPixel(0, 1, Color::blue());
    t->SetPixel(1, 1, Color::white());
    t->SetFilterMode(FilterMode::Point);
    t->Apply();
    auto m = Material::Create("Unlit");
    m->SetMainTexture(t);
    Solid("Picture", MeshBuilder::Quad(4, 4), m, Vector3::zero());
    auto pic = Capture();
    ASSERT_TRUE(pic);
    EXPECT_LT(Distance(At(*pic, *cam, {-1, -1, 0}), Color::red()), 0.05f);
    EXPECT_LT(Distance(At(*pic, *cam, {1, -1, 0}), Color::green()), 0.05f);
    EXPECT_LT(Distance(At(*pic, *cam, {-1, 1, 0}), Color::blue()), 0.05f);
    EXPECT_LT(Distance(At(*pic, *cam, {1, 1, 0}), Color::white()), 0.05f);
}

// Lit pixel by pixel or at the vertices (the quality a processor drawing alone gets), alike.
TEST_F(PictureTest, SunLightsTheFaceTowardsItAndAmbientTheRest) {
    for (const bool perPixel : {true, false}) {
        SCOPED_TRACE(perPixel ? "per pixel" : "at the vertices");
        QualitySettings::SetPerPixelLighting(perPixel);
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f});
        Camera* cam = Eye({0, 1.5f, -6}, {0, 0, 0});
        GameObject* box = Solid("Box", MeshBuilder::Box({2, 2, 2}), Lit(Color::white()), Vector3::zero());
        box->transform()->SetEulerAngles({0, 45, 0});
        // Shining along -X: the face towards +X (on the camera's right) is lit.
        Sun({0, -90, 0});
        auto pic = Capture();
        ASSERT_TRUE(pic);
        Save(*pic, perPixel ? "sun_and_ambient" : "sun_and_ambient_vertex_lit");
        const Color lit = At(*pic, *cam, box->transform()->TransformPoint({1, 0, -0.4f}));
        const Color shaded = At(*pic, *cam, box->transform()->TransformPoint({-0.4f, 0, -1}));
        // Lit face: ambient + sun at 45 degrees; shaded face: ambient only.
        EXPECT_NEAR(shaded.r, 0.2f, 0.03f);
        EXPECT_NEAR(lit.r, 0.2f + std::cos(45 * Mathf::Deg2Rad), 0.06f);
        Runtime::Reset();
    }
    QualitySettings::SetPerPixelLighting(true);
}

// Lit at the vertices, a glossy wall facing the sun and the camera takes the same even light as
// lit per pixel, but no highlight. A view with the sun's shadow lights every pixel whatever the
// quality says.
TEST_F(PictureTest, LitAtTheVerticesASurfaceShowsNoHighlight) {
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f});
    struct Case {
        const char* what;
        bool perPixel, shadows;
        bool highlight;
    };
    const Case cases[] = {{"per pixel", true, false, true},
                          {"at the vertices", false, false, false},
                          {"at the vertices, with the sun's shadow", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QualitySettings::SetPerPixelLighting(c.perPixel);
        QualitySettings::SetShadows(c.shadows ? ShadowQuality::All : ShadowQuality::Disable);
        Camera* cam = Eye({0, 0, -6}, {0, 0, 0});
        auto glossy = Lit(Color(0.5f, 0.5f, 0.5f));
        glossy->SetFloat("_Glossiness", 0.9f);
        Solid("Wall", MeshBuilder::Quad(8, 6), glossy, Vector3::zero());
        // From behind the camera, straight at the wall: the highlight in its middle.
        Sun({0, 0, 0})->SetShadows(c.shadows ? LightShadows::Hard : LightShadows::None);
        auto pic = Capture();
        ASSERT_TRUE(pic);
        const Color middle = At(*pic, *cam, {0, 0, 0});
        const Color aside = At(*pic, *cam, {3.2f, 2.2f, 0});
        if (c.highlight) {
            EXPECT_GT(middle.r, aside.r + 0.2f);
        } else {
            EXPECT_NEAR(middle.r, 0.5f * 1.2f, 0.03f) << "ambient and the sun, evenly";
            EXPECT_NEAR(aside.r, middle.r, 0.02f);
        }
        Runtime::Reset();
    }
    QualitySettings::SetPerPixelLighting(true);
    QualitySettings::SetShadows(ShadowQuality::Disable);
}

// Small meshes sharing a material, or of materials that differ only in colour, are drawn as one,
// moved on the processor and their colours put in their vertices: turned, stretched unevenly and
// lit by the sun, they must look as they do drawn one by one (each with a property block of its
// own, which keeps them apart).
TEST_F(PictureTest, SmallMeshesJoinedIntoOneDrawLookAsDrawnApart) {
    auto* gl = dynamic_cast<GlBackend*>(&Graphics::backend());
    ASSERT_TRUE(gl);
    RenderSettings::SetAmbientLight({0.15f, 0.15f, 0.15f});
    enum class Paint { Apart, OneMaterial, OneLookManyColours };
    const Color colours[] = {{0.9f, 0.6f, 0.3f}, {0.2f, 0.8f, 0.4f}, {0.95f, 0.95f, 0.9f},
                             {0.5f, 0.1f, 0.6f, 0.7f}, {0.3f, 0.45f, 0.85f}};
    const auto scene = [&](Paint paint, bool manyColours, bool someUnshadowed, bool sunShadows) {
        Eye({0, 2.0f, -9}, {0, 0, 0});
        Sun({40, -60, 0})->SetShadows(sunShadows ? LightShadows::Hard : LightShadows::None);
        QualitySettings::SetShadows(sunShadows ? ShadowQuality::All : ShadowQuality::Disable);
        const auto one = Lit(colours[0]);
        struct Piece {
            Vector3 at, euler, scale;
        };
        // Each within the size of a piece the lists put first.
        const Piece pieces[] = {{{-3, 0, 0}, {0, 30, 0}, {1, 1, 1}},   {{-1, 0.5f, 1}, {20, 0, 45}, {2, 0.5f, 1}},
                                {{1, -0.5f, 0}, {0, 70, 10}, {0.5f, 2, 1.5f}}, {{3, 0, -1}, {60, 20, 0}, {1, 1, 2.2f}},
                                {{0, 1.8f, 2}, {0, 0, 0}, {3.2f, 0.2f, 0.2f}}};
        for (size_t i = 0; i < std::size(pieces); ++i) {
            const Piece& p = pieces[i];
            const Color c = manyColours ? colours[i] : colours[0];
            GameObject* go = Solid("Piece", MeshBuilder::Box(), paint == Paint::OneMaterial ? one : Lit(c), p.at);
            go->transform()->SetEulerAngles(p.euler);
            go->transform()->SetLocalScale(p.scale);
            if (someUnshadowed && i % 2 == 1) go->GetComponent<MeshRenderer>()->SetReceiveShadows(false);
            if (paint == Paint::Apart) {
                MaterialPropertyBlock block;
                block.SetColor("_Color", c);
                go->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
            }
        }
        // A piece of another look between them in the list, and a large mesh of the same one.
        auto glossy = Lit(Color(0.2f, 0.3f, 0.9f));
        glossy->SetFloat("_Glossiness", 0.6f);
        Solid("Other", MeshBuilder::Box(), glossy, {0, -1.5f, -1});
        Solid("Large", MeshBuilder::Sphere(1.0f, 48, 24), paint == Paint::OneMaterial ? one : Lit(colours[0]),
              {0, -1.5f, 2});
        const int joinedBefore = gl->itemsJoined();
        auto pic = Capture();
        const int joined = gl->itemsJoined() - joinedBefore;
        Runtime::Reset();
        return std::make_pair(pic, joined);
    };
    struct Case {
        const char* what;
        Paint paint;
        bool manyColours, someUnshadowed, sunShadows;
    };
    // Without the sun's shadow a piece that would not take it draws as the others do; with it,
    // those that take it and those that do not are joined apart.
    const Case cases[] = {
        {"one material", Paint::OneMaterial, false, false, false},
        {"materials of one look in five colours", Paint::OneLookManyColours, true, false, false},
        {"some pieces taking no shadow, in a view without shadows", Paint::OneMaterial, false, true, false},
        {"some pieces taking no shadow under the sun's shadow", Paint::OneLookManyColours, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [apart, joinedApart] = scene(Paint::Apart, c.manyColours, c.someUnshadowed, c.sunShadows);
        const auto [together, joinedTogether] = scene(c.paint, c.manyColours, c.someUnshadowed, c.sunShadows);
        ASSERT_TRUE(apart && together);
        Save(*together, c.manyColours ? "joined_small_meshes_coloured" : "joined_small_meshes");
        EXPECT_EQ(joinedApart, 0);
        EXPECT_EQ(joinedTogether, 5) << "the five small pieces of the look, and not the sphere";
        // The same to the last bit of colour inside the faces; an edge may pass a pixel's centre on
        // the other side after the processor's rounding.
        const auto [differing, lit] = Differing(*apart, *together);
        EXPECT_GT(lit, kWidth * kHeight / 25) << "the pieces fill part of the picture";
        EXPECT_LT(differing, lit / 500 + 1) << "joined pieces look as they do drawn apart";
    }
    QualitySettings::SetShadows(ShadowQuality::Disable);
}

// The pieces of a rig far from the origin, joined: while the rig moves and turns as a whole, the
// joined vertices are made once and drawn from their buffers; a piece moved on the rig makes them
// again. Every picture looks as the pieces drawn apart in the same places.
TEST_F(PictureTest, AJoinedRunIsMadeAgainOnlyWhenItsPiecesMoveApart) {
    auto* gl = dynamic_cast<GlBackend*>(&Graphics::backend());
    ASSERT_TRUE(gl);
    RenderSettings::SetAmbientLight({0.15f, 0.15f, 0.15f});
    const Vector3 far(700, 0, 450);
    Camera* eye = Eye(far + Vector3(0, 2.5f, -9), far);
    Sun({40, -60, 0});
    const auto shared = Lit(Color(0.9f, 0.6f, 0.3f));
    // Large boxes around, near and far, whose order changes as the eye moves: the pieces, all of
    // one mesh, must keep theirs among themselves.
    const auto wall = Lit(Color(0.3f, 0.35f, 0.4f));
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 0.7f, radius = 14.0f + static_cast<float>(i % 7) * 9.0f;
        GameObject* go = Solid("Wall", MeshBuilder::Box(), wall,
                               far + Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius + 30.0f));
        go->transform()->SetLocalScale({6, 6, 6});
        MaterialPropertyBlock own;  // never joined
        own.SetColor("_Color", Color(0.3f, 0.35f, 0.4f));
        go->GetComponent<MeshRenderer>()->SetPropertyBlock(own);
    }
    const auto boxMesh = MeshBuilder::Box();
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition(far);
    struct Piece {
        Vector3 at, euler, scale;
    };
    const Piece pieces[] = {{{-2.5f, 0, 0}, {0, 30, 0}, {1, 1, 1}},
                            {{-0.8f, 0.5f, 1}, {20, 0, 45}, {2, 0.5f, 1}},
                            {{1, -0.5f, 0}, {0, 70, 10}, {0.5f, 2, 1.5f}},
                            {{2.5f, 0, -1}, {60, 20, 0}, {1, 1, 2.5f}}};
    std::vector<MeshRenderer*> renderers;
    for (const Piece& p : pieces) {
        GameObject* go = Solid("Piece", boxMesh, shared, Vector3::zero());
        go->transform()->SetParent(rig->transform(), false);
        go->transform()->SetLocalPosition(p.at);
        go->transform()->SetLocalEulerAngles(p.euler);
        go->transform()->SetLocalScale(p.scale);
        renderers.push_back(go->GetComponent<MeshRenderer>());
    }
    // The same pieces, each with a property block of its own, are not joined.
    const auto apart = [&] {
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(0.9f, 0.6f, 0.3f));
        for (MeshRenderer* r : renderers) r->SetPropertyBlock(block);
        auto pic = Capture();
        for (MeshRenderer* r : renderers) r->SetPropertyBlock(MaterialPropertyBlock());
        return pic;
    };
    struct Step {
        const char* what;
        Vector3 rigShift;
        float rigYaw;  // degrees
        bool movePiece;
        int madeAgain;
        Vector3 eyeShift;
    };
    const Step steps[] = {{"first picture", {}, 0, false, 1, {}},
                          {"the rig as it was", {}, 0, false, 0, {}},
                          {"the rig moved and turned", {0.6f, 0.2f, -0.4f}, 25, false, 0, {}},
                          {"the rig moved again", {-0.3f, 0, 0.9f}, -10, false, 0, {}},
                          {"the eye moved among the boxes", {-0.3f, 0, 0.9f}, -10, false, 0, {3, 0.5f, -2}},
                          {"the eye moved back", {-0.3f, 0, 0.9f}, -10, false, 0, {-2, 0, 1}},
                          {"one piece moved on the rig", {}, -10, true, 1, {-2, 0, 1}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        eye->transform()->SetPosition(far + Vector3(0, 2.5f, -9) + step.eyeShift);
        eye->transform()->LookAt(far);
        rig->transform()->SetPosition(far + step.rigShift);
        rig->transform()->SetEulerAngles({0, step.rigYaw, 0});
        if (step.movePiece) renderers[1]->transform()->SetLocalPosition({-0.8f, 1.1f, 0.6f});
        const int madeBefore = gl->joinedRunsBuilt(), joinedBefore = gl->itemsJoined();
        auto together = Capture();
        EXPECT_EQ(gl->itemsJoined() - joinedBefore, 4);
        EXPECT_EQ(gl->joinedRunsBuilt() - madeBefore, step.madeAgain);
        auto drawnApart = apart();
        ASSERT_TRUE(together && drawnApart);
        const auto [differing, lit] = Differing(*drawnApart, *together);
        EXPECT_GT(lit, kWidth * kHeight / 30) << "the pieces fill part of the picture";
        EXPECT_LT(differing, lit / 500 + 1) << "joined pieces are where the pieces drawn apart are";
    }
}

TEST_F(PictureTest, PointAndSpotLightsReachOnlyTheirSurroundings) {
    for (const bool perPixel : {true, false}) {
        // Point and spot lights stay per pixel when the sun and the sky light the vertices.
        SCOPED_TRACE(perPixel ? "per pixel" : "the rest at the vertices");
        QualitySettings::SetPerPixelLighting(perPixel);
        RenderSettings::SetAmbientLight({0.05f, 0.05f, 0.05f});
        Camera* cam = Eye({0, 0, -10}, {0, 0, 0});
        Solid("Wall", MeshBuilder::Quad(16, 8), Lit(Color::white()), Vector3::zero());
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetPosition({-4, 0, -1});
        Light* point = lamp->AddComponent<Light>(LightType::Point);
        point->SetRange(3);
        point->SetColor({1, 0.5f, 0});
        GameObject* spotObject = GameObject::Create("Spot");
        spotObject->transform()->SetPosition({4, 0, -3});
        spotObject->transform()->LookAt(Vector3(4, 0, 0));
        Light* spot = spotObject->AddComponent<Light>(LightType::Spot);
        spot->SetRange(10);
        spot->SetSpotAngle(30);
        spot->SetIntensity(2);
        auto pic = Capture();
        ASSERT_TRUE(pic);
        Save(*pic, "point_and_spot");
        const Color nearLamp = At(*pic, *cam, {-4, 0, 0});
        EXPECT_GT(nearLamp.r, 0.4f);
        EXPECT_LT(nearLamp.b, 0.1f) << "the lamp's own colour";
        EXPECT_GT(At(*pic, *cam, {4, 0, 0}).g, 0.4f) << "inside the cone";
        EXPECT_LT(At(*pic, *cam, {4, 2.5f, 0}).g, 0.08f) << "outside the cone";
        EXPECT_LT(At(*pic, *cam, {0, 0, 0}).r, 0.08f) << "between them only ambient";
        point->SetEnabled(false);
        EXPECT_LT(At(*Capture(), *cam, {-4, 0, 0}).r, 0.08f);
        Runtime::Reset();
    }
    QualitySettings::SetPerPixelLighting(true);
}

TEST_F(PictureTest, FogHidesFarObjects) {
    const Color fog(0.7f, 0.8f, 0.9f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogStartDistance(20);
    RenderSettings::SetFogEndDistance(150);
    Camera* cam = Eye({0, 0, 0}, {0, 0, 1}, fog);
    Solid("Near", MeshBuilder::Box({2, 2, 2}), Flat(Color::red()), {-2, 0, 10});
    GameObject* far = Solid("Far", MeshBuilder::Box({40, 40, 2}), Flat(Color::red()), {0, 0, 200});
    Solid("Middle", MeshBuilder::Box({4, 4, 2}), Flat(Color::red()), {4, 0, 85});
    auto pic = Capture();
    ASSERT_TRUE(pic);
    EXPECT_LT(Distance(At(*pic, *cam, {-2, 0, 9}), Color::red()), 0.05f);
    EXPECT_LT(Distance(At(*pic, *cam, {0, 5, 199}), fog), 0.03f);
    const Color middle = At(*pic, *cam, {4, 0, 84});
    EXPECT_GT(Distance(middle, fog), 0.2f);
    EXPECT_GT(Distance(middle, Color::red()), 0.2f);
    RenderSettings::SetFog(false);
    EXPECT_LT(Distance(At(*Capture(), *cam, {0, 5, 199}), Color::red()), 0.05f);
    (void)far;
}

TEST_F(PictureTest, SunShadowFallsOnTheGroundAndGoesWithTheSetting) {
    RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f});
    Camera* cam = Eye({0, 8, -8}, {0, 0, 2});
    Solid("Ground", MeshBuilder::Plane(40, 40), Lit(Color::white()), Vector3::zero());
    Solid("Roof", MeshBuilder::Box({3, 0.3f, 3}), Lit(Color::white()), {0, 3, 2});
    Sun({90, 0, 0})->SetShadows(LightShadows::Hard);
    QualitySettings::SetShadows(ShadowQuality::All);
    auto pic = Capture();
    ASSERT_TRUE(pic);
    Save(*pic, "shadow");
    const Color under = At(*pic, *cam, {0, 0, 2});
    const Color open = At(*pic, *cam, {5, 0, 2});
    EXPECT_NEAR(under.r, 0.3f, 0.05f) << "only ambient under the roof";
    EXPECT_GT(open.r, 0.95f);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    EXPECT_GT(At(*Capture(), *cam, {0, 0, 2}).r, 0.95f);
}

// Receivers read the shadow map only in a shadowed view, through a program of their own: the
// warm-up builds both while the quality has shadows, so the sun's shadow coming on at dawn links
// nothing mid-drive, and a receiver that takes no shadows stays lit under the caster.
TEST_F(PictureTest, TheWarmUpBuildsTheShadowedProgramsBeforeTheSunCasts) {
    RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f});
    Camera* cam = Eye({0, 8, -8}, {0, 0, 2});
    GameObject* ground = Solid("Ground", MeshBuilder::Plane(40, 40), Lit(Color::white()), Vector3::zero());
    GameObject* roof = Solid("Roof", MeshBuilder::Box({3, 0.3f, 3}), Lit(Color::white()), {0, 3, 2});
    GameObject* aside = Solid("Aside", MeshBuilder::Plane(2, 2), Lit(Color::white()), {6, 0.05f, 2});
    aside->GetComponent<MeshRenderer>()->SetReceiveShadows(false);
    Light* sun = Sun({90, 0, 0});
    sun->SetShadows(LightShadows::None);  // night: the sun casts nothing yet
    QualitySettings::SetShadows(ShadowQuality::All);
    SceneRenderer::RequestWarmUp({Ref<Renderer>(ground->GetComponent<MeshRenderer>()),
                                  Ref<Renderer>(roof->GetComponent<MeshRenderer>())},
                                 {});
    auto night = Capture();
    ASSERT_TRUE(night);
    EXPECT_GT(At(*night, *cam, {0, 0, 2}).r, 0.95f) << "no shadow while the sun casts none";
    const int built = Graphics::backend().programsBuilt();
    sun->SetShadows(LightShadows::Hard);
    roof->transform()->SetPosition({5, 3, 2});  // over both the ground and the plate that takes none
    auto day = Capture();
    ASSERT_TRUE(day);
    EXPECT_NEAR(At(*day, *cam, {4, 0, 2}).r, 0.3f, 0.05f) << "the shadow on the ground";
    EXPECT_GT(At(*day, *cam, {6, 0.05f, 2}).r, 0.95f) << "a receiver that takes none stays lit";
    EXPECT_EQ(Graphics::backend().programsBuilt(), built) << "no program linked when the sun cast";
}

// The night sky shows stars through a variant of its own, which the warm-up builds by day: the
// stars coming out at dusk link nothing mid-drive, and the day's sky has none.
TEST_F(PictureTest, StarsComeOutAtNightWithoutANewProgram) {
    Camera* cam = Eye({0, 0, 0}, {0, 10, 1});
    cam->SetClearFlags(CameraClearFlags::Skybox);
    auto sky = Material::Create("Skybox", "Night Sky");
    sky->SetColor("_SkyColor", Color::black());
    sky->SetColor("_HorizonColor", Color::black());
    sky->SetFloat("_CloudAmount", 0.0f);
    sky->SetFloat("_StarAmount", 0.0f);
    RenderSettings::SetSkybox(sky);
    GameObject* box = Solid("Box", MeshBuilder::Box(), Flat(Color::red()), {0, -5, 0});
    SceneRenderer::RequestWarmUp({Ref<Renderer>(box->GetComponent<MeshRenderer>())}, {});
    const auto bright = [](const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).grayscale() > 0.2f;
        return n;
    };
    auto day = Capture();
    ASSERT_TRUE(day);
    EXPECT_EQ(bright(*day), 0) << "no stars by day";
    const int built = Graphics::backend().programsBuilt();
    sky->SetFloat("_StarAmount", 1.0f);
    auto night = Capture();
    ASSERT_TRUE(night);
    Save(*night, "stars");
    EXPECT_GT(bright(*night), 20) << "stars at night";
    EXPECT_EQ(Graphics::backend().programsBuilt(), built) << "no program linked when the stars came out";
}

// Only the part of the shadow map its casters cover is cleared each frame: a caster that moves
// (or stops casting) must leave no shadow where it was, and a thin plate seen edge-on by the
// sun still casts when it is marked two-sided.
TEST_F(PictureTest, AMovedCasterLeavesNoShadowBehind) {
    RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f});
    Camera* cam = Eye({0, 10, -10}, {0, 0, 2});
    GameObject* ground = Solid("Ground", MeshBuilder::Plane(40, 40), Lit(Color::white()), Vector3::zero());
    ground->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    GameObject* roof = Solid("Roof", MeshBuilder::Box({3, 0.3f, 3}), Lit(Color::white()), {-4, 3, 2});
    Sun({90, 0, 0})->SetShadows(LightShadows::Hard);
    QualitySettings::SetShadows(ShadowQuality::All);
    auto before = Capture();
    ASSERT_TRUE(before);
    EXPECT_NEAR(At(*before, *cam, {-4, 0, 2}).r, 0.3f, 0.05f) << "shadow under the roof";
    EXPECT_GT(At(*before, *cam, {4, 0, 2}).r, 0.95f);
    roof->transform()->SetPosition({4, 3, 2});
    auto after = Capture();
    ASSERT_TRUE(after);
    Save(*after, "shadow_moved");
    EXPECT_GT(At(*after, *cam, {-4, 0, 2}).r, 0.95f) << "no shadow left where the roof was";
    EXPECT_NEAR(At(*after, *cam, {4, 0, 2}).r, 0.3f, 0.05f) << "the shadow follows the roof";
    roof->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    EXPECT_GT(At(*Capture(), *cam, {4, 0, 2}).r, 0.95f) << "a caster switched off leaves nothing";
}

// A mirror camera renders on demand into a texture that another object shows.
TEST_F(PictureTest, OnDemandCameraFillsItsTexture) {
    Camera* cam = Eye({0, 0, -6}, {0, 0, 0}, Color::black());
    auto rt = RenderTexture::Create(64, 64);
    Camera* mirror = Eye({20, 0, -5}, {20, 0, 0}, Color::blue());
    mirror->SetTargetTexture(rt);
    mirror->SetEnabled(false);
    Solid("Seen", MeshBuilder::Box(), Flat(Color::red()), {20, 0, 0});
    auto screenMaterial = Material::Create("Unlit");
    screenMaterial->SetMainTexture(rt);
    Solid("Screen", MeshBuilder::Quad(4, 4), screenMaterial, Vector3::zero());
    mirror->Render();
    RenderTexture::SetActive(rt);
    auto read = Texture2D::Create(64, 64);
    read->ReadPixels(Rect(0, 0, 64, 64), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_LT(Distance(read->GetPixel(32, 32), Color::red()), 0.05f);
    EXPECT_LT(Distance(read->GetPixel(2, 2), Color::blue()), 0.05f);
    auto pic = Capture();
    EXPECT_LT(Distance(At(*pic, *cam, {0, 0, 0}), Color::red()), 0.05f);
    EXPECT_LT(Distance(At(*pic, *cam, {1.8f, 1.8f, 0}), Color::blue()), 0.05f);
    // Drawn again, plain and with mipmaps: the screen shows the newest picture, not the first.
    for (const bool mips : {false, true}) {
        SCOPED_TRACE(mips ? "mipmapped" : "plain");
        rt->SetUseMipMap(mips);
        const Color background = mips ? Color::green() : Color(1, 1, 0);
        mirror->SetBackgroundColor(background);
        mirror->Render();
        pic = Capture();
        EXPECT_LT(Distance(At(*pic, *cam, {0, 0, 0}), Color::red()), 0.05f);
        EXPECT_LT(Distance(At(*pic, *cam, {1.8f, 1.8f, 0}), background), 0.05f);
    }
}

// A render texture no camera has drawn yet is made when a material first samples it, in the
// middle of a view: what the view draws after it still lands in the view's picture.
TEST_F(PictureTest, ATextureTargetMadeMidViewLeavesTheViewDrawingIntoItsOwnPicture) {
    Camera* cam = Eye({0, 0, -6}, {0, 0, 0}, Color::black());
    auto screenMaterial = Material::Create("Unlit");
    screenMaterial->SetMainTexture(RenderTexture::Create(32, 32));
    // Same shader, so the list goes near to far: the screen first, then the box behind and aside.
    Solid("Screen", MeshBuilder::Quad(1, 1), screenMaterial, {-1.5f, 0, -2});
    Solid("Behind", MeshBuilder::Box(), Flat(Color::red()), {2, 0, 8});
    auto pic = Capture();
    ASSERT_TRUE(pic);
    EXPECT_LT(Distance(At(*pic, *cam, {2, 0, 7.5f}), Color::red()), 0.05f);
}

TEST_F(PictureTest, BrokenShaderNamesItselfAndDrawsInErrorColour) {
    LogCapture log;
    ShaderDesc d;
    d.name = "Test/Broken";
    d.vertexSource = "void main() { gl_Position = vec4(0); }";
    d.fragmentSource = "out vec4 o; void main() { o = vec4(1.0) oops; }";
    auto broken = Shader::Create(d);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->isSupported());
    EXPECT_EQ(log.Count(LogLevel::Error, "[Shader] 'Test/Broken' failed to compile: fragment stage"), 1);
    EXPECT_NE(broken->compileLog().find("error"), std::string::npos) << broken->compileLog();
    Camera* cam = Eye({0, 0, -5}, {0, 0, 0});
    Solid("Box", MeshBuilder::Box(), Material::Create(broken), Vector3::zero());
    EXPECT_LT(Distance(At(*Capture(), *cam, Vector3::zero()), Color::magenta()), 0.05f);
}

TEST_F(PictureTest, CustomShadersGetTheEngineHeaderAndTheirProperties) {
    ShaderDesc d;
    d.name = "Test/Wave";
    d.vertexSource =
        "out vec3 v_World; void main() { vec4 w = hv_Model * vec4(hv_Position, 1.0); v_World = w.xyz;"
        " gl_Position = hv_ViewProjection * w; }";
    d.fragmentSource =
        "uniform vec4 _Tone; uniform float _Gain; in vec3 v_World; out vec4 o;"
        " void main() { o = vec4(HvFog(_Tone.rgb * _Gain, v_World), 1.0); }";
    d.properties = {{"_Gain", PropertyKind::Float, {1, 0, 0, 0}}};
    auto shader = Shader::Create(d);
    ASSERT_TRUE(shader->isSupported()) << shader->compileLog();
    auto m = Material::Create(shader);
    m->SetColor("_Tone", {0.5f, 0.25f, 1.0f});
    Camera* cam = Eye({0, 0, -5}, {0, 0, 0});
    GameObject* box = Solid("Box", MeshBuilder::Box(), m, Vector3::zero());
    EXPECT_LT(Distance(At(*Capture(), *cam, Vector3::zero()), {0.5f, 0.25f, 1.0f}), 0.02f);
    MaterialPropertyBlock block;
    block.SetFloat("_Gain", 0.5f);
    box->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    EXPECT_LT(Distance(At(*Capture(), *cam, Vector3::zero()), {0.25f, 0.125f, 0.5f}), 0.02f);
}

TEST_F(PictureTest, ParticlesAndLinesShow) {
    Camera* cam = Eye({0, 0, -10}, {0, 0, 0});
    GameObject* emitter = GameObject::Create("Puff");
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->main().SetStartSpeed(0.0f);
    ps->main().SetStartSize(3.0f);
    ps->main().SetStartColor(MinMaxGradient(Color(1, 1, 1, 1)));
    ps->shape().SetEnabled(false);
    ps->emission().SetRateOverTime(0.0f);
    ps->Emit(3);
    GameObject* wire = GameObject::Create("Wire");
    auto* line = wire->AddComponent<LineRenderer>();
    line->SetPositions({{-5, -3, 0}, {5, -3, 0}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    line->SetStartColor(Color::green());
    line->SetEndColor(Color::green());
    auto pic = Capture();
    ASSERT_TRUE(pic);
    EXPECT_GT(At(*pic, *cam, Vector3::zero()).r, 0.9f) << "the middle of a soft dot is nearly opaque";
    EXPECT_LT(At(*pic, *cam, {1.4f, 1.4f, 0}).r, 0.3f) << "its rim fades out";
    EXPECT_LT(Distance(At(*pic, *cam, {2, -3, 0}), Color::green()), 0.05f);
}

TEST_F(PictureTest, ScreenBatchDrawsQuadsTextAndClips) {
    Eye({0, 0, 0}, {0, 0, 1});
    DrawList2D list;
    list.AddQuad(Rect(10, 10, 100, 50), Rect(0, 0, 1, 1), Color32(255, 0, 0, 255), nullptr);
    list.PushScissor(Rect(200, 0, 50, 360));
    list.AddQuad(Rect(150, 100, 200, 50), Rect(0, 0, 1, 1), Color32(0, 255, 0, 255), nullptr);
    list.PopScissor();
    // A glyph atlas: coverage only; the vertex colour colours the text.
    auto atlas = Texture2D::Create(2, 1, TextureFormat::Alpha8, false);
    atlas->SetPixel(0, 0, Color(1, 1, 1, 1));
    atlas->SetPixel(1, 0, Color(1, 1, 1, 0));
    atlas->SetFilterMode(FilterMode::Point);
    list.AddQuad(Rect(400, 200, 100, 50), Rect(0, 0, 1, 1), Color32(0, 0, 255, 255), atlas);
    Batch2D::Add(list);
    auto pic = Capture();
    Batch2D::Remove(list);
    ASSERT_TRUE(pic);
    Save(*pic, "batch2d");
    EXPECT_LT(Distance(pic->GetPixel(50, 30), Color::red()), 0.02f);
    EXPECT_LT(Distance(pic->GetPixel(220, 120), Color::green()), 0.02f);
    EXPECT_LT(Distance(pic->GetPixel(170, 120), Color::black()), 0.02f) << "clipped";
    EXPECT_LT(Distance(pic->GetPixel(420, 220), Color::blue()), 0.02f);
    EXPECT_LT(Distance(pic->GetPixel(480, 220), Color::black()), 0.02f) << "no coverage there";
}

TEST_F(PictureTest, WorldSpaceListsDrawInsideTheCameraView) {
    Camera* cam = Eye({0, 0, -5}, {0, 0, 0});
    DrawList2D panel;
    // A 2 x 1 unit panel standing at the origin, facing the camera.
    panel.SetWorldSpace(Matrix4x4::identity(), 0);
    panel.AddQuad(Rect(-1, -0.5f, 2, 1), Rect(0, 0, 1, 1), Color32(255, 255, 0, 255), nullptr);
    Batch2D::Add(panel);
    auto pic = Capture();
    cam->SetCullingMask(~1u);
    auto hidden = Capture();
    Batch2D::Remove(panel);
    EXPECT_LT(Distance(At(*pic, *cam, Vector3::zero()), Color(1, 1, 0)), 0.02f);
    EXPECT_LT(Distance(At(*pic, *cam, {0, 1, 0}), Color::black()), 0.02f);
    EXPECT_LT(Distance(At(*hidden, *cam, Vector3::zero()), Color::black()), 0.02f) << "its layer is not seen";
}

TEST_F(PictureTest, MipLimitDropsTheFinestLevels) {
    Camera* cam = Eye({0, 0, -2}, {0, 0, 0});
    auto checker = Texture2D::Create(2, 2, TextureFormat::RGBA32, true);
    checker->SetPixel(0, 0, Color::red());
    checker->SetPixel(1, 1, Color::red());
    checker->SetPixel(1, 0, Color::blue());
    checker->SetPixel(0, 1, Color::blue());
    checker->SetFilterMode(FilterMode::Point);
    checker->Apply();
    auto m = Material::Create("Unlit");
    m->SetMainTexture(checker);
    Solid("Picture", MeshBuilder::Quad(2, 2), m, Vector3::zero());
    const Color full = At(*Capture(), *cam, {-0.5f, -0.5f, 0});
    QualitySettings::SetGlobalTextureMipmapLimit(1);
    const Color half = At(*Capture(), *cam, {-0.5f, -0.5f, 0});
    EXPECT_LT(Distance(full, Color::red()), 0.02f);
    EXPECT_LT(Distance(half, Color(0.5f, 0, 0.5f)), 0.05f) << "the 1 x 1 level averages the checker";
}

// The warm-up behind a loading screen uploads and draws the canvases' textures where nothing
// shows: the picture of that frame is the picture without it.
TEST_F(PictureTest, ScreenTexturesWarmUpUnseen) {
    Eye({0, 0, -5}, {0, 0, 0}, Color(0.2f, 0.3f, 0.4f));
    Solid("Box", MeshBuilder::Box(), Flat(Color::red()), {0, 0, 0});
    const auto before = Capture();
    auto icon = Texture2D::Create(96, 96, TextureFormat::RGBA32, true, "Icon");
    auto glyphs = Texture2D::Create(64, 64, TextureFormat::Alpha8, false, "Glyphs");
    for (auto& p : icon->mutablePixels()) p = 255;
    for (auto& p : glyphs->mutablePixels()) p = 255;
    icon->Apply(true);
    glyphs->Apply(false);

    SceneRenderer::RequestWarmUp({}, {icon, glyphs, nullptr, icon});
    const auto after = Capture();
    EXPECT_FALSE(SceneRenderer::warmUpPending());
    EXPECT_EQ(SceneRenderer::lastWarmUpScreenTextures().size(), 2u);
    for (const Texture2D* t : {icon.get(), glyphs.get()}) {
        EXPECT_EQ(t->gpuGeneration(), Graphics::backend().generation()) << t->name() << " is uploaded";
        EXPECT_NE(t->gpuSlot(), 0u) << t->name();
    }
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->rawData() == after->rawData()) << "the warm-up leaves no pixel changed";
}
