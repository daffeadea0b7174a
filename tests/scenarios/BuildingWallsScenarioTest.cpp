// The buildings of USA-WEST are solid, as the player meets them: every wall the map draws has a
// collider behind it, a truck driven at a building stops against its wall, the chase camera of a
// truck backed up to a wall stays on the truck's side of it, and no wall stands where a lent rig is
// parked in a loading bay, comes round to back under its trailer, or backs out with it.

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "JobLoopFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/control/CamSmoothFollow.h"
#include "game/control/CameraManager.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/VelkorObjectGame.h"

namespace {

using engine::Vector3;

bool IsBuilding(const std::string& key) {
    if (key.starts_with("Manzanas/")) return true;
    const game::MapPartShape* shape = game::MapPartCatalog::Find(key);
    return shape && (shape->category == game::MapPartCategory::Building ||
                     shape->category == game::MapPartCategory::Logistics ||
                     shape->category == game::MapPartCategory::City);
}

// The part's own drawn mesh at full detail (its walls, roofs and small pieces), not its ground.
std::vector<const engine::MeshFilter*> DrawnMeshes(const engine::GameObject& part) {
    std::vector<const engine::MeshFilter*> out;
    for (const engine::MeshFilter* filter : part.GetComponentsInChildren<engine::MeshFilter>(true)) {
        const std::string& name = filter->gameObject()->name();
        if ((name == "base_LOD0" || name == "ciudad_LOD0") && filter->sharedMesh()) out.push_back(filter);
    }
    return out;
}

// A wall as the map draws it: an upright face at least as wide and as high as a truck's front.
struct WallFace {
    Vector3 corners[3];  // m, world
    Vector3 normal;      // outwards
};

std::vector<WallFace> Walls(const engine::GameObject& part) {
    std::vector<WallFace> walls;
    for (const engine::MeshFilter* filter : DrawnMeshes(part)) {
        const engine::Mesh& mesh = *filter->sharedMesh();
        const engine::Transform* t = filter->transform();
        const std::vector<int> triangles = mesh.triangles();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            WallFace face;
            for (int k = 0; k < 3; ++k)
                face.corners[k] = t->TransformPoint(mesh.vertices()[std::size_t(triangles[i + std::size_t(k)])]);
            face.normal = t->TransformDirection(mesh.normals()[std::size_t(triangles[i])]).normalized();
            if (std::abs(face.normal.y) > 0.05f) continue;
            float low = 1e9f, high = -1e9f;
            Vector3 across = face.corners[0];
            float wide = 0;
            for (const Vector3& c : face.corners) {
                low = std::min(low, c.y), high = std::max(high, c.y);
                wide = std::max(wide, std::hypot(c.x - across.x, c.z - across.z));
            }
            if (high - low >= 2.5f && wide >= 2.5f) walls.push_back(face);
        }
    }
    return walls;
}

bool InsideSolid(const std::vector<const engine::BoxCollider*>& solids, const Vector3& p) {
    for (const engine::BoxCollider* box : solids) {
        const Vector3 local = box->transform()->InverseTransformPoint(p) - box->center();
        const Vector3 half = box->size() * 0.5f + Vector3(0.02f, 0.02f, 0.02f);
        if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z)
            return true;
    }
    return false;
}

// Where a line from `from` along `direction` first meets the part's drawn mesh, m; none when it
// meets nothing.
std::optional<float> FirstDrawnHit(const engine::GameObject& part, const Vector3& from, const Vector3& direction) {
    std::optional<float> nearest;
    for (const engine::MeshFilter* filter : DrawnMeshes(part)) {
        const engine::Mesh& mesh = *filter->sharedMesh();
        const engine::Transform* t = filter->transform();
        const std::vector<int> triangles = mesh.triangles();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3 a = t->TransformPoint(mesh.vertices()[std::size_t(triangles[i])]);
            const Vector3 b = t->TransformPoint(mesh.vertices()[std::size_t(triangles[i + 1])]);
            const Vector3 c = t->TransformPoint(mesh.vertices()[std::size_t(triangles[i + 2])]);
            const Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(direction, e2);
            const float det = Vector3::Dot(e1, p);
            if (std::abs(det) < 1e-8f) continue;
            const Vector3 s = from - a;
            const float u = Vector3::Dot(s, p) / det;
            const Vector3 q = Vector3::Cross(s, e1);
            const float v = Vector3::Dot(direction, q) / det;
            const float d = Vector3::Dot(e2, q) / det;
            if (u < 0 || v < 0 || u + v > 1 || d <= 0) continue;
            if (!nearest || d < *nearest) nearest = d;
        }
    }
    return nearest;
}

}  // namespace

class BuildingWalls : public JobLoop {
  protected:
    // The first built part of the template `key`.
    static engine::GameObject* Part(const std::string& key) {
        for (game::VelkorObjectGame* part : engine::FindObjectsOfType<game::VelkorObjectGame>(true))
            if (part->id == key) return part->gameObject();
        return nullptr;
    }

    // The player's own tractor at home, its engine running, driven through its input.
    void StartAtHome() {
        ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
        ASSERT_TRUE(StartLevel());
        input = std::make_shared<game::ScriptedTruckInput>();
        input->held.inputMode = game::ControllerMode::External;
        input->held.throttleType = game::InputType::Analog;
        input->held.brakeType = game::InputType::Analog;
        input->held.gearboxMode = game::GearboxMode::Auto;
        Truck()->SetInputSource(input);
        ASSERT_TRUE(StartEngine());
        home = Part("casa_jugador");
        ASSERT_TRUE(home);
    }

    // Stands the truck in the home's yard at `local` (m, in the home's frame), facing `yaw` degrees
    // from the home's +z, and lets it settle.
    void StandInTheYard(const Vector3& local, float yaw) {
        const engine::Transform* t = home->transform();
        Truck()->Teleport(t->TransformPoint(local) + Vector3(0, 0.6f, 0),
                          Vector3(0, t->eulerAngles().y + yaw, 0));
        Seconds(1.0f);  // the teleport lands after a physics step
        ASSERT_TRUE(StopRig());
    }

    engine::GameObject* home = nullptr;
};

TEST_F(BuildingWalls, EveryBuildingTheMapBuildsHasACollisionBoxBehindEachOfItsWalls) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel());
    std::map<std::string, int> checked;  // walls checked per template
    for (game::VelkorObjectGame* part : engine::FindObjectsOfType<game::VelkorObjectGame>(true)) {
        if (!IsBuilding(part->id)) continue;
        std::vector<const engine::BoxCollider*> solids;
        for (const engine::BoxCollider* box : part->GetComponentsInChildren<engine::BoxCollider>(true))
            if (!box->isTrigger()) solids.push_back(box);
        int uncovered = 0;
        for (const WallFace& wall : Walls(*part->gameObject())) {
            const Vector3 centre = (wall.corners[0] + wall.corners[1] + wall.corners[2]) / 3.0f;
            for (const Vector3& corner : wall.corners) {
                // A point of the face, just inside it: in a solid box, unless the face is one hidden
                // inside another solid (a door's back against its wall).
                const Vector3 p = corner * 0.8f + centre * 0.2f;
                if (!InsideSolid(solids, p - wall.normal * 0.15f) && !InsideSolid(solids, p + wall.normal * 0.2f))
                    ++uncovered;
            }
            ++checked[part->id];
        }
        EXPECT_EQ(uncovered, 0) << part->id << " at " << part->transform()->position().x << " "
                                << part->transform()->position().z << ": wall points with nothing solid behind";
    }
    // Every kind of building of the catalogue stands on this map, with walls to check.
    for (const game::MapPartShape& shape : game::MapPartCatalog::All())
        if (IsBuilding(shape.key) && !shape.key.starts_with("Manzanas/"))
            EXPECT_GT(checked[shape.key], 0) << shape.key;
    EXPECT_TRUE(std::any_of(checked.begin(), checked.end(),
                            [](const auto& c) { return c.first.starts_with("Manzanas/") && c.second > 0; }))
        << "the city blocks' houses";
}

TEST_F(BuildingWalls, NoWallStandsInTheWayOfALentRigInAnyLoadingBay) {
    ChooseRig("USA-WEST", kTractor, "", /*owned=*/true);
    ASSERT_TRUE(StartLevel());
    std::vector<const engine::BoxCollider*> walls;
    for (const engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>(true))
        if (!box->isTrigger() && box->gameObject()->name() == "edificio") walls.push_back(box);
    ASSERT_FALSE(walls.empty());
    std::vector<const engine::Transform*> places;
    const std::function<void(const engine::Transform*)> collect = [&](const engine::Transform* t) {
        if (t->gameObject()->name() == "lugar_carga") places.push_back(t);
        for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i));
    };
    for (game::VelkorObjectGame* part : engine::FindObjectsOfType<game::VelkorObjectGame>(true)) collect(part->transform());
    int bays = 0;
    for (const engine::Transform* bay : places) {
        ++bays;
        // The rig faces away from the place's own forward; the truck is parked 5 m to the place's
        // right of its trailer, whose kingpin stands on the place.
        const Vector3 head = bay->position(), facing = -bay->forward(), right = bay->right();
        std::vector<const engine::BoxCollider*> near;
        for (const engine::BoxCollider* box : walls)
            if (Vector3::Distance(box->transform()->position(), head) < 90.0f) near.push_back(box);
        // From the truck's nose ahead of the kingpin when it comes round to back under, to the
        // trailer's tail when the coupled rig has backed 16 m out; from beside the trailer's far
        // side to beside the truck's.
        int blocked = 0;
        for (float along = -32.0f; along <= 14.5f; along += 0.5f)
            for (float across = -1.5f; across <= 6.5f; across += 0.5f)
                for (float up : {0.5f, 1.5f, 3.0f})
                    if (InsideSolid(near, head + facing * along + right * across + Vector3(0, up, 0))) ++blocked;
        EXPECT_EQ(blocked, 0) << "the bay at " << head.x << " " << head.z << ": points of the rig's way in a wall";
    }
    EXPECT_GE(bays, 8) << "the map's loading bays";
}

TEST_F(BuildingWalls, ATruckDrivenAtTheGarageStopsAgainstItsWall) {
    StartAtHome();
    // In the yard, in line with the garage's door, facing it.
    const Vector3 spot(10, 0, -6);
    StandInTheYard(spot, 0);
    const Vector3 ahead = home->transform()->forward();
    const Vector3 start = Truck()->transform()->position();
    const std::optional<float> wall = FirstDrawnHit(*home, start + Vector3(0, 1.2f, 0), ahead);
    ASSERT_TRUE(wall) << "the garage stands ahead";
    ASSERT_GT(*wall, 12.0f);
    // Drive selected and the throttle held, as a player who does not brake.
    input->Press(Request::GearUp);
    Frames(2);
    input->held.throttleInput = 0.7f;
    input->held.brakeInput = 0;
    float furthest = 0;
    for (int i = 0; i < int(8.0f / kDt); ++i) {
        engine::PlayerLoop::RunFrame(kDt);
        furthest = std::max(furthest, Vector3::Dot(Truck()->transform()->position() - start, ahead));
    }
    input->held.throttleInput = 0;
    // The truck's origin is its front axle, a metre and more behind its bumper.
    EXPECT_LT(furthest, *wall - 0.8f) << "the front stopped at the wall, " << *wall << " m ahead";
    EXPECT_GT(furthest, *wall - 4.0f) << "it reached the wall";
    EXPECT_LT(Speed(), 3.0f) << "and stands against it";
}

TEST_F(BuildingWalls, TheChaseCameraOfATruckBackedUpToAWallStaysOnTheTrucksSide) {
    StartAtHome();
    game::CameraManager::Instance()->SetCam(game::CameraManager::kOutside);
    game::CamSmoothFollow* chase = game::CamSmoothFollow::Existing();
    ASSERT_TRUE(chase && chase->isActiveAndEnabled());
    // Facing out of the yard with its back a few metres from the garage: the camera trails further
    // back than the wall.
    StandInTheYard(Vector3(10, 0, 6), 180);
    const Vector3 back = -Truck()->transform()->forward();
    const Vector3 front = Truck()->transform()->position();
    const std::optional<float> wall = FirstDrawnHit(*home, front + Vector3(0, 3.0f, 0), back);
    ASSERT_TRUE(wall);
    ASSERT_LT(*wall, chase->distance) << "the camera's place is beyond the wall";
    chase->Snap();
    for (int i = 0; i < int(3.0f / kDt); ++i) {
        engine::PlayerLoop::RunFrame(kDt);
        const Vector3 camera = chase->transform()->position();
        ASSERT_LT(Vector3::Dot(camera - front, back), *wall - 0.2f) << "frame " << i << ": behind the wall";
    }
    EXPECT_GT(Vector3::Dot(chase->transform()->position() - front, back), *wall - 2.5f)
        << "as far back as the wall lets it";
}
