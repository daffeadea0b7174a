/*
 * Builds a tyre's meshes on the shared atlas and moves their tread coordinates to the wear stage
 * that fits the wheel's health. AddTyreModel gives a tyre its meshes and AddUVItem records their
 * coordinates as built; ApplyAll then shifts the worn entries and empties the list unless
 * isTesting is set. Each shift starts from the recorded coordinates and not from the mesh, so
 * repeating one does not add up. ProcessUVTest does the same with a hand-set rectangle and offset,
 * on entries still in the list.
 */
#include "game/presentation/WheelsUV.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TyreSpecs.h"
#include "game/presentation/LooksTextures.h"
#include "game/truck/Wheel.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Tread areas in atlas pixels (strict bounds): columns, then rows from the top.
struct TreadArea {
    float minColumn, maxColumn, minRow, maxRow;
};
// Both areas are narrower (132 and 174 pixels) than the smallest wear shift, 0.125 x 2048 = 256
// pixels, so a shifted tread never overlaps the place it came from.
constexpr TreadArea kNormalTread{62, 194, 1629, 1699};
constexpr TreadArea kLowProfileTread{41, 215, 1875, 1965};

const TreadArea& AreaOf(bool lowProfile) {
    return lowProfile ? kLowProfileTread : kNormalTread;
}

// A wheel without specs counts as a normal tyre.
bool IsLowProfile(const Wheel* wheel) {
    return wheel && wheel->tyreSpecs && wheel->tyreSpecs->isLowProfile;
}

// The area test reads the coordinates as built, so sidewall vertices keep theirs and only the
// tread slides to another stage.
std::vector<Vector2> Shifted(const std::vector<Vector2>& init, float shift, bool lowProfile) {
    std::vector<Vector2> out(init.size());
    for (size_t i = 0; i < init.size(); ++i)
        out[i] = WheelsUV::InTreadArea(init[i], lowProfile) ? Vector2(init[i].x + shift, init[i].y) : init[i];
    return out;
}

// Writes into the shared mesh itself, so every filter using that mesh would change. An empty array
// leaves the mesh as it is.
void Give(engine::MeshFilter* filter, const std::vector<Vector2>& uv) {
    if (!filter || uv.empty()) return;
    if (const auto& mesh = filter->sharedMesh()) mesh->SetUV(uv);
}

std::vector<Vector2> UVOf(engine::MeshFilter* filter) {
    if (!filter || !filter->sharedMesh()) return {};
    return filter->sharedMesh()->uv();
}

}  // namespace

// The tests run from the worst health upwards, so a boundary value falls in one stage: 10 gives
// 0.5, 30 gives 0.25 and 50 gives 0.375. No health gives a zero shift, so the caller must first
// compare with kWornHealth, as ApplyAll does.
float WheelsUV::ShiftForHealth(float health) {
    if (health <= 10.0f) return 0.5f;
    if (health < 30.0f) return 0.125f;
    if (health < 50.0f) return 0.25f;
    return 0.375f;
}

bool WheelsUV::InTreadArea(const Vector2& uv, bool lowProfile) {
    const TreadArea& a = AreaOf(lowProfile);
    // v grows upwards while rows count from the top, hence the flip: uv (0.05, 0.2) is column
    // 102.4, row 1638.4, which is inside the normal tread.
    const float column = uv.x * 2048.0f, row = (1.0f - uv.y) * 2048.0f;
    return column > a.minColumn && column < a.maxColumn && row > a.minRow && row < a.maxRow;
}

void WheelsUV::AddUVItem(engine::MeshFilter* mf0, engine::MeshFilter* mf1, Wheel* wheel) {
    WheelsUVItem entry;
    entry.mfLOD0 = mf0;
    entry.mfLOD1 = mf1;
    entry.wheel = wheel;
    entry.initUVLOD0 = UVOf(mf0);
    entry.initUVLOD1 = UVOf(mf1);
    item.push_back(std::move(entry));
}

void WheelsUV::AddTyreModel(Wheel* wheel) {
    engine::WheelCollider* collider = wheel ? wheel->wc.get() : nullptr;
    engine::Transform* container = collider ? collider->transform()->Find("WheelModelContainer") : nullptr;
    engine::Transform* model = container ? container->Find("TyreModel") : nullptr;
    if (!model) return;
    engine::MeshFilter* filters[2] = {nullptr, nullptr};
    for (int c = 0; c < model->childCount() && c < 2; ++c) {
        engine::MeshFilter* filter = model->GetChild(c)->GetComponent<engine::MeshFilter>();
        // The mesh must be in place before AddUVItem below, which reads the coordinates to keep
        // from the filter.
        if (!filter) continue;
        // Each tyre its own mesh: its coordinates move with its own wear.
        filter->SetSharedMesh(BuildTreadMesh(IsLowProfile(wheel)));
        if (auto* renderer = filter->GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterial(LooksTextures::TyreMaterial());
        filters[c] = filter;
    }
    if (filters[0]) AddUVItem(filters[0], filters[1], wheel);
}

void WheelsUV::ApplyWastedUV(float health, int index) {
    if (index < 0 || index >= static_cast<int>(item.size())) return;
    WheelsUVItem& entry = item[static_cast<size_t>(index)];
    const float shift = ShiftForHealth(health);
    const bool low = IsLowProfile(entry.wheel);
    entry.newUVLOD0 = Shifted(entry.initUVLOD0, shift, low);
    entry.newUVLOD1 = Shifted(entry.initUVLOD1, shift, low);
    Give(entry.mfLOD0.get(), entry.newUVLOD0);
    Give(entry.mfLOD1.get(), entry.newUVLOD1);
}

// Works in 1024-pixel units, half the scale of the tread areas: an offsetTest of 128 moves u by
// 0.125, as far as 256 pixels of the 2048 atlas.
void WheelsUV::ProcessUVTest(int index) {
    if (index < 0 || index >= static_cast<int>(item.size())) return;
    WheelsUVItem& entry = item[static_cast<size_t>(index)];
    const auto test = [this](const std::vector<Vector2>& init) {
        std::vector<Vector2> out(init.size());
        for (size_t i = 0; i < init.size(); ++i) {
            const float x = init[i].x * 1024.0f, y = (1.0f - init[i].y) * 1024.0f;
            const bool inside = minXTest < x && x < maxXTest && minYTest < y && y < maxYTest;
            out[i] = inside ? Vector2(init[i].x + offsetTest / 1024.0f, init[i].y) : init[i];
        }
        return out;
    };
    entry.newUVLOD0 = test(entry.initUVLOD0);
    entry.newUVLOD1 = test(entry.initUVLOD1);
    Give(entry.mfLOD0.get(), entry.newUVLOD0);
    Give(entry.mfLOD1.get(), entry.newUVLOD1);
}

void WheelsUV::ApplyAll() {
    for (size_t i = 0; i < item.size(); ++i) {
        WheelsUVItem& entry = item[i];
        // These zeros are placeholders of the right length. They reach no mesh: a worn entry
        // overwrites them in ApplyWastedUV, and a healthy one keeps its built look.
        entry.newUVLOD0.assign(entry.initUVLOD0.size(), Vector2());
        entry.newUVLOD1.assign(entry.initUVLOD1.size(), Vector2());
        // The look is set once per build: later wear shows at the next build.
        if (entry.wheel && entry.wheel->health <= kWornHealth)
            ApplyWastedUV(entry.wheel->health, static_cast<int>(i));
    }
    if (!isTesting) item.clear();
}

std::shared_ptr<engine::Mesh> WheelsUV::BuildTreadMesh(bool lowProfile, int segments) {
    const TreadArea& a = AreaOf(lowProfile);
    // One pixel inside the strict bounds, so every tread vertex counts as inside.
    const float u0 = (a.minColumn + 1.0f) / 2048.0f, u1 = (a.maxColumn - 1.0f) / 2048.0f;
    // The smaller row is the higher v: for the normal tread vTop is 1 - 1630/2048, about 0.204,
    // and vBottom is 1 - 1698/2048, about 0.171.
    const float vTop = 1.0f - (a.minRow + 1.0f) / 2048.0f, vBottom = 1.0f - (a.maxRow - 1.0f) / 2048.0f;
    // Sidewalls: plain rubber well away from every tread stage.
    const Vector2 wallCentre(0.85f, 0.75f);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const auto add = [&](const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    };
    // Faces wound so that their front faces `out`.
    const auto triangle = [&](int i, int j, int k, const Vector3& out) {
        // The vertices must already be added, since the normal comes from their positions. If it
        // points away from `out`, swapping two corners reverses the winding.
        const Vector3 n = Vector3::Cross(vertices[j] - vertices[i], vertices[k] - vertices[i]);
        if (Vector3::Dot(n, out) < 0) std::swap(j, k);
        triangles.insert(triangles.end(), {i, j, k});
    };
    // Segments share no vertices, because the same edge needs vTop as the end of one segment and
    // vBottom as the start of the next. Each adds 10 vertices and 4 triangles, so 28 segments make
    // 280 and 112. Use at least 3 segments: with 2, d0 and d1 are opposite and their sum gives no
    // direction for `mid`.
    for (int s = 0; s < segments; ++s) {
        const float a0 = static_cast<float>(s) / segments * 2 * engine::Mathf::PI;
        const float a1 = static_cast<float>(s + 1) / segments * 2 * engine::Mathf::PI;
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 mid = (d0 + d1).normalized();
        // The tyre's width runs along u and its circumference along v, so a wear shift in u
        // carries the whole width to the next stage.
        const int p = add(d0 * 0.5f + Vector3(0, -0.5f, 0), d0, {u0, vBottom});
        const int q = add(d0 * 0.5f + Vector3(0, 0.5f, 0), d0, {u1, vBottom});
        const int r = add(d1 * 0.5f + Vector3(0, 0.5f, 0), d1, {u1, vTop});
        const int t = add(d1 * 0.5f + Vector3(0, -0.5f, 0), d1, {u0, vTop});
        triangle(p, q, r, mid);
        triangle(p, r, t, mid);
        for (float y : {-0.5f, 0.5f}) {
            const Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
            const int c = add(Vector3(0, y, 0), n, wallCentre);
            // The rim traces a circle of radius 0.08 round wallCentre, about rows 348 to 676, far
            // above both tread areas, so InTreadArea leaves the sidewalls out of every shift.
            const int e0 = add(d0 * 0.5f + Vector3(0, y, 0), n, wallCentre + Vector2(d0.x, d0.z) * 0.08f);
            const int e1 = add(d1 * 0.5f + Vector3(0, y, 0), n, wallCentre + Vector2(d1.x, d1.z) * 0.08f);
            triangle(c, e0, e1, n);
        }
    }
    auto mesh = engine::Mesh::Create(lowProfile ? "TyreTreadLowProfile" : "TyreTread");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace game
