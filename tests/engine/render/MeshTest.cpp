#include "RenderFixture.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

using MeshTest = RenderStateTest;

namespace {

// Every triangle of a closed convex mesh around the origin, wound clockwise seen from outside,
// has its cross product pointing away from the centre.
int InwardTriangles(const Mesh& m) {
    int inward = 0;
    auto tris = m.triangles();
    const auto& v = m.vertices();
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(n, (a + b + c) / 3.0f) <= 0) ++inward;
    }
    return inward;
}

}  // namespace

TEST_F(MeshTest, BuiltSolidsFaceOutwardWithMatchingNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"box", MeshBuilder::Box({2, 1, 3})},
                          {"cylinder", MeshBuilder::Cylinder(1, 2, 16)},
                          {"cone", MeshBuilder::Cylinder(1, 2, 16, 0)},
                          {"sphere", MeshBuilder::Sphere(1, 12, 8)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.mesh->indexCount(), 0);
        EXPECT_EQ(InwardTriangles(*c.mesh), 0);
        // The stored normals agree with the winding of every triangle they belong to.
        auto tris = c.mesh->triangles();
        const auto& v = c.mesh->vertices();
        const auto& n = c.mesh->normals();
        int disagree = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
            for (int k = 0; k < 3; ++k) disagree += Vector3::Dot(face, n[tris[i + k]]) <= 0;
        }
        EXPECT_EQ(disagree, 0);
    }
}

TEST_F(MeshTest, FlatShapesFaceTheirViewer) {
    auto plane = MeshBuilder::Plane(10, 4, 3, 2);
    auto strip = MeshBuilder::Strip({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}}, 3);
    auto quad = MeshBuilder::Quad(2, 1);
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
    };
    for (const Case& c : {Case{"plane", plane, Vector3::up()}, Case{"strip", strip, Vector3::up()},
                          Case{"quad", quad, Vector3::back()}}) {
        SCOPED_TRACE(c.name);
        c.mesh->RecalculateNormals();
        for (auto& n : c.mesh->normals()) EXPECT_GT(Vector3::Dot(n, c.facing), 0.99f);
    }
    EXPECT_EQ(plane->vertexCount(), 4 * 3);
    EXPECT_EQ(plane->bounds().size(), Vector3(10, 0, 4));
    // The strip is as wide as asked, centred on the path.
    EXPECT_NEAR(strip->bounds().min().x, -1.5f, 1e-4f);
}

TEST_F(MeshTest, OutOfRangeTrianglesAreRefusedWithAnError) {
    auto m = Mesh::Create("Panel");
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m->SetTriangles({0, 1, 2});
    LogCapture log;
    EXPECT_FALSE(m->SetTriangles({0, 1, 3}, 0));
    EXPECT_FALSE(m->SetTriangles({0, 1}, 0));
    EXPECT_FALSE(m->SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(log.Count(LogLevel::Error, "'Panel'"), 3);
    EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    // Shrinking the vertices under the triangles is refused too.
    m->SetVertices({{0, 0, 0}});
    EXPECT_EQ(m->vertexCount(), 3);
}

TEST_F(MeshTest, SubMeshesAndRunTimeEditsUpdateBoundsAndRevision) {
    auto m = MeshBuilder::Box();
    m->SetSubMeshCount(2);
    auto all = m->GetTriangles(0);
    std::vector<int> first(all.begin(), all.begin() + 6), rest(all.begin() + 6, all.end());
    ASSERT_TRUE(m->SetTriangles(first, 0));
    ASSERT_TRUE(m->SetTriangles(rest, 1));
    EXPECT_EQ(m->triangles().size(), all.size());

    const uint64_t revision = m->revision();
    auto v = m->vertices();
    for (auto& p : v) p *= 2.0f;
    m->SetVertices(v);
    m->RecalculateBounds();
    EXPECT_GT(m->revision(), revision);
    EXPECT_EQ(m->bounds().size(), Vector3(2, 2, 2));
    auto uv = m->uv();
    for (auto& t : uv) t = t * 0.5f;
    m->SetUV(uv);
    EXPECT_EQ(m->uv()[1], uv[1]);
}

TEST_F(MeshTest, FilterMakesItsOwnCopyOnFirstAccess) {
    auto shared = MeshBuilder::Box();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* fa = a->AddComponent<MeshFilter>(shared);
    auto* fb = b->AddComponent<MeshFilter>(shared);
    auto own = fa->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Box Instance");
    EXPECT_EQ(fa->mesh(), own);
    auto v = own->vertices();
    v[0] = {9, 9, 9};
    own->SetVertices(v);
    EXPECT_NE(fb->sharedMesh()->vertices()[0], Vector3(9, 9, 9));
}

TEST_F(MeshTest, MergedPiecesKeepTheirPlacesAndFacesSquareToTheirNormals) {
    auto box = MeshBuilder::Box();
    auto disc = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
    // A thin bar turned 40 degrees, a flat face tipped towards the viewer and set aside.
    const std::vector<MeshBuilder::Placed> pieces = {
        {box.get(), Matrix4x4::TRS({1.0f, 0, 0}, Quaternion::Euler(0, 0, 40), {1.6f, 0.4f, 0.2f})},
        {disc.get(), Matrix4x4::TRS({-0.5f, 0.2f, 0}, Quaternion::Euler(-90, 0, 0), {0.05f, 0.004f, 0.05f})},
        {nullptr, Matrix4x4::identity()}};
    auto merged = MeshBuilder::Merge(pieces, "Marks");
    ASSERT_EQ(merged->subMeshCount(), 1);
    EXPECT_EQ(merged->vertices().size(), box->vertices().size() + disc->vertices().size());
    EXPECT_EQ(merged->indexCount(), box->indexCount() + disc->indexCount());
    const Bounds b = merged->bounds();
    EXPECT_NEAR(b.min().x, -0.525f, 1e-3f);
    EXPECT_NEAR(b.max().x, 1.742f, 1e-3f);
    EXPECT_NEAR(b.max().y, 0.667f, 1e-3f);
    auto tris = merged->triangles();
    const auto& v = merged->vertices();
    const auto& n = merged->normals();
    int crooked = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        if (face.sqrMagnitude() < 1e-16f) continue;
        const Vector3 f = face.normalized();
        for (int k = 0; k < 3; ++k) {
            const Vector3& normal = n[tris[i + k]];
            EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
            // Flat faces: the normal stands square on the face, on its outer side.
            const bool flat = std::fabs(Vector3::Dot(f, normal)) > 0.999f;
            crooked += Vector3::Dot(f, normal) <= 0 || (i < static_cast<size_t>(box->indexCount()) && !flat);
        }
    }
    EXPECT_EQ(crooked, 0);
}

// Pieces of a model that never move apart draw as one piece per material; what cannot be merged
// safely (a piece with children, another component, a property block or vertex colours, a
// different layer or shadow setting, one alone with its material) stays as it was, and every
// merged piece keeps its object for what looks it up by name.
TEST_F(MeshTest, StillPiecesMergeByMaterialAndKeepTheirObjects) {
    auto grey = Material::Create("Lit", "Grey");
    auto red = Material::Create("Lit", "Red");
    GameObject* root = GameObject::Create("Inside");
    Transform* t = root->transform();
    const ModelPieces pieces(8, false);
    pieces.Block("WallL", t, grey, {-1, 0, 0}, {0.1f, 1, 1});
    pieces.Block("WallR", t, grey, {1, 0, 0}, {0.1f, 1, 1});
    pieces.Block("Roof", t, grey, {0, 1, 0}, {2, 0.1f, 1});
    pieces.Block("Lamp", t, red, {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});  // alone with its material
    MeshRenderer* tinted = pieces.Block("Tinted", t, grey, {0, -1, 0}, {1, 0.1f, 1});
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 0));
    tinted->SetPropertyBlock(block);
    MeshRenderer* knob = pieces.Block("Knob", t, grey, {0, 0, 1}, {0.1f, 0.1f, 0.1f});
    pieces.Block("KnobCap", knob->transform(), grey, {0, 0.5f, 0}, {1, 0.2f, 1});  // a child: it may turn
    MeshRenderer* shading = pieces.Block("Shading", t, grey, {0, 0, -1}, {0.1f, 0.1f, 0.1f});
    shading->SetShadowCastingMode(ShadowCastingMode::On);
    EXPECT_EQ(ModelPieces::MergeStill(t), 3);
    // The walls and the roof are one piece now, drawn where they were.
    MeshRenderer* merged = nullptr;
    int renderers = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        ++renderers;
        if (r->gameObject()->name() == "Merged Grey") merged = r;
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(renderers, 1 + 5);  // the merged piece, the lamp, the tinted one, the knob and cap, the shading one
    EXPECT_EQ(merged->shadowCastingMode(), ShadowCastingMode::Off);
    const Mesh& mesh = *merged->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.vertices().size(), 3 * MaterialPalette::Shared().UnitBox()->vertices().size());
    EXPECT_NEAR(mesh.bounds().min().x, -1.05f, 1e-4f);
    EXPECT_NEAR(mesh.bounds().max().x, 1.05f, 1e-4f);
    EXPECT_NEAR(mesh.bounds().max().y, 1.05f, 1e-4f);
    for (const char* name : {"WallL", "WallR", "Roof"}) {
        Transform* piece = t->Find(name);
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->GetComponent<MeshRenderer>(), nullptr) << name;
        EXPECT_EQ(piece->GetComponent<MeshFilter>(), nullptr) << name;
    }
    for (const char* name : {"Lamp", "Tinted", "Knob", "Shading"})
        EXPECT_NE(t->Find(name)->GetComponent<MeshRenderer>(), nullptr) << name;
    // Merged once, nothing is left to merge.
    EXPECT_EQ(ModelPieces::MergeStill(t), 0);
}

TEST_F(MeshTest, ADentableBoxDrawsAsItsPlainBoxUntilItsVerticesMove) {
    const Vector3 size(2.4f, 1.8f, 2.2f);
    const auto grid = MeshBuilder::DentableBox(size, 0.14f, "Cab");
    const Mesh& plain = grid->drawn();
    ASSERT_NE(&plain, grid.get());
    EXPECT_EQ(plain.indexCount(), 36);
    EXPECT_GT(grid->indexCount(), 100 * plain.indexCount());
    // The same box: corners, bounds, and the one normal of each face.
    EXPECT_EQ(plain.bounds().min(), grid->bounds().min());
    EXPECT_EQ(plain.bounds().max(), grid->bounds().max());
    const auto& n = grid->normals();
    for (size_t i = 0; i < plain.vertices().size(); ++i) {
        const Vector3 p = plain.vertices()[i];
        bool found = false;
        for (size_t j = 0; j < grid->vertices().size() && !found; ++j)
            found = grid->vertices()[j] == p && n[j] == plain.normals()[i];
        EXPECT_TRUE(found) << "corner " << i << " is not one of the grid's";
    }
    // An instance copied for denting keeps drawing plain until it dents.
    const auto copy = grid->Clone();
    EXPECT_EQ(&copy->drawn(), &plain);
    std::vector<Vector3> dented = copy->vertices();
    dented[dented.size() / 2].z -= 0.1f;
    copy->SetVertices(dented);
    EXPECT_EQ(&copy->drawn(), copy.get()) << "a dent shows at once";
    EXPECT_EQ(&grid->drawn(), &plain) << "the shared mesh is still straight";
    // Copied after the dent, it draws the dent.
    const auto later = copy->Clone();
    EXPECT_EQ(&later->drawn(), later.get());
}
