/*
 * Furnishes the inside of a truck cab with scaled unit shapes placed from the measures in a
 * CabLayout. Build first gives the model's windows their glass, then creates an "Interior" object
 * under the cockpit and fills it with the shell, the dashboard, the steering wheel and the seats.
 * Slab places a box by two corners and hands it to Piece, which places a mesh by position, scale
 * and tilt. Materials and unit meshes come from the shared palette, while WheelRim generates the
 * ring of the steering wheel. The merges close the build because they need the pieces in place.
 */
#include "game/truck/CabInteriorMesh.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPieces.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

engine::MaterialPalette& Palette() {
    return engine::MaterialPalette::Shared();
}

// The steering wheel's rim is the cab's own shape; every other mesh is a shared unit one.
const std::shared_ptr<engine::Mesh>& RimMesh() {
    // Generated on the first call and kept for the life of the program, so further cabs reuse the
    // one mesh. The ring's outer edge lies 0.23 + 0.028 = 0.258 m from the hub.
    static const std::shared_ptr<engine::Mesh> rim = CabInteriorMesh::WheelRim(0.23f, 0.028f);
    return rim;
}

// The cab's inside is lit by the sky through its windows; it never shades the world outside.
constexpr engine::ModelPieces kPieces(16, /*castShadows=*/false);

// With a unit box, `scale` is the size in metres along the box's own axes, `position` is its
// centre and `euler` tilts it about that centre, in degrees.
engine::MeshRenderer* Piece(const char* name, Transform* parent, const std::shared_ptr<engine::Mesh>& mesh,
                            const std::shared_ptr<engine::Material>& material, const Vector3& position,
                            const Vector3& scale, const Vector3& euler = Vector3::zero()) {
    return kPieces.Solid(name, parent, mesh, material, position, scale, euler);
}

engine::MeshRenderer* Slab(const char* name, Transform* parent,
                           const std::shared_ptr<engine::Material>& material, const Vector3& from,
                           const Vector3& to) {
    // Absolute differences give the size and the midpoint gives the centre, so the two corners may
    // come in any order. The default cab's floor runs from (-1.185, 1.17, -0.81) to (1.185, 1.21,
    // 1.42) and becomes a box of 2.37 by 0.04 by 2.23 m centred on (0, 1.19, 0.305).
    const Vector3 size(std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.z - from.z));
    return Piece(name, parent, Palette().UnitBox(), material, (from + to) * 0.5f, size);
}

}  // namespace

// Sweeps a small circle of 8 segments around a large one of 28. `radius` reaches to the middle of
// the tube, so the ring spans radius - tube to radius + tube, and `tube` has to stay below
// `radius` to leave a hole.
std::shared_ptr<engine::Mesh> CabInteriorMesh::WheelRim(float radius, float tube) {
    constexpr int kAround = 28;
    constexpr int kTube = 8;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    // Both loops run one step past the last segment, so the vertices on the seams exist twice, at
    // the same place but with a texture coordinate of 1 instead of 0. Sharing them would squeeze
    // the whole texture backwards into the last segment. The result is 29 * 9 = 261 vertices.
    for (int i = 0; i <= kAround; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kAround;
        const Vector3 centre(std::cos(a) * radius, std::sin(a) * radius, 0.0f);
        const Vector3 outward(std::cos(a), std::sin(a), 0.0f);
        for (int j = 0; j <= kTube; ++j) {
            const float b = 2.0f * 3.14159265f * static_cast<float>(j) / kTube;
            // `outward` and the z axis are perpendicular unit vectors, so the sum has length 1 and
            // needs no normalizing. At b = 0 it points away from the hub, half a turn later
            // towards it.
            const Vector3 n = outward * std::cos(b) + Vector3(0, 0, 1) * std::sin(b);
            vertices.push_back(centre + n * tube);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(i) / kAround, static_cast<float>(j) / kTube);
        }
    }
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            // Each ring holds kTube + 1 vertices, so `b` is the same point of the tube one ring
            // further. For i = 1 and j = 2, a is 11 and b is 20, which gives the triangles 11, 12,
            // 20 and 20, 12, 21. The doubled seam vertices keep these indices in range without
            // wrapping around.
            const int a = i * (kTube + 1) + j;
            const int b = a + kTube + 1;
            triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    auto mesh = engine::Mesh::Create("SteeringWheelRim");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Bounds are computed from the vertices, so this follows SetVertices; wrong bounds could make
    // the renderer cull a rim that is in view.
    mesh->RecalculateBounds();
    return mesh;
}

// Returns the new "Interior" object. The layout's truck-frame measures are used unconverted as
// positions below `cockpit`, so the cockpit's frame has to coincide with the truck's.
GameObject* CabInteriorMesh::Build(Transform* cockpit, const CabLayout& cab) {
    engine::MaterialPalette& p = Palette();
    const auto plastic = p.Lit("Cab Dash Plastic", Color(0.13f, 0.135f, 0.145f), 0.25f);
    const auto trim = p.Lit("Cab Trim", Color(0.42f, 0.41f, 0.39f), 0.15f);
    const auto headliner = p.Lit("Cab Headliner", Color(0.62f, 0.6f, 0.56f), 0.05f);
    const auto floorMat = p.Lit("Cab Floor", Color(0.09f, 0.09f, 0.1f), 0.05f);
    const auto seatMat = p.Lit("Cab Seat", Color(0.2f, 0.21f, 0.24f), 0.1f);
    // The material's name carries the paint in steps of 1/255, so cabs of different colours ask
    // for different names: the default 0.8 grey becomes "Cab Pillar Paint 204_204_204". The cast
    // cuts off fractions, so two paints less than a step apart can end up with the same name.
    const auto paint = p.Lit("Cab Pillar Paint " + std::to_string(static_cast<int>(cab.paint.r * 255)) + "_" +
                                 std::to_string(static_cast<int>(cab.paint.g * 255)) + "_" +
                                 std::to_string(static_cast<int>(cab.paint.b * 255)),
                             cab.paint, 0.5f);
    const auto wheelMat = p.Lit("Cab Steering Wheel", Color(0.06f, 0.06f, 0.065f), 0.35f);
    const auto chrome = p.Lit("Cab Chrome", Color(0.75f, 0.76f, 0.78f), 0.85f);
    const auto dial = p.Glowing("Cab Gauge Face", Color(0.85f, 0.88f, 0.92f), 0.35f);
    const auto needle = p.Glowing("Cab Gauge Needle", Color(1.0f, 0.35f, 0.1f), 0.8f);
    const auto screen = p.Glowing("Cab Screen", Color(0.12f, 0.32f, 0.45f), 0.9f);

    // The windows become tinted glass the driver sees the road through (and the cab's inside from out).
    for (Transform* child : cockpit->gameObject()->GetComponentsInChildren<Transform>(true)) {
        // Windows are recognised by this exact object name, and the renderers below such an object
        // get the glass. The walk comes before "Interior" is created, so it doesn't visit the
        // pieces made further down.
        if (child->gameObject()->name() != "Vidrios") continue;
        for (engine::MeshRenderer* glass :
             child->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            glass->SetSharedMaterial(
                p.Transparent("Cab Window Glass", Color(0.16f, 0.22f, 0.28f, 0.28f), 0.95f));
    }
    GameObject* root = GameObject::Create("Interior", cockpit);
    Transform* t = root->transform();
    // The shell lies 2 to 4 cm inside the planes of the layout. The default cab gives halfW 1.185,
    // back -0.81, front 1.42, floor 1.17 and roof 3.81, with the windows between y 2.625 and 3.575
    // and the side windows between z 0.475 and 1.325.
    const float halfW = cab.width * 0.5f - 0.04f;
    const float back = cab.Back() + 0.04f;
    const float front = cab.front - 0.03f;
    const float wb = cab.WindowBottom();
    const float wt = cab.WindowTop();
    const float roof = cab.roof - 0.04f;
    const float floor = cab.floor + 0.02f;
    const float sideFront = cab.sideWindowZ + cab.sideWindowHalfLength;
    const float sideBack = cab.sideWindowZ - cab.sideWindowHalfLength;

    // Shell: floor, headliner, back wall, the firewall under the windscreen.
    Slab("Floor", t, floorMat, Vector3(-halfW, floor, back), Vector3(halfW, floor + 0.04f, front));
    Slab("Headliner", t, headliner, Vector3(-halfW, roof - 0.05f, back), Vector3(halfW, roof, front));
    Slab("BackWall", t, trim, Vector3(-halfW, floor, back), Vector3(halfW, roof, back + 0.05f));
    Slab("Firewall", t, plastic, Vector3(-halfW, floor, front - 0.05f), Vector3(halfW, wb, front));
    // Door and side panels below, above and behind the side windows.
    for (const float side : {-1.0f, 1.0f}) {
        // The panels of one side are 6 cm thick and surround a single opening, the side window.
        // `outer` is the smaller x on the left and the larger on the right, hence the min and max
        // below.
        const float outer = side * halfW;
        const float inner = side * (halfW - 0.06f);
        const Vector3 a(std::min(outer, inner), 0, 0);
        const Vector3 b(std::max(outer, inner), 0, 0);
        Slab(side < 0 ? "DoorPanelL" : "DoorPanelR", t, trim, Vector3(a.x, floor, back),
             Vector3(b.x, wb, front));
        Slab(side < 0 ? "DoorTopL" : "DoorTopR", t, headliner, Vector3(a.x, wt, back),
             Vector3(b.x, roof, front));
        Slab(side < 0 ? "SideWallL" : "SideWallR", t, trim, Vector3(a.x, wb, back),
             Vector3(b.x, wt, sideBack));
        // This painted strip closes the side between the window's front edge and the windscreen, z
        // 1.325 to 1.42 in the default cab.
        Slab(side < 0 ? "BPillarL" : "BPillarR", t, paint, Vector3(a.x, wb, sideFront),
             Vector3(b.x, wt, front));
        // The windscreen's pillars, leaning back with the glass.
        Piece(side < 0 ? "APillarL" : "APillarR", t, p.UnitBox(), paint,
              Vector3(side * (halfW - 0.09f), cab.windowY, front - 0.06f),
              Vector3(0.13f, wt - wb + 0.08f, 0.1f), Vector3(-6.0f, side * -8.0f, 0));
        // Armrest along the door.
        Slab(side < 0 ? "ArmrestL" : "ArmrestR", t, plastic,
             Vector3(side < 0 ? -halfW + 0.06f : halfW - 0.16f, wb - 0.22f, back + 0.6f),
             Vector3(side < 0 ? -halfW + 0.16f : halfW - 0.06f, wb - 0.16f, front - 0.5f));
    }
    // Windscreen frame: the bar along the top with the sun visors, the lip under the glass.
    Slab("WindscreenTop", t, headliner, Vector3(-halfW, wt - 0.02f, front - 0.12f),
         Vector3(halfW, roof, front));
    Slab("WindscreenLip", t, plastic, Vector3(-halfW, wb - 0.04f, front - 0.14f),
         Vector3(halfW, wb + 0.02f, front));
    for (const float x : {-0.55f, 0.55f})
        Piece("SunVisor", t, p.UnitBox(), trim, Vector3(x, wt - 0.08f, front - 0.2f),
              Vector3(0.7f, 0.02f, 0.24f), Vector3(-18.0f, 0, 0));

    // Dashboard: the long top under the windscreen, the driver's binnacle, the centre stack.
    const engine::Vector3 eye = cab.DriverEye();
    // The dashboard's heights hang from the windows' lower edge, as the driver's eye does, so the
    // eye stays 0.35 m above `dashTop` whatever the layout.
    const float dashTop = wb - 0.03f;
    Piece("Dashboard", t, p.UnitBox(), plastic, Vector3(0, dashTop - 0.24f, front - 0.24f),
          Vector3(cab.width - 0.12f, 0.4f, 0.44f), Vector3(-4.0f, 0, 0));
    Piece("DashboardLower", t, p.UnitBox(), trim, Vector3(0, dashTop - 0.62f, front - 0.3f),
          Vector3(cab.width - 0.14f, 0.4f, 0.5f));
    // A frame of its own lets the hood, the face and the gauges share one tilt and be placed in
    // plain x, y and z of the panel.
    GameObject* binnacle = GameObject::Create("Binnacle", t);
    // The gauges sit on the dashboard, seen over the wheel's rim.
    binnacle->transform()->SetLocalPosition(Vector3(eye.x, dashTop - 0.01f, front - 0.44f));
    binnacle->transform()->SetLocalEulerAngles(Vector3(-15.0f, 0, 0));
    Transform* bin = binnacle->transform();
    Piece("BinnacleHood", bin, p.UnitBox(), plastic, Vector3(0, 0.125f, 0.07f),
          Vector3(0.74f, 0.025f, 0.09f));
    Piece("BinnacleFace", bin, p.UnitBox(), plastic, Vector3(0, 0.0f, 0.08f), Vector3(0.72f, 0.24f, 0.06f));
    // Depth is stacked towards the driver, who looks along +z: the face ends at z 0.05, the dial
    // is centred at 0.04 and the needle at 0.032. A needle with a larger z than its dial would be
    // hidden by it.
    for (const float x : {-0.17f, 0.17f}) {
        // Speedometer and rev counter: a lit dial with its needle, facing the driver.
        Piece("GaugeDial", bin, p.UnitCylinder(24), dial, Vector3(x, 0.0f, 0.04f),
              Vector3(0.18f, 0.01f, 0.18f), Vector3(-90.0f, 0, 0));
        Piece("GaugeNeedle", bin, p.UnitBox(), needle, Vector3(x - 0.02f, 0.01f, 0.032f),
              Vector3(0.07f, 0.008f, 0.004f), Vector3(0, 0, 35.0f));
    }
    Piece("CentreStack", t, p.UnitBox(), plastic, Vector3(0.02f, dashTop - 0.35f, front - 0.5f),
          Vector3(0.38f, 0.55f, 0.3f), Vector3(-12.0f, 0, 0));
    // Before the shared tilt, the stack's near side is at front - 0.65, so the screen and the
    // switches at front - 0.66 stand just proud of it.
    Piece("StereoScreen", t, p.UnitBox(), screen, Vector3(0.02f, dashTop - 0.18f, front - 0.66f),
          Vector3(0.24f, 0.09f, 0.01f), Vector3(-12.0f, 0, 0));
    for (int i = 0; i < 4; ++i)
        Piece("StackSwitch", t, p.UnitBox(), chrome,
              Vector3(-0.1f + 0.067f * static_cast<float>(i), dashTop - 0.33f, front - 0.66f),
              Vector3(0.035f, 0.02f, 0.012f), Vector3(-12.0f, 0, 0));

    // Steering wheel on its column, leaning towards the driver.
    GameObject* wheel = GameObject::Create("SteeringWheel", t);
    // Placed relative to the driver's eye rather than the dashboard, so a change to DriverEye
    // moves the wheel and the seats with it.
    wheel->transform()->SetLocalPosition(Vector3(eye.x, eye.y - 0.38f, eye.z + 0.44f));
    // The column runs forwards and down into the dashboard, the rim square to it.
    wheel->transform()->SetLocalEulerAngles(Vector3(50.0f, 0, 0));
    // In the wheel's own frame z runs along the column and the rim lies in the XY plane, as
    // WheelRim builds it.
    Transform* w = wheel->transform();
    Piece("Rim", w, RimMesh(), wheelMat, Vector3::zero(), Vector3::one());
    Piece("Hub", w, p.UnitCylinder(24), wheelMat, Vector3(0, 0, 0.02f), Vector3(0.11f, 0.06f, 0.11f),
          Vector3(90.0f, 0, 0));
    for (const float angle : {0.0f, 120.0f, 240.0f})
        Piece("Spoke", w, p.UnitBox(), wheelMat,
              Vector3(std::sin(angle * 3.14159265f / 180.0f) * 0.11f,
                      -std::cos(angle * 3.14159265f / 180.0f) * 0.11f, 0.015f),
              Vector3(0.035f, 0.2f, 0.02f), Vector3(0, 0, -angle));
    Piece("Column", w, p.UnitCylinder(16), plastic, Vector3(0, 0, 0.22f), Vector3(0.07f, 0.4f, 0.07f),
          Vector3(90.0f, 0, 0));

    // Seats: cushion, backrest and headrest; the driver's on the left.
    for (const float x : {eye.x, -eye.x}) {
        const float seatZ = eye.z - 0.05f;
        // Seat heights start from the floor, while the wheel and the dashboard follow the windows.
        // A layout that raises the windows alone therefore lifts the wheel away from the cushions.
        const float seatY = floor + 0.48f;
        Piece("SeatBase", t, p.UnitBox(), plastic, Vector3(x, floor + 0.22f, seatZ),
              Vector3(0.4f, 0.4f, 0.4f));
        Piece("SeatCushion", t, p.UnitBox(), seatMat, Vector3(x, seatY, seatZ + 0.05f),
              Vector3(0.56f, 0.14f, 0.52f));
        Piece("SeatBack", t, p.UnitBox(), seatMat, Vector3(x, seatY + 0.42f, seatZ - 0.27f),
              Vector3(0.56f, 0.78f, 0.14f), Vector3(-10.0f, 0, 0));
        Piece("Headrest", t, p.UnitBox(), seatMat, Vector3(x, seatY + 0.92f, seatZ - 0.37f),
              Vector3(0.3f, 0.2f, 0.12f), Vector3(-10.0f, 0, 0));
    }
    // Gear lever between the seats.
    Piece("GearLever", t, p.UnitCylinder(16), chrome, Vector3(-0.18f, floor + 0.42f, eye.z + 0.3f),
          Vector3(0.025f, 0.7f, 0.025f), Vector3(-12.0f, 0, 0));
    Piece("GearKnob", t, p.UnitSphere(12, 8), wheelMat, Vector3(-0.18f, floor + 0.78f, eye.z + 0.38f),
          Vector3(0.08f, 0.08f, 0.08f));
    // The shell, the seats, the switches and the wheel's spokes never move apart: one draw per
    // material. (The binnacle keeps its pieces: its needles are hidden for the dashboard's own.)
    engine::ModelPieces::MergeStill(t);
    // A second merge, rooted at the wheel itself. A piece added after these two calls would take
    // no part in them.
    engine::ModelPieces::MergeStill(w);
    return root;
}

}  // namespace game
