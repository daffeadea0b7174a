/*
 * Checks that the palette hands out one shared material per name and look, and one unit mesh per
 * shape and smoothness. A look is the shader, colour, gloss and glow together; a request that
 * repeats all of them and the name gets the same pointer, and any difference gets a new material.
 * The tests compare pointers for sharing and then read the properties back. Each builds a palette
 * of its own instead of using the process-wide one, so counts start at zero.
 */
#include "engine/render/MaterialPalette.h"

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

using namespace engine;

using MaterialPaletteTest = RenderStateTest;

TEST_F(MaterialPaletteTest, OneMaterialPerNameAndLookWithTheLookApplied) {
    MaterialPalette palette;
    const Color steel(0.55f, 0.56f, 0.58f);
    auto first = palette.Lit("Steel", steel, 0.7f);
    EXPECT_EQ(palette.Lit("Steel", steel, 0.7f), first);
    EXPECT_EQ(first->name(), "Steel");
    EXPECT_EQ(first->shader(), Shader::Find("Lit"));
    EXPECT_EQ(first->color(), steel);
    EXPECT_FLOAT_EQ(first->GetFloat("_Glossiness"), 0.7f);
    // Without a glow the keyword stays off, so a plain material does not select the emission
    // variant.
    EXPECT_FALSE(first->IsKeywordEnabled("_EMISSION"));

    auto lamp = palette.Glowing("Lamp", Color(1.0f, 0.55f, 0.1f), 0.6f);
    EXPECT_TRUE(lamp->IsKeywordEnabled("_EMISSION"));
    // The emission is the colour scaled by the glow: (1, 0.55, 0.1) * 0.6 = (0.6, 0.33, 0.06).
    EXPECT_EQ(lamp->GetColor("_EmissionColor"), Color(1.0f, 0.55f, 0.1f) * 0.6f);
    EXPECT_FLOAT_EQ(lamp->GetFloat("_Glossiness"), 0.2f) << "a glowing lamp keeps the shader's gloss";

    auto glass = palette.Transparent("Glass", Color(0.16f, 0.22f, 0.28f, 0.28f), 0.95f);
    EXPECT_EQ(glass->shader(), Shader::Find("Transparent"));
    EXPECT_EQ(glass->renderQueue(), RenderQueue::Transparent);
    EXPECT_FLOAT_EQ(glass->color().a, 0.28f);

    // Gloss and glow together, as a glowing paint on the ground.
    auto paint = palette.Get("Paint", {"Lit", Color(0.97f, 0.78f, 0.12f), 0.1f, 0.35f});
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.1f);
    EXPECT_EQ(paint->GetColor("_EmissionColor"), Color(0.97f, 0.78f, 0.12f) * 0.35f);
    // Steel was asked for twice but counts once, with Lamp, Glass and Paint.
    EXPECT_EQ(palette.materialCount(), 4u);
}

TEST_F(MaterialPaletteTest, ANameAskedWithAnotherLookGetsItsOwnMaterial) {
    MaterialPalette palette;
    const Color yellow(0.97f, 0.78f, 0.12f);
    const Color blue(0.16f, 0.45f, 0.85f);
    struct Case {
        const char* what;
        std::shared_ptr<Material> a, b;
    };
    // Each pair shares a name and differs in one part of the look. Braced initialisers run from
    // left to right, so a is always the first asker and b the second.
    const Case cases[] = {
        {"another colour", palette.Lit("Zone", yellow, 0.1f), palette.Lit("Zone", blue, 0.1f)},
        {"another gloss", palette.Lit("Frame", yellow, 0.1f), palette.Lit("Frame", yellow, 0.3f)},
        {"a glow", palette.Lit("Bay", yellow, 0.1f), palette.Get("Bay", {"Lit", yellow, 0.1f, 0.35f})},
        {"another shader", palette.Lit("Pane", blue, 0.9f), palette.Transparent("Pane", blue, 0.9f)},
        {"another alpha", palette.Lit("Film", Color(0.2f, 0.2f, 0.2f, 1.0f), 0.5f),
         palette.Lit("Film", Color(0.2f, 0.2f, 0.2f, 0.5f), 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.a, c.b);
        // The palette does not alter the name to tell the two apart, so a search by material name
        // finds both.
        EXPECT_EQ(c.a->name(), c.b->name());
    }
    // Read after both requests: had the second reused and recoloured the first material, this
    // would be blue.
    EXPECT_EQ(cases[0].a->color(), yellow) << "the first asker keeps its colour";
    EXPECT_EQ(cases[0].b->color(), blue) << "and the second gets the one it asked for";
    // Two names with one look stay two materials: callers find their pieces by material name.
    EXPECT_NE(palette.Lit("Truck Black", yellow, 0.3f), palette.Lit("Trailer Frame", yellow, 0.3f));
}

TEST_F(MaterialPaletteTest, UnitMeshesAreSharedPerShapeAndSmoothness) {
    MaterialPalette palette;
    auto box = palette.UnitBox();
    EXPECT_EQ(palette.UnitBox(), box);
    EXPECT_EQ(box->bounds().size(), Vector3::one());
    auto coarse = palette.UnitCylinder(16);
    auto fine = palette.UnitCylinder(28);
    EXPECT_EQ(palette.UnitCylinder(16), coarse);
    // The number of sides is part of what a mesh is shared by; otherwise the second caller would
    // get the first one's smoothness.
    EXPECT_NE(coarse, fine);
    EXPECT_LT(coarse->vertexCount(), fine->vertexCount());
    // All shapes span one unit, so an object's scale is its size. A ring of 16 or 28 vertices with
    // one on the x axis has another opposite, which gives the full width of 1.
    for (const auto& mesh : {coarse, fine, palette.UnitSphere(16, 10)}) {
        EXPECT_NEAR(mesh->bounds().size().x, 1.0f, 1e-4f);
        EXPECT_NEAR(mesh->bounds().size().y, 1.0f, 1e-4f);
    }
    EXPECT_NE(palette.UnitSphere(12, 8), palette.UnitSphere(16, 10));
    const Vector3 plane = palette.UnitPlane()->bounds().size();
    EXPECT_NEAR(plane.x, 1.0f, 1e-4f);
    EXPECT_NEAR(plane.y, 0.0f, 1e-4f);
    EXPECT_NEAR(plane.z, 1.0f, 1e-4f);
}

// The shared palette lives on after the back end that drew its meshes is gone (the window closes
// before the process's statics go): dropping them then must be harmless.
TEST_F(MaterialPaletteTest, ResourcesOutliveTheBackEndThatDrewThem) {
    MaterialPalette palette;
    auto* go = GameObject::Create("Piece");
    go->AddComponent<MeshFilter>(palette.UnitBox());
    // The filter and the renderer share the palette's mesh and material, and the camera behind
    // them looks along +Z at the piece, so the frames below really draw them.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(palette.Lit("Piece", Color(0.5f, 0.5f, 0.5f), 0.3f));
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -5});
    Frame(2);
    // A weak pointer watches the mesh without keeping it alive.
    std::weak_ptr<Mesh> box = palette.UnitBox();
    // The filter owns the box too. That the box expires right after Clear shows that this reset
    // has let go of the scene's hold on it.
    engine::ResetModules();
    // A new back end is in place before the palette is cleared, so the meshes are dropped under a
    // different one from the one that drew them.
    engine::Graphics::UseNull(320, 180);
    EXPECT_FALSE(box.expired()) << "the palette still holds its mesh";
    palette.Clear();
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(palette.materialCount(), 0u);
    // Asked again, the palette builds afresh.
    EXPECT_NE(palette.UnitBox(), nullptr);
}
