#include "game/world/MapPartTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMesh.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/truck/TruckLayers.h"
#include "game/world/AStarNode.h"
#include "game/world/CartelRutaLightController.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/FlowerBedBuilder.h"
#include "game/world/GroundHeights.h"
#include "game/world/GroundMaterials.h"
#include "game/world/LaneTemplates.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartFixtures.h"
#include "game/world/MapPartPieces.h"
#include "game/world/NightApparitionsBuilder.h"
#include "game/world/ParkedRigBuilder.h"
#include "game/world/PartMeshBuilder.h"
#include "game/world/RoadNodePlan.h"
#include "game/world/SharedPartMeshes.h"
#include "game/world/SignText.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WorldPalette.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using S = WorldSurface;
using P = WorldPalette;

namespace {

constexpr float kHalfCell = MapPartCatalog::kCell / 2;

float Hash01(std::string_view key, int salt) {
    uint32_t h = 2166136261u ^ uint32_t(salt) * 16777619u;
    for (char c : key) h = (h ^ uint8_t(c)) * 16777619u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFF) / 65535.0f;
}

Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k);
}

// The skeleton every part shares.
struct Part {
    GameObject* root;
    MapPartCategory category = MapPartCategory::Prop;
    Transform* container;
    Transform* models;
    Transform* lod0;
    Transform* gps;
    Transform* waypoints;
    Transform* zones = nullptr;  // "zonas_interactivas": service-zone placeholders
    Transform* ads = nullptr;    // ad placeholders
    PartMeshBuilder mesh;
    // The paintable ground and verge, each its own renderer per level of detail, and the flower
    // beds, shown near by and left out when the grass setting is off.
    PartMeshBuilder terreno, banquina, flores;
    PartMeshBuilder halos;           // the lamp heads that glow at night
    std::vector<Vector3> lampHeads;  // m, local, under each lamp
};

template <class Component>
Part Begin(const MapPartShape& shape) {
    Part part;
    part.category = shape.category;
    part.root = GameObject::Create(shape.key);
    auto* component = part.root->AddComponent<Component>();
    component->id = shape.key;
    component->maxDimension = int(std::ceil(std::max(shape.sizeX, shape.sizeZ)));
    part.container = GameObject::Create("contenedor", part.root->transform())->transform();
    part.models = GameObject::Create("models", part.container)->transform();
    // A city's own streets and pavements are one model beside its blocks.
    if (shape.category == MapPartCategory::City)
        part.models = GameObject::Create("modelo", part.models)->transform();
    part.lod0 = GameObject::Create("LOD0", part.models)->transform();
    part.gps = GameObject::Create("gps", part.container)->transform();
    part.waypoints = GameObject::Create("waypoints", part.container)->transform();
    // The flat road picture of the navigator's camera: our navigator draws its map from the road
    // nodes, so the picture holds nothing and stays off until the builder lays it out.
    if (shape.category == MapPartCategory::Road || shape.category == MapPartCategory::City ||
        shape.category == MapPartCategory::Building || shape.category == MapPartCategory::Logistics)
        GameObject::Create("mapa", part.container)->SetActive(false);
    return part;
}

// Screen heights (share of the view) at which a part changes level of detail: a 60 m site
// shows its full mesh within about 200 m, its coarse one beyond; small parts (signs, props) go
// at a few hundred metres, ground (roads, terrain) never.
constexpr float kFullDetail = 0.25f;
constexpr float kCoarseSmallPart = 0.012f;

void Lights(Part& part);
GameObject* Child(Transform* parent, const char* name, const Vector3& at, float yaw = 0);

// One paintable sub-part (or the flower beds) of one level of detail: its own renderer named
// "<id>_LOD<level>", marked for the painter. Null when the part has none.
engine::MeshRenderer* SubPart(const PartMeshBuilder& builder, bool coarse, Transform* lod, const char* id,
                              int level, bool paintable, const std::string& partName) {
    const std::string name = std::string(id) + "_LOD" + std::to_string(level);
    GameObject* go = Child(lod, name.c_str(), Vector3::zero());
    const std::string meshName = partName + "_" + name;
    // A paintable mesh is shared too: the map's alignment of its ground texture copies it.
    if (!(coarse ? builder.FinishCoarse(go, meshName.c_str()) : builder.Finish(go, meshName.c_str()))) {
        engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    if (paintable) go->AddComponent<Pintable>();
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!paintable) {
        // Flower beds: small, many and low; their shadow is not worth a second pass.
        renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
    return renderer;
}

void AddIf(std::vector<engine::Renderer*>& list, engine::Renderer* renderer) {
    if (renderer) list.push_back(renderer);
}

GameObject* Finish(Part& part) {
    // Renderer names the street-light set-up looks for: "ruta_LOD0" on roads, "base_LOD0" on
    // the others.
    const std::string name = part.category == MapPartCategory::Road   ? "ruta"
                             : part.category == MapPartCategory::City ? "ciudad"
                                                                      : "base";
    const std::string& partName = part.root->name();
    GameObject* full = Child(part.lod0, (name + "_LOD0").c_str(), Vector3::zero());
    if (!part.mesh.Finish(full, (partName + "_LOD0").c_str())) {
        // Flat ground holds nothing but its paintable ground.
        engine::Object::DestroyImmediate(full);
        full = nullptr;
    }
    Lights(part);
    auto* fullRenderer = full ? full->GetComponent<engine::MeshRenderer>() : nullptr;
    engine::MeshRenderer* terreno0 = SubPart(part.terreno, false, part.lod0, "terreno", 0, true, partName);
    engine::MeshRenderer* banquina0 = SubPart(part.banquina, false, part.lod0, "banquina", 0, true, partName);
    engine::MeshRenderer* flores = SubPart(part.flores, false, part.lod0, "flores", 0, false, partName);
    std::vector<engine::LOD> lods;
    std::vector<engine::Renderer*> near;
    AddIf(near, fullRenderer);
    AddIf(near, terreno0);
    AddIf(near, banquina0);
    if (near.empty()) return part.root;
    engine::Renderer* halo = nullptr;
    if (Transform* haloObject = part.container->Find("luces/halo"))
        if ((halo = haloObject->GetComponent<engine::MeshRenderer>())) near.push_back(halo);
    for (SignText* label : part.root->GetComponentsInChildren<SignText>(true))
        near.push_back(label->GetComponent<engine::MeshRenderer>());
    // Parked rigs and wayside pieces have meshes of their own: drawn with the full detail.
    for (engine::MeshRenderer* r : part.container->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (std::find(near.begin(), near.end(), r) == near.end() && !r->transform()->IsChildOf(part.models))
            near.push_back(r);
    const bool ground = part.category == MapPartCategory::Road || part.category == MapPartCategory::Terrain;
    const bool small = part.category == MapPartCategory::Sign || partName.starts_with("PlacaCartel/") ||
                       (part.category == MapPartCategory::Prop && !partName.starts_with("Manzanas/") &&
                        !partName.starts_with("Muros/"));
    const float last = ground ? 0.0f : (small ? kCoarseSmallPart : 0.002f);
    // Roads keep their markings at every distance: the lines are what shows a road from afar.
    const bool coarseMain = part.category != MapPartCategory::Road && part.mesh.coarseVertexCount() > 0 &&
                            part.mesh.coarseVertexCount() < part.mesh.vertexCount();
    const bool coarseGround =
        part.terreno.coarseVertexCount() > 0 && part.terreno.coarseVertexCount() < part.terreno.vertexCount();
    std::vector<engine::Renderer*> nearWithFlowers = near;
    AddIf(nearWithFlowers, flores);
    if (coarseMain || coarseGround) {
        Transform* lod1 = GameObject::Create("LOD1", part.models)->transform();
        std::vector<engine::Renderer*> far;
        if (coarseMain) {
            GameObject* coarse = Child(lod1, (name + "_LOD1").c_str(), Vector3::zero());
            part.mesh.FinishCoarse(coarse, (partName + "_LOD1").c_str());
            far.push_back(coarse->GetComponent<engine::MeshRenderer>());
        } else {
            AddIf(far, fullRenderer);
        }
        AddIf(far, SubPart(part.terreno, true, lod1, "terreno", 1, true, partName));
        AddIf(far, SubPart(part.banquina, true, lod1, "banquina", 1, true, partName));
        // The lamps glow from afar as well.
        if (halo) far.push_back(halo);
        lods.emplace_back(kFullDetail, nearWithFlowers);
        lods.emplace_back(last, far);
    } else if (flores) {
        // One level of the part, but the flower beds only near by.
        lods.emplace_back(kFullDetail, nearWithFlowers);
        lods.emplace_back(last, near);
    } else {
        // Nothing to leave out: one level, shown as far as the part's kind is drawn at all.
        lods.emplace_back(last, near);
    }
    auto* group = part.models->gameObject()->AddComponent<engine::LODGroup>();
    group->SetLODs(std::move(lods));
    group->RecalculateBounds();
    // The tree is complete: the part registers its paintable sub-parts.
    if (auto* component = part.root->GetComponent<VelkorObjectGame>()) {
        if (part.terreno.vertexCount() > 0 || part.banquina.vertexCount() > 0)
            component->paintScheme = part.category == MapPartCategory::Terrain
                                         ? PaintSchemeData::Ground()
                                         : PaintSchemeData::GroundAndVerge();
        component->OnCreated();
    }
    return part.root;
}

GameObject* Child(Transform* parent, const char* name, const Vector3& at, float yaw) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(Vector3(0, yaw, 0));
    return go;
}

// A collider box named for its surface, its top `top` above `centre`, tilted by `pitch` degrees
// about its own X on a grade.
void Surface(Part& part, const char* name, const char* physic, const Vector3& centre, float sizeX,
             float sizeZ, float yaw, float top, bool trigger = false, float pitch = 0) {
    GameObject* go = Child(part.lod0, name, Vector3(centre.x, centre.y + top - 0.5f, centre.z), yaw);
    if (pitch != 0) go->transform()->SetLocalEulerAngles(Vector3(pitch, yaw, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(sizeX, 1.0f, sizeZ));
    box->SetSharedMaterial(P::Physic(physic));
    box->SetIsTrigger(trigger);
}

// A building's walls as a static box: the rig stops against it and the chase camera stays out.
void Solid(Part& part, const Vector3& centre, const Vector3& size, float yaw = 0) {
    GameObject* go = Child(part.lod0, "edificio", centre, yaw);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A box drawn with its walls solid.
void SolidBox(Part& part, WorldSurface surface, const Vector3& centre, const Vector3& size, float yaw,
              const Color& color, float metresPerTexture = 4.0f) {
    part.mesh.Box(surface, centre, size, yaw, color, metresPerTexture);
    Solid(part, centre, size, yaw);
}

// Degrees a piece along `d` is tilted about its X to follow the climb (nose up is negative).
float PitchOf(const Vector3& d) {
    return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180.0f / float(std::numbers::pi);
}

// Segment colliders along a path: asphalt (or dirt road) and the shoulders beside it.
void PathColliders(Part& part, const RoadPath& path) {
    const float half = MapPartCatalog::HalfRoadWidth(path.roadClass);
    const bool dirt = path.roadClass == RoadClass::Dirt;
    const std::size_t n = path.points.size();
    const std::size_t segments = path.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 a = path.points[i], b = path.points[(i + 1) % n];
        const Vector3 d = b - a;
        const float length = d.magnitude() + 0.6f;
        const float yaw = std::atan2(d.x, d.z) * 180.0f / float(std::numbers::pi);
        const float pitch = PitchOf(d);
        const Vector3 mid = (a + b) * 0.5f;
        Surface(part, dirt ? "camino_tierra" : "asfalto", dirt ? "CaminoTierra" : "Asfalto", mid, half * 2,
                length, yaw, 0.02f, false, pitch);
        Surface(part, "banquina", "Banquina", mid, half * 2 + 3.0f, length, yaw, 0.01f, false, pitch);
    }
}

// The navigator's road nodes of the piece, linked the ways they may be driven.
void RoadNodes(Part& part, const MapPartShape& shape) {
    const RoadNodePlan plan = RoadNodePlan::Of(shape);
    std::vector<AStarNode*> made;
    for (const RoadNodePlan::Node& planned : plan.nodes) {
        auto* node = Child(part.gps, "AStarNode", planned.position, planned.yawDegrees)->AddComponent<AStarNode>();
        node->isEnd = planned.isEnd;
        // A route may start or end at any two-way node but the ends, which the next piece's merge.
        node->canBeChoosenByCheckpoint = !planned.isEnd && !planned.oneWay;
        node->laneOffset = planned.laneOffset;
        node->onHighway = planned.onHighway;
        made.push_back(node);
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        for (std::size_t next : plan.links[i]) made[i]->connections.emplace_back(made[next]);
}

// Splits a path into the runs that lie farther than `clear` from the piece's centre (markings
// stop short of junctions).
std::vector<std::vector<Vector3>> Runs(const RoadPath& path, float clear) {
    std::vector<std::vector<Vector3>> runs(1);
    std::vector<Vector3> points = path.points;
    if (path.closed) points.push_back(points.front());
    // Finer points so that the clear zone ends close to where it should.
    std::vector<Vector3> fine;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        for (int k = 0; k < 4; ++k)
            fine.push_back(Vector3::LerpUnclamped(points[i], points[i + 1], float(k) / 4));
    fine.push_back(points.back());
    for (const Vector3& p : fine) {
        if (clear > 0 && p.magnitude() < clear) {
            if (!runs.back().empty()) runs.emplace_back();
        } else {
            runs.back().push_back(p);
        }
    }
    std::erase_if(runs, [](const std::vector<Vector3>& r) { return r.size() < 2; });
    return runs;
}

void LampPost(Part& part, const Vector3& at, float yaw) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    part.mesh.Prism(S::Base, at, 0.12f, 8.0f, 6, P::DarkSteel(), 0.09f);
    part.mesh.Box(S::Base, at + turn * Vector3(0.9f, 7.9f, 0), Vector3(1.9f, 0.12f, 0.12f), yaw,
                  P::DarkSteel());
    // The lens, seen by day; at night the halo over it glows.
    part.mesh.Box(S::Paint, at + turn * Vector3(1.7f, 7.8f, 0), Vector3(0.58f, 0.1f, 0.28f), yaw,
                  Color(0.96f, 0.93f, 0.78f));
    part.halos.Box(S::Glow, at + turn * Vector3(1.7f, 7.78f, 0), Vector3(0.64f, 0.15f, 0.34f), yaw,
                   P::White());
    part.lampHeads.push_back(at + turn * Vector3(1.7f, 7.7f, 0));
}

std::shared_ptr<engine::Material> LightPoolMaterial() {
    static const std::shared_ptr<engine::Material> m =
        engine::Material::Create("Particles/Additive", "LampPool");
    return m;
}

// Fans of warm light on the ground under the lamp heads, fading to nothing at their rims.
std::shared_ptr<engine::Mesh> LightPools(const std::vector<Vector3>& heads, const std::string& name) {
    constexpr int kSides = 18;
    constexpr float kRadius = 8.5f;        // m
    constexpr float kAboveGround = 0.07f;  // m, over the markings
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    for (const Vector3& head : heads) {
        const Vector3 centre(head.x, head.y - 7.7f + kAboveGround, head.z);
        const int base = int(vertices.size());
        vertices.push_back(centre);
        colors.emplace_back(1.0f, 0.8f, 0.5f, 0.5f);
        for (int i = 0; i < kSides; ++i) {
            const float a = float(i) / kSides * 2.0f * float(std::numbers::pi);
            vertices.push_back(centre + Vector3(std::cos(a) * kRadius, 0, std::sin(a) * kRadius));
            colors.emplace_back(1.0f, 0.8f, 0.5f, 0.0f);
        }
        for (int i = 0; i < kSides; ++i)
            triangles.insert(triangles.end(), {base, base + 1 + (i + 1) % kSides, base + 1 + i});
    }
    uv.assign(vertices.size(), engine::Vector2(0.5f, 0.5f));
    auto mesh = engine::Mesh::Create(name + "_pools");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// A lit part's street light: one spot light over its lamps (the street-light controller switches
// the part's first light and its halos), and the lamp heads as one halo mesh it can show and hide.
void Lights(Part& part) {
    if (part.lampHeads.empty()) return;
    Transform* lights = part.container->Find("luces");
    if (!lights) lights = Child(part.container, "luces", Vector3::zero())->transform();
    Vector3 centre = Vector3::zero();
    for (const Vector3& head : part.lampHeads) centre += head;
    centre = centre * (1.0f / float(part.lampHeads.size()));
    float reach = 0;
    for (const Vector3& head : part.lampHeads) reach = std::max(reach, (head - centre).magnitude());
    GameObject* lamp = Child(lights, "luz", Vector3(centre.x, 7.5f, centre.z));
    lamp->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));  // shining down
    auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
    light->SetColor(Color(1.0f, 0.78f, 0.5f));
    light->SetIntensity(1.6f);
    light->SetRange(std::max(18.0f, reach + 14.0f));
    light->SetSpotAngle(std::clamp(2.0f * std::atan2(reach + 10.0f, 7.5f) * 180.0f / float(std::numbers::pi),
                                   100.0f, 170.0f));
    GameObject* halo = Child(lights, "halo", Vector3::zero());
    halo->AddComponent<RoadLightHotMark>();
    part.halos.Finish(halo, (part.root->name() + "_halo").c_str());
    // Under each lamp a soft warm pool on the ground, shown with the halos: the lit look where the
    // graphics settings allow no real-time street light.
    GameObject* pools = Child(halo->transform(), "charcos", Vector3::zero());
    pools->AddComponent<engine::MeshFilter>()->SetSharedMesh(LightPools(part.lampHeads, part.root->name()));
    auto* poolRenderer = pools->AddComponent<engine::MeshRenderer>();
    poolRenderer->SetSharedMaterial(LightPoolMaterial());
    poolRenderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    poolRenderer->SetReceiveShadows(false);
}

// Asphalt, shoulders, markings, worn edges and, on lit pieces, lamp posts along every path.
void PaveRoads(Part& part, const MapPartShape& shape, float junctionClear) {
    for (const RoadPath& path : shape.roads) {
        const float half = MapPartCatalog::HalfRoadWidth(path.roadClass);
        const float lift = path.closed ? 0.024f : 0.02f;
        if (path.roadClass == RoadClass::Dirt) {
            part.mesh.Strip(S::Dirt, path.points, half * 2 + 1.5f, 0.012f, Shade(P::Verge(), 0.9f), 6,
                            path.closed);
            part.mesh.Strip(S::Dirt, path.points, half * 2, 0.02f, Color(0.95f, 0.88f, 0.78f), 6,
                            path.closed);
            PathColliders(part, path);
            continue;
        }
        // The verge: gravel, or the ground beside it where the map paints it so.
        part.banquina.Strip(S::Verge, path.points, half * 2 + 3.0f, 0.012f, P::White(), 6, path.closed);
        if (path.roadClass == RoadClass::Highway) {
            // Two carriageways either side of a grass median with a guard rail down its middle.
            for (float side : {-1.0f, 1.0f}) {
                part.mesh.Strip(S::Asphalt, path.points, 8.0f, lift, P::AsphaltNew(), 10, path.closed,
                                side * 5.6f);
                part.mesh.Strip(S::Asphalt, path.points, 0.9f, lift + 0.003f, Shade(P::AsphaltWorn(), 0.8f),
                                10, path.closed, side * 9.0f);
            }
            part.terreno.Strip(S::Grass, path.points, 3.2f, lift + 0.004f, P::White(), 8, path.closed);
            for (const auto& run : Runs(path, junctionClear)) {
                for (float side : {-1.0f, 1.0f}) {
                    part.mesh.Strip(S::Paint, run, 0.15f, 0.035f, P::LineWhite(), 4, false, side * 9.0f);
                    part.mesh.Strip(S::Paint, run, 0.15f, 0.035f, P::LineYellow(), 4, false, side * 2.0f);
                    part.mesh.Dashes(run, 0.15f, side * 5.6f, 3.0f, 9.0f, P::LineWhite());
                }
                for (std::size_t i = 0; i + 1 < run.size(); ++i) {
                    const Vector3 d = run[i + 1] - run[i];
                    const float yaw = std::atan2(d.x, d.z) * 180.0f / float(std::numbers::pi);
                    part.mesh.Box(S::Base, (run[i] + run[i + 1]) * 0.5f + Vector3(0, 0.6f, 0),
                                  Vector3(0.1f, 0.3f, d.magnitude() + 0.05f), yaw, P::Steel(), 4.0f, PitchOf(d));
                }
            }
        } else {
            part.mesh.Strip(S::Asphalt, path.points, half * 2, lift, P::AsphaltNew(), 10, path.closed);
            for (float side : {-1.0f, 1.0f})
                part.mesh.Strip(S::Asphalt, path.points, 0.6f, lift + 0.003f, Shade(P::AsphaltWorn(), 0.78f),
                                10, path.closed, side * (half - 0.3f));
            for (const auto& run : Runs(path, junctionClear)) {
                for (float side : {-1.0f, 1.0f})
                    part.mesh.Strip(S::Paint, run, 0.12f, 0.035f, P::LineWhite(), 4, false,
                                    side * (half - 0.25f));
                if (!path.closed) part.mesh.Dashes(run, 0.12f, 0, 3.0f, 6.0f, P::LineWhite());
            }
        }
        PathColliders(part, path);
    }
    if (shape.lit) {
        for (const RoadPath& path : shape.roads) {
            const float half = MapPartCatalog::HalfRoadWidth(path.roadClass);
            const Vector3 a = path.points.front(), b = path.points.back();
            if (path.closed) continue;
            if (!path.centres.empty()) {
                // A bend's lamp stands at its middle point on the outside, clear of the turn.
                const std::size_t m = path.points.size() / 2;
                const std::optional<Vector3> centre = path.CentreOf(m > 0 ? m - 1 : 0);
                Vector3 out = centre ? path.points[m] - *centre : Vector3(1, 0, 0);
                out.y = 0;
                out = out.normalized();
                const float yaw = std::atan2(-out.x, -out.z) * 180.0f / float(std::numbers::pi) + 90.0f;
                LampPost(part, path.points[m] + out * (half + 2.0f), yaw);
                continue;
            }
            Vector3 dir = (b - a).normalized();
            const Vector3 right(dir.z, 0, -dir.x);
            const float yaw = std::atan2(-right.x, -right.z) * 180.0f / float(std::numbers::pi) + 90.0f;
            const Vector3 mid = (a + b) * 0.5f;
            LampPost(part, mid + right * (half + 2.0f), yaw);
        }
    }
}

// The ground of a cell; `drawn` false leaves only its surface, over the map's terrain tile. On a
// grade the ground climbs with the road, `rise` m from the south edge to the north edge.
void Verge(Part& part, float sizeX, float sizeZ, bool drawn = true, float rise = 0) {
    const float slope = rise / sizeZ;
    if (drawn)
        part.terreno.Grid(
            S::Grass, sizeX, sizeZ, 2, [=](float, float z) { return rise / 2 + slope * z; }, P::White(),
            GroundMaterials::kMetresPerTexture);
    Surface(part, "tierra", "Tierra", Vector3(0, rise / 2, 0), sizeX, std::sqrt(sizeZ * sizeZ + rise * rise), 0,
            -0.005f, false, PitchOf(Vector3(0, rise, sizeZ)));
}

// How far a piece climbs from its south edge to its north edge, m (a grade's only path).
float RiseOf(const MapPartShape& shape) {
    if (shape.roads.size() != 1 || shape.roads.front().points.empty()) return 0;
    const RoadPath& path = shape.roads.front();
    return path.points.back().y - path.points.front().y;
}

// Flower beds of the pieces that have them: the roundabout's island, the corners of the lit
// junctions near towns and the sides of the toll plaza.
void RoadFlowers(Part& part, const MapPartShape& shape) {
    const uint32_t seed = uint32_t(Hash01(shape.key, 700) * 1000);
    if (shape.key == "ruta_rotonda") {
        FlowerBedBuilder::Ring(part.flores, Vector3(0, 0.35f, 0), 7.0f, 10.4f, seed);
    } else if (shape.key == "ruta_cruce" || shape.key == "ruta_t") {
        // The corners clear of the roads (the T's east arm has none on its side).
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                FlowerBedBuilder::Bed(part.flores, Vector3(x * 12.5f, 0, z * 12.5f), 5.0f, 2.2f,
                                      x * z * 45.0f, seed + uint32_t((x + 2) * 3 + z + 2));
    } else if (shape.key == "autopista_peaje") {
        for (float x : {-1.0f, 1.0f})
            FlowerBedBuilder::Bed(part.flores, Vector3(x * 17.5f, 0, 0), 1.6f, 16, 0, seed);
    }
}

// Where roadside ad boards may stand along a straight piece: one each side, facing the traffic
// that drives on that side.
void AdSpawnPoints(Part& part, float fromCentre, std::vector<CartelGameType> kinds) {
    Transform* spots = Child(part.container, "ad_spawn", Vector3::zero())->transform();
    const int layer = TruckLayers::Layer(AdSP::kLayer);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* go =
            Child(spots, "ad_sp", Vector3(side * fromCentre, 0, side * 6.0f), side > 0 ? 180 : 0);
        go->SetLayer(layer);
        go->AddComponent<AdSP>()->cartelGameTypes = kinds;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(1, 1, 1));
        box->SetCenter(Vector3(0, 0.5f, 0));
        box->SetIsTrigger(true);
    }
}

// The interchange's bridge: the two-lane road's climb on walls of concrete filled with earth,
// the deck over the highway between its abutments, and parapets along the raised road.
void InterchangeBridge(Part& part, const MapPartShape& shape) {
    const RoadPath& cross = shape.roads[2];
    const float half = MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane) + 1.5f;
    const float span = MapPartCatalog::kInterchangeSpan, deck = MapPartCatalog::kInterchangeDeck;
    for (std::size_t i = 0; i + 1 < cross.points.size(); ++i) {
        const Vector3 a = cross.points[i], b = cross.points[i + 1];
        const Vector3 d = b - a, mid = (a + b) * 0.5f;
        if (std::max(a.y, b.y) < 0.05f || std::fabs(mid.x) < span) continue;
        const float yaw = std::atan2(d.x, d.z) * 180.0f / float(std::numbers::pi);
        // Reaching a metre into the ground at both ends of the tilted run.
        part.mesh.Box(S::Base, mid + Vector3(0, -mid.y / 2 - 0.55f, 0), Vector3(half * 2, mid.y + 1.0f, d.magnitude() + 0.05f),
                      yaw, P::Concrete(), 4.0f, PitchOf(d));
        for (float side : {-1.0f, 1.0f})
            part.mesh.Box(S::Base, mid + Vector3(0, 0.45f, side * (half - 0.2f)), Vector3(0.4f, 0.9f, d.magnitude() + 0.05f),
                          yaw, P::Concrete(), 4.0f, PitchOf(d));
    }
    part.mesh.Box(S::Base, Vector3(0, deck - 0.5f, 0), Vector3(2 * span + 0.1f, 0.9f, half * 2), 0, P::Concrete());
    for (float side : {-1.0f, 1.0f}) {
        SolidBox(part, S::Base, Vector3(0, deck + 0.45f, side * (half - 0.2f)), Vector3(2 * span, 0.9f, 0.4f), 0,
                 P::Concrete());
        part.mesh.Box(S::Base, Vector3(side * (span - 1.0f), deck / 2 - 0.5f, 0), Vector3(2.0f, deck, half * 2 + 0.6f), 0,
                      P::Concrete());
    }
}

GameObject* RoadPiece(const MapPartShape& shape) {
    Part part = Begin<RutaGame>(shape);
    RoadFlowers(part, shape);
    if (shape.key == "ruta_recta")
        AdSpawnPoints(part, MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane) + 9.0f,
                      {CartelGameType::cartelA, CartelGameType::cartelB, CartelGameType::cartelC,
                       CartelGameType::cartelD});
    else if (shape.key == "autopista_recta")
        AdSpawnPoints(part, MapPartCatalog::HalfRoadWidth(RoadClass::Highway) + 10.0f,
                      {CartelGameType::cartelE, CartelGameType::cartelF, CartelGameType::cartelG,
                       CartelGameType::cartelH});
    const bool bridge = shape.key.find("puente") != std::string::npos;
    const bool toll = shape.key == "autopista_peaje";
    const bool junction = shape.key == "ruta_t" || shape.key == "ruta_cruce" || shape.key == "ruta_rotonda";
    if (!bridge) Verge(part, shape.sizeX, shape.sizeZ, true, RiseOf(shape));
    PaveRoads(part, shape, junction ? (shape.key == "ruta_rotonda" ? 21.0f : 5.0f) : 0.0f);
    if (shape.key == "camino_tierra_curva") {
        // A wayside cross inside the bend; the figure drifts across the fields beyond it.
        const float h = shape.sizeX / 2;
        NightApparitionsBuilder::Build(part.container, Vector3(0.29f * h + 5, 0, -0.29f * h - 5),
                                       Vector3(-h + 5, 0, h - 10));
    }
    if (shape.key == "ruta_rotonda") {
        part.mesh.Prism(S::Base, Vector3(0, 0, 0), 11.6f, 0.25f, 24, P::Concrete());
        part.terreno.Prism(S::Grass, Vector3(0, 0.25f, 0), 11.2f, 0.1f, 24, P::White());
        part.mesh.Prism(S::Base, Vector3(0, 0.3f, 0), 0.35f, 4.0f, 8, P::Concrete());
        part.mesh.Prism(S::Foliage, Vector3(4, 0.3f, 3), 1.8f, 2.4f, 8, P::White(), 0.8f);
        part.mesh.Prism(S::Foliage, Vector3(-3, 0.3f, -4), 1.5f, 2.0f, 8, P::White(), 0.6f);
    }
    if (bridge) {
        // A river under the deck, banks of rip-rap, the deck's edges and railings.
        const float half = MapPartCatalog::HalfRoadWidth(shape.roads.front().roadClass) + 1.5f;
        part.mesh.Grid(
            S::Water, shape.sizeX, 34, 2, [](float, float) { return -2.2f; }, P::White(), 20);
        for (float side : {-1.0f, 1.0f}) {
            part.terreno.Box(S::Grass, Vector3(0, -1.1f, side * 23.5f), Vector3(shape.sizeX, 2.2f, 13), 0,
                             P::White(), GroundMaterials::kMetresPerTexture);
            part.mesh.Box(S::Base, Vector3(side * half, -0.6f, 0), Vector3(0.6f, 1.4f, shape.sizeZ), 0,
                          P::Concrete());
            part.mesh.Box(S::Base, Vector3(side * (half + 0.1f), 1.0f, 0), Vector3(0.12f, 0.12f, shape.sizeZ),
                          0, P::Steel());
            for (float z = -28; z <= 28; z += 2.0f)
                part.mesh.Box(S::Base, Vector3(side * (half + 0.1f), 0.5f, z), Vector3(0.08f, 1.0f, 0.08f), 0,
                              P::Steel());
        }
        part.mesh.Box(S::Base, Vector3(0, -0.5f, 0), Vector3(half * 2, 0.9f, shape.sizeZ), 0, P::Concrete());
        for (float z : {-9.0f, 9.0f})
            part.mesh.Box(S::Base, Vector3(0, -2.5f, z), Vector3(half * 1.6f, 4.0f, 1.6f), 0, P::Concrete());
        Surface(part, "tierra", "Tierra", Vector3(0, 0, 23.5f), shape.sizeX, 13, 0, -0.005f);
        Surface(part, "tierra", "Tierra", Vector3(0, 0, -23.5f), shape.sizeX, 13, 0, -0.005f);
    }
    if (toll) {
        // Booths between the lanes under a long canopy; the traffic's toll booths add the arms.
        part.mesh.Box(S::Asphalt, Vector3(0, 0.015f, 0), Vector3(30, 0.01f, 36), 0, P::AsphaltNew(), 10);
        for (float x = -12.0f; x <= 12.01f; x += 4.8f) {
            part.mesh.Box(S::Base, Vector3(x, 0.1f, 0), Vector3(1.6f, 0.2f, 9), 0, P::Concrete());
            part.mesh.Box(S::Base, Vector3(x, 1.4f, 0), Vector3(1.3f, 2.6f, 2.4f), 0, P::White());
            part.mesh.Box(S::Glass, Vector3(x, 1.8f, 0), Vector3(1.34f, 1.0f, 2.0f), 0, P::White());
            part.mesh.Box(S::Base, Vector3(x, 2.8f, 0), Vector3(1.5f, 0.2f, 2.6f), 0, P::RoofRed());
            part.mesh.Box(S::Base, Vector3(x, 3.0f, 3.0f), Vector3(0.3f, 5.5f, 0.3f), 0, P::DarkSteel());
        }
        part.mesh.Box(S::Base, Vector3(0, 6.0f, 0), Vector3(31, 0.8f, 12), 0, P::White());
        part.mesh.Box(S::Base, Vector3(0, 5.4f, -6.05f), Vector3(31, 0.6f, 0.1f), 0, P::SignGreen());
        part.mesh.Box(S::Base, Vector3(0, 5.4f, 6.05f), Vector3(31, 0.6f, 0.1f), 0, P::SignGreen());
        // "TOLL" over the lanes, read by the traffic coming from either side.
        const Color ink(0.98f, 0.86f, 0.2f), board(0.07f, 0.36f, 0.2f);
        for (float x : {-7.0f, 7.0f}) {
            SignText::Create(part.container, Vector3(x, 5.85f, -6.12f), 5.0f, 1.1f, "TOLL", ink, board);
            SignText* back =
                SignText::Create(part.container, Vector3(x, 5.85f, 6.12f), 5.0f, 1.1f, "TOLL", ink, board);
            back->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        }
        for (float x : {-15.0f, 15.0f})
            part.mesh.Box(S::Base, Vector3(x, 3.0f, 0), Vector3(0.6f, 6.0f, 0.6f), 0, P::Concrete());
        Surface(part, "asfalto", "Asfalto", Vector3::zero(), 30, 36, 0, 0.02f);
        Child(part.container, "publicidad", Vector3(-20, 0, -20));
    }
    if (shape.key == "autopista_enlace") InterchangeBridge(part, shape);
    RoadNodes(part, shape);
    LaneTemplates::Build(*part.waypoints, shape);
    return Finish(part);
}

// ---- Buildings ----

void Windows(Part& part, const Vector3& wallCentre, float width, float height, float yaw, int columns,
             int floors, float floorHeight, float base) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
            const float x = -width / 2 + (float(c) + 0.5f) * width / float(columns);
            const Vector3 at = wallCentre + turn * Vector3(x, base + float(f) * floorHeight, 0.02f);
            part.mesh.Box(S::Glass, at, Vector3(std::min(1.4f, width / float(columns) * 0.6f), height, 0.1f),
                          yaw, P::White());
            part.mesh.Box(S::Base, at + turn * Vector3(0, -height / 2 - 0.05f, 0.06f),
                          Vector3(std::min(1.6f, width / float(columns) * 0.7f), 0.1f, 0.16f), yaw,
                          P::White());
        }
    // From afar a floor's windows are one band of glass.
    if (columns <= 0) return;
    part.mesh.OnlyCoarse();
    for (int f = 0; f < floors; ++f)
        part.mesh.Box(S::Glass, wallCentre + turn * Vector3(0, base + float(f) * floorHeight, 0.02f),
                      Vector3(width * 0.8f, height * 0.8f, 0.1f), yaw, P::White());
    part.mesh.Both();
}

// A house or shop: walls of brick or render, a roof, windows on its front and back and a door.
void House(Part& part, const Vector3& at, float yaw, float w, float d, int floors, const Color& wall,
           bool brick, const Color& roof, bool shop) {
    const float h = float(floors) * 3.0f;
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    SolidBox(part, brick ? S::Brick : S::Base, at + Vector3(0, h / 2, 0), Vector3(w, h, d), yaw,
             brick ? P::White() : wall, 3);
    // A pitched roof from two slabs, or a flat roof with a parapet for shops.
    if (shop) {
        part.mesh.Box(S::Base, at + Vector3(0, h + 0.3f, 0), Vector3(w + 0.2f, 0.6f, d + 0.2f), yaw,
                      P::RoofGrey());
        part.mesh.Box(S::Base, at + turn * Vector3(0, 3.1f, d / 2 + 0.9f), Vector3(w * 0.9f, 0.15f, 1.8f),
                      yaw, roof);
        part.mesh.Box(S::Glass, at + turn * Vector3(0, 1.4f, d / 2 + 0.03f), Vector3(w * 0.7f, 2.2f, 0.1f),
                      yaw, P::White());
    } else {
        const float rise = std::min(w, d) * 0.28f;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 c = at + turn * Vector3(0, h + rise / 2, side * d / 4);
            part.mesh.Box(S::Base, c, Vector3(w + 0.6f, 0.25f, std::sqrt(d * d / 4 + rise * rise) + 0.4f),
                          yaw, roof);
        }
        part.mesh.Box(brick ? S::Brick : S::Base, at + Vector3(0, h + rise * 0.35f, 0),
                      Vector3(w - 0.1f, rise * 0.7f, d * 0.5f), yaw, brick ? P::White() : wall, 3);
        part.mesh.Box(S::Base, at + turn * Vector3(w * 0.3f, h + rise, 0), Vector3(0.7f, 1.6f, 0.7f), yaw,
                      P::Concrete());
    }
    Windows(part, at + turn * Vector3(0, 0, d / 2), w, 1.3f, yaw, int(w / 3), shop ? floors - 1 : floors,
            3.0f, shop ? 4.5f : 1.6f);
    Windows(part, at + turn * Vector3(0, 0, -d / 2 - 0.04f), w, 1.3f, yaw + 180, int(w / 3), floors, 3.0f,
            1.6f);
    part.mesh.Box(S::Base, at + turn * Vector3(shop ? w * 0.38f : -w * 0.25f, 1.1f, d / 2 + 0.05f),
                  Vector3(1.1f, 2.2f, 0.12f), yaw, P::Wood());
}

void Tree(Part& part, const Vector3& at, float height, bool pine, float tint) {
    part.mesh.OnlyFull();
    part.mesh.Prism(S::Base, at, height * 0.04f, height * 0.4f, 6, P::Wood());
    if (pine) {
        for (int layer = 0; layer < 3; ++layer)
            part.mesh.Prism(S::Foliage, at + Vector3(0, height * (0.22f + 0.24f * float(layer)), 0),
                            height * (0.26f - 0.06f * float(layer)), height * 0.38f, 8,
                            Shade(P::White(), tint), 0.02f);
    } else {
        part.mesh.Prism(S::Foliage, at + Vector3(0, height * 0.3f, 0), height * 0.22f, height * 0.3f, 9,
                        Shade(Color(1.05f, 1.05f, 0.9f), tint), height * 0.32f);
        part.mesh.Prism(S::Foliage, at + Vector3(0, height * 0.6f, 0), height * 0.32f, height * 0.35f, 9,
                        Shade(Color(1.05f, 1.05f, 0.9f), tint), height * 0.08f);
    }
    // From afar: one cone or one crown of few sides, no trunk.
    part.mesh.OnlyCoarse();
    if (pine)
        part.mesh.Prism(S::Foliage, at + Vector3(0, height * 0.2f, 0), height * 0.26f, height * 0.8f, 4,
                        Shade(P::White(), tint), 0.02f);
    else
        part.mesh.Prism(S::Foliage, at + Vector3(0, height * 0.3f, 0), height * 0.28f, height * 0.65f, 5,
                        Shade(Color(1.05f, 1.05f, 0.9f), tint), height * 0.1f);
    part.mesh.Both();
}

// The yard, forecourt or driveway ground of a site with its drive from the road at the south edge.
void SiteGround(Part& part, const MapPartShape& shape, WorldSurface paving) {
    // A yard takes the index of its ground without being painted: it shows the terrain tile under
    // it instead, so that it sits in the same ground as its surroundings.
    Verge(part, shape.sizeX, shape.sizeZ, shape.category != MapPartCategory::Logistics);
    PaveRoads(part, shape, 0);
    for (const GroundRect& rect : shape.asphalt) {
        part.mesh.Box(paving, Vector3(rect.centreX, 0.015f, rect.centreZ),
                      Vector3(rect.halfX * 2, 0.03f, rect.halfZ * 2), 0,
                      paving == S::Base ? P::Concrete()
                                        : (paving == S::Dirt ? Shade(P::Verge(), 0.95f) : P::AsphaltNew()),
                      6);
        Surface(part, paving == S::Dirt ? "camino_tierra" : "asfalto",
                paving == S::Dirt ? "CaminoTierra" : "Asfalto", Vector3(rect.centreX, 0, rect.centreZ),
                rect.halfX * 2, rect.halfZ * 2, 0, 0.03f);
    }
}

void Fence(Part& part, float half, float gap) {
    for (int side = 0; side < 4; ++side) {
        const float yaw = float(side) * 90.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
        // Each unbroken run of panels is one solid box.
        float runFrom = 0, runTo = 0;
        bool inRun = false;
        const auto closeRun = [&] {
            if (inRun)
                Solid(part, turn * Vector3((runFrom + runTo) / 2, 1.0f, half), Vector3(runTo - runFrom, 2.0f, 0.1f),
                      yaw);
            inRun = false;
        };
        for (float x = -half; x < half - 0.1f; x += 3.0f) {
            if (side == 2 && std::fabs(x + 1.5f) < gap) {  // the gate on the road side
                closeRun();
                continue;
            }
            if (!inRun) runFrom = x;
            inRun = true;
            runTo = x + 3.0f;
            const Vector3 at = turn * Vector3(x + 1.5f, 0, half);
            part.mesh.Box(S::Base, at + Vector3(0, 1.0f, 0), Vector3(0.08f, 2.0f, 0.08f), yaw,
                          P::DarkSteel());
            part.mesh.Box(S::Glass, at + Vector3(0, 1.0f, 0), Vector3(2.95f, 1.8f, 0.03f), yaw,
                          Shade(P::White(), 0.6f));
            part.mesh.Box(S::Base, at + Vector3(0, 1.95f, 0), Vector3(3.0f, 0.06f, 0.06f), yaw, P::Steel());
        }
        closeRun();
    }
}

// Where a tow leaves a rig at a service site: the truck at `truckAt` facing the building, its
// trailer in line behind it with room to back onto the kingpin.
void TowSpawns(Part& part, const Vector3& truckAt) {
    Transform* spawns = Child(part.container, "spawns", Vector3::zero())->transform();
    Child(spawns, "spawn_truck1", truckAt);
    Child(spawns, "spawn_truck2", truckAt + Vector3(0, 0, -9));
}

// A service zone's place; the builder puts the zone there.
void ZonePlaceholder(Part& part, const char* name, const Vector3& at) {
    if (!part.zones) part.zones = Child(part.container, "zonas_interactivas", Vector3::zero())->transform();
    Child(part.zones, name, at);
}

// A place for an ad banner, named for its size; the builder fills it or takes it away.
void AdPlaceholder(Part& part, const char* name, const Vector3& at) {
    if (!part.ads) part.ads = Child(part.container, "ads", Vector3::zero())->transform();
    Child(part.ads, name, at)->SetActive(false);
}

void GasStation(Part& part, const MapPartShape& shape) {
    SiteGround(part, shape, S::Base);
    const bool big = shape.key != "estacion_servicio_chica";
    const int pumps = big ? 3 : 2;
    // Shop at the back, canopy over the pumps in the middle.
    const float shopWidth = big ? 20 : 12;
    House(part, Vector3(0, 0, 21), 0, shopWidth, 9, 1, P::White(), false, P::RoofRed(), true);
    // Flowers either side of the shop's door.
    for (float side : {-1.0f, 1.0f})
        FlowerBedBuilder::Bed(part.flores, Vector3(side * (shopWidth / 2 - 2.2f), 0, 15.2f), 3.4f, 1.6f, 0,
                              big ? 11u : 23u);
    part.mesh.Box(S::Base, Vector3(0, 5.4f, -4), Vector3(big ? 22 : 14, 0.7f, 12), 0, P::White());
    part.mesh.Box(S::Base, Vector3(0, 5.0f, -4), Vector3(big ? 22.1f : 14.1f, 0.25f, 12.1f), 0, P::RoofRed());
    for (int i = 0; i < pumps; ++i) {
        const float x = (float(i) - float(pumps - 1) / 2) * 7.0f;
        part.mesh.Box(S::Base, Vector3(x, 0.15f, -4), Vector3(1.4f, 0.3f, 5), 0, P::Concrete());
        part.mesh.Box(S::Base, Vector3(x, 2.6f, -4), Vector3(0.4f, 4.8f, 0.4f), 0, P::White());
        for (float z : {-5.5f, -2.5f}) {
            part.mesh.Box(S::Base, Vector3(x, 1.0f, z), Vector3(0.9f, 1.7f, 0.6f), 0, P::RoofRed());
            part.mesh.Box(S::Glass, Vector3(x, 1.45f, z), Vector3(0.94f, 0.45f, 0.4f), 0, P::White());
        }
        ZonePlaceholder(part, "zona_nafta", Vector3(x + 3.0f, 0, -4));
    }
    TowSpawns(part, Vector3((float((pumps - 1) / 2) - float(pumps - 1) / 2) * 7.0f + 3.0f, 0.3f, -3));
    // Air and water post, price sign at the road and an ad board.
    part.mesh.Box(S::Base, Vector3(-11, 0.8f, 8), Vector3(0.6f, 1.6f, 0.6f), 0, P::Steel());
    ZonePlaceholder(part, "zona_aire", Vector3(-11, 0, 5));
    part.mesh.Box(S::Base, Vector3(12, 3.5f, -24), Vector3(0.4f, 7, 0.4f), 0, P::DarkSteel());
    part.mesh.Box(S::Base, Vector3(12, 6.5f, -24), Vector3(3.2f, 2.4f, 0.4f), 0, P::RoofRed());
    part.mesh.Box(S::Glow, Vector3(12, 6.2f, -24.22f), Vector3(2.6f, 0.9f, 0.05f), 0, P::White());
    // Ad places on the shop's front and beside the price sign.
    AdPlaceholder(part, "ads_16_9", Vector3(0, 4.2f, 16.4f));
    AdPlaceholder(part, "ads_300x250", Vector3(-14, 2.5f, -22));
    if (big) AdPlaceholder(part, "ads_300x600", Vector3(14, 3.0f, -22));
    Child(part.container, "publicidad", Vector3(-14, 0, -22));
    if (shape.key == "estacion_servicio_grande") {
        // The car park's bays east of the forecourt, where the traffic's cars stop, on a pad of
        // their own from the driveway to behind the bays.
        const Vector3 pad(20.5f, 0, -0.5f);
        part.mesh.Box(S::Base, pad + Vector3(0, 0.015f, 0), Vector3(13, 0.03f, 31), 0, P::Concrete(), 6);
        Surface(part, "asfalto", "Asfalto", pad, 13, 31, 0, 0.03f);
        for (float x : LaneTemplates::kCarParkBays)
            for (float side : {-1.5f, 1.5f})
                part.mesh.Box(S::Paint, Vector3(x + side, 0.04f, LaneTemplates::kCarParkBayZ + 0.5f),
                              Vector3(0.15f, 0.02f, 6), 0, P::LineWhite());
    }
    if (shape.key == "estacion_servicio_grande_entera") {
        // The whole stop: truck parking bays and a diner.
        House(part, Vector3(-20, 0, 20), 90, 10, 8, 1, Color(0.95f, 0.85f, 0.6f), false, P::SignGreen(),
              true);
        for (float x = 16.0f; x <= 26.0f; x += 5.0f)
            part.mesh.Box(S::Paint, Vector3(x, 0.04f, 6), Vector3(0.15f, 0.02f, 18), 0, P::LineWhite());
        // Two drivers resting in the bays, one with its trailer.
        ParkedRigBuilder::Build(part.container, Vector3(18.5f, 0, 12.5f), 0, true, 3);
        ParkedRigBuilder::Build(part.container, Vector3(23.5f, 0, 10.0f), 0, false, 1);
    }
}

void Workshop(Part& part, const MapPartShape& shape) {
    SiteGround(part, shape, S::Asphalt);
    const bool city = shape.key == "taller_mecanico_ciudad";
    const float w = city ? 16 : 22;
    if (city)
        for (float side : {-1.0f, 1.0f})
            FlowerBedBuilder::Bed(part.flores, Vector3(side * (w / 2 - 2.0f), 0, 11.1f), 2.8f, 1.4f, 0, 37u);
    SolidBox(part, city ? S::Brick : S::Base, Vector3(0, 3.5f, 19), Vector3(w, 7, 14), 0,
             city ? P::White() : P::Steel(), 3);
    part.mesh.Box(S::Base, Vector3(0, 7.3f, 19), Vector3(w + 0.6f, 0.6f, 14.6f), 0, P::RoofGrey());
    part.mesh.Box(S::Base, Vector3(0, 2.6f, 12.02f), Vector3(6, 5.2f, 0.1f), 0, P::DarkSteel());
    for (float y = 0.6f; y < 5.2f; y += 0.6f)
        part.mesh.Box(S::Base, Vector3(0, y, 11.95f), Vector3(6, 0.05f, 0.04f), 0, P::Steel());
    part.mesh.Box(S::Base, Vector3(0, 6.3f, 11.9f), Vector3(8, 1.2f, 0.2f), 0, P::SignGreen());
    Windows(part, Vector3(w / 2 - 3, 0, 12), 4, 1.2f, 0, 2, 1, 3, 1.8f);
    for (int i = 0; i < 5; ++i)
        part.mesh.Prism(S::Base, Vector3(-w / 2 - 1.5f, 0.25f * float(i), 14), 0.55f, 0.24f, 10,
                        Shade(P::DarkSteel(), 0.5f), 0.55f);
    ZonePlaceholder(part, "zona_taller", Vector3(0, 0, 6));
    TowSpawns(part, Vector3(0, 0.3f, 5));
    Child(part.container, "publicidad", Vector3(-12, 0, -22));
}

// A weigh station: a flush steel platform along the drive with a kerb either side, the operator's
// booth beside its head and the scale's place on the platform, which the builder fills.
void WeighStation(Part& part, const MapPartShape& shape) {
    SiteGround(part, shape, S::Asphalt);
    const Vector3 deck(0, 0, -6);  // the platform's centre; 4 m wide, 25 m long
    part.mesh.Box(S::Base, deck + Vector3(0, 0.035f, 0), Vector3(4.0f, 0.02f, 25.0f), 0, P::DarkSteel());
    for (float z = -18.0f; z <= 6.0f; z += 2.5f)
        part.mesh.Box(S::Base, Vector3(0, 0.05f, z), Vector3(4.0f, 0.01f, 0.08f), 0, P::Steel());
    for (float side : {-1.0f, 1.0f})
        part.mesh.Box(S::Paint, deck + Vector3(side * 2.6f, 0.1f, 0), Vector3(0.25f, 0.2f, 25.0f), 0,
                      P::LineWhite());
    // The booth, its window towards the platform.
    SolidBox(part, S::Brick, Vector3(9, 1.6f, 4), Vector3(5, 3.2f, 4), 0, P::White(), 3);
    part.mesh.Box(S::Base, Vector3(9, 3.35f, 4), Vector3(5.6f, 0.3f, 4.6f), 0, P::RoofGrey());
    Windows(part, Vector3(6.48f, 0, 4), 3, 1.2f, 90, 1, 1, 1, 1.6f);
    part.mesh.Box(S::Base, Vector3(-3.6f, 1.4f, 7.5f), Vector3(0.15f, 2.8f, 0.15f), 0, P::DarkSteel());
    ZonePlaceholder(part, "zona_balanza", deck);
}

void Home(Part& part, const MapPartShape& shape) {
    SiteGround(part, shape, S::Asphalt);
    House(part, Vector3(-12, 0, 20), 0, 12, 9, 2, P::White(), true, P::RoofRed(), false);
    // The front garden of the house.
    for (float x : {-15.6f, -8.4f})
        FlowerBedBuilder::Bed(part.flores, Vector3(x, 0, 14.3f), 4.0f, 1.6f, 0, 53u);
    SolidBox(part, S::Base, Vector3(10, 3, 20), Vector3(14, 6, 12), 0, Color(0.85f, 0.8f, 0.7f));
    part.mesh.Box(S::Base, Vector3(10, 6.2f, 20), Vector3(14.4f, 0.4f, 12.4f), 0, P::RoofGrey());
    part.mesh.Box(S::Base, Vector3(10, 2.3f, 13.95f), Vector3(8, 4.6f, 0.1f), 0, P::Wood());
    for (float x = -24.0f; x <= 24.0f; x += 8.0f)
        Tree(part, Vector3(x, 0, 27), 7.5f + Hash01(shape.key, int(x)) * 3, false, 0.9f);
    for (float x : {-6.0f, 7.0f})
        part.mesh.Box(S::Paint, Vector3(x, 0.045f, -4), Vector3(0.15f, 0.02f, 22), 0, P::LineWhite());
    Child(part.container, "spawn_camion", Vector3(-6, 0.3f, -4));
    Child(part.container, "spawn_acoplado", Vector3(7, 0.3f, -4));
}

void Yard(Part& part, const MapPartShape& shape) {
    const bool quarry = shape.key == "cantera";
    SiteGround(part, shape, quarry ? S::Dirt : S::Asphalt);
    if (quarry) {
        // Gravel heaps, a conveyor and a site cabin.
        for (int i = 0; i < 3; ++i)
            part.mesh.Prism(S::Dirt, Vector3(-18.0f + float(i) * 12, 0, 25), 6.0f, 6.0f + float(i), 12,
                            Shade(Color(1.0f, 0.95f, 0.85f), 0.9f + 0.1f * float(i)), 0.4f);
        part.mesh.Box(S::Base, Vector3(16, 4, 24), Vector3(2, 0.5f, 18), 20, P::RoofRed());
        part.mesh.Box(S::Base, Vector3(16, 2, 18), Vector3(0.4f, 4, 0.4f), 0, P::DarkSteel());
        SolidBox(part, S::Base, Vector3(22, 1.4f, 6), Vector3(6, 2.8f, 3), 0, Color(0.95f, 0.8f, 0.3f));
        Windows(part, Vector3(22, 0, 7.5f), 6, 1.0f, 0, 2, 1, 3, 1.5f);
    } else {
        const bool big = shape.key == "logistica_grande";
        const float w = big ? 48 : 40;
        // Warehouse at the back of the yard with a raised dock along its front and a door per
        // loading place; the bays stand far enough out for a lent truck to come round in front of
        // its trailer and back under it.
        const float dock = MapPartCatalog::kDockFront;
        const float front = dock + 1.6f, depth = 7.0f;
        SolidBox(part, S::Base, Vector3(0, 5, front + depth / 2), Vector3(w, 10, depth), 0,
                 big ? Color(0.78f, 0.8f, 0.84f) : Color(0.86f, 0.8f, 0.66f), 4);
        part.mesh.Box(S::Base, Vector3(0, 10.2f, front + depth / 2), Vector3(w + 0.6f, 0.4f, depth + 0.6f), 0,
                      P::RoofGrey());
        SolidBox(part, S::Base, Vector3(0, 0.6f, dock + 1.0f), Vector3(w, 1.2f, 2.0f), 0, P::Concrete());
        for (float x = -w / 2 + 4; x <= w / 2 - 4; x += 5.5f) {
            part.mesh.Box(S::Base, Vector3(x, 2.9f, front - 0.02f), Vector3(3.2f, 3.4f, 0.1f), 0, P::DarkSteel());
            part.mesh.Box(S::Base, Vector3(x, 0.7f, dock), Vector3(0.3f, 1.0f, 0.2f), 0, Color(0.1f, 0.1f, 0.1f));
            part.mesh.Box(S::Glow, Vector3(x, 4.9f, front - 0.1f), Vector3(0.5f, 0.2f, 0.2f), 0, P::White());
        }
        part.mesh.Box(S::Base, Vector3(-w / 4, 8.8f, front - 0.1f), Vector3(w / 3, 1.6f, 0.1f), 0,
                      big ? P::SignGreen() : P::RoofRed());
        Windows(part, Vector3(w / 4, 0, front), w / 3, 0.9f, 0, 4, 1, 3, 7.5f);
    }
    // Loading places painted on the ground, where the checkpoints stand.
    for (float x : {-MapPartCatalog::kBayAcross, MapPartCatalog::kBayAcross}) {
        Child(part.container, "lugar_carga", Vector3(x, 0, MapPartCatalog::kBayHead), 180);
        for (float side : {-1.9f, 1.9f})
            part.mesh.Box(S::Paint, Vector3(x + side, 0.045f, MapPartCatalog::kBayHead - 7), Vector3(0.2f, 0.02f, 16),
                          0, quarry ? P::White() : P::LineYellow());
    }
    // The gate takes in both bays' lines, so a rig left in line with a bay may stand in it.
    if (shape.key != "cantera") Fence(part, kHalfCell - 0.5f, 10.0f);
    Child(part.container, "publicidad", Vector3(-24, 0, -26));
    for (float x : {-27.0f, 27.0f}) Tree(part, Vector3(x, 0, 27), 8, true, 0.85f);
}

// ---- Cities, blocks, walls, signs, plates ----

GameObject* City(const MapPartShape& shape) {
    Part part = Begin<CiudadGame>(shape);
    const float c = MapPartCatalog::kCell;
    static const char* kBlocks[] = {"manzana_residencial_1", "manzana_comercial_2", "manzana_residencial_3",
                                    "manzana_comercial_4"};
    const Vector3 corners[] = {Vector3(-c, 0, -c), Vector3(c, 0, -c), Vector3(-c, 0, c), Vector3(c, 0, c)};
    Transform* blocks = Child(part.models->parent(), "manzanas", Vector3::zero())->transform();
    for (int i = 0; i < 4; ++i) {
        GameObject* block = Child(blocks, kBlocks[i], corners[i]);
        auto* manzana = block->AddComponent<ManzanaGame>();
        manzana->tipoManzana = i % 2 == 0 ? "residencial" : "comercial";
        Child(block->transform(), "layouts", Vector3::zero());
        // Kerbed pavement around the block.
        part.mesh.Box(S::Base, corners[i] + Vector3(0, 0.09f, 0), Vector3(c - 9, 0.18f, c - 9), 0,
                      P::Concrete(), 3);
        Surface(part, "banquina", "Banquina", corners[i], c - 9, c - 9, 0, 0.18f);
        for (float side : {-1.0f, 1.0f}) {
            LampPost(part, corners[i] + Vector3(side * (c / 2 - 5.5f), 0.18f, -(c / 2 - 5.5f)), 0);
        }
    }
    // Shops and houses face the two streets, on pavements either side, up to the crossing. The
    // quarters differ: "ciudad_d" is a downtown of taller brick and render blocks, "ciudad_e" an
    // adobe quarter of low warm-coloured houses with flat roofs.
    static const Color kFronts[] = {{0.95f, 0.9f, 0.78f},
                                    {0.8f, 0.86f, 0.9f},
                                    {0.92f, 0.8f, 0.7f},
                                    {0.96f, 0.96f, 0.94f},
                                    {0.86f, 0.9f, 0.78f}};
    static const Color kAdobe[] = {{0.86f, 0.62f, 0.45f},
                                   {0.93f, 0.76f, 0.55f},
                                   {0.8f, 0.55f, 0.42f},
                                   {0.95f, 0.85f, 0.68f},
                                   {0.78f, 0.66f, 0.5f}};
    const bool downtown = shape.key == "ciudad_d", adobe = shape.key == "ciudad_e";
    int n = 0;
    for (int arm = 0; arm < 4; ++arm) {
        const float yaw = float(arm) * 90.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
        for (float side : {-1.0f, 1.0f}) {
            part.mesh.Box(S::Base, turn * Vector3(side * 7.5f, 0.09f, 52), Vector3(4.5f, 0.18f, 76), yaw,
                          P::Concrete(), 2);
            Surface(part, "banquina", "Banquina", turn * Vector3(side * 7.5f, 0, 52), 4.5f, 76, yaw, 0.18f);
            for (float along = 20; along <= 80; along += 12.5f) {
                ++n;
                const float r = Hash01(shape.key, n);
                const bool shop = adobe ? r > 0.6f : along < 50 || r > 0.7f;
                const float facing = side > 0 ? yaw - 90 : yaw + 90;
                int floors = shop ? 2 + int(r * 2.5f) : 1 + int(r * 1.8f);
                if (downtown) floors = along < 50 ? 4 + int(r * 4.0f) : 3 + int(r * 2.0f);
                if (adobe) floors = 1 + int(r * 1.4f);
                House(part, turn * Vector3(side * 15.5f, 0.0f, along), facing, 11, 10, floors,
                      adobe ? kAdobe[n % 5] : kFronts[n % 5], !adobe && r > 0.55f,
                      shop || downtown ? P::RoofGrey() : P::RoofRed(), shop || downtown || adobe);
            }
            LampPost(part, turn * Vector3(side * 6.2f, 0.18f, 40), side > 0 ? yaw + 180 : yaw);
            LampPost(part, turn * Vector3(side * 6.2f, 0.18f, 75), side > 0 ? yaw + 180 : yaw);
        }
    }
    return Finish(part);
}

// A block's buildings on its pavement: houses with gardens, or shops.
GameObject* BlockLayout(const std::string& key) {
    MapPartShape shape;
    shape.key = key;
    shape.sizeX = shape.sizeZ = MapPartCatalog::kCell - 9;
    Part part = Begin<PropGame>(shape);
    const bool shops = key.find("comercial") != std::string::npos;
    static const Color kWalls[] = {{0.95f, 0.9f, 0.78f},
                                   {0.8f, 0.86f, 0.9f},
                                   {0.92f, 0.8f, 0.7f},
                                   {0.86f, 0.9f, 0.78f},
                                   {0.96f, 0.96f, 0.94f}};
    static const Color kRoofs[] = {{0.6f, 0.26f, 0.2f}, {0.35f, 0.37f, 0.4f}, {0.45f, 0.3f, 0.22f}};
    const float edge = 17.0f;
    int n = 0;
    for (int side = 0; side < 4; ++side) {
        const float yaw = float(side) * 90.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
        for (float x : {-12.0f, 0.0f, 12.0f}) {
            if (std::fabs(x) > 11 && side % 2 == 1) continue;  // the corners belong to the other sides
            ++n;
            const float r = Hash01(key, n);
            const Color wall = kWalls[n % 5];
            const Color roof = kRoofs[(n + int(r * 3)) % 3];
            const Vector3 at = turn * Vector3(x, 0.18f, edge);
            if (shops)
                House(part, at, yaw, 10.5f, 9, 2 + int(r * 2.9f), wall, r > 0.6f, kRoofs[n % 3], true);
            else
                House(part, at + turn * Vector3(0, 0, -2), yaw, 8 + r * 2, 7, 1 + int(r * 1.6f), wall,
                      r > 0.5f, roof, false);
        }
    }
    // Trees in the yard of the block.
    for (int i = 0; i < (shops ? 2 : 5); ++i)
        Tree(part, Vector3(Hash01(key, 40 + i) * 14 - 7, 0.18f, Hash01(key, 60 + i) * 14 - 7),
             6 + Hash01(key, 80 + i) * 4, false, 0.95f);
    return Finish(part);
}

GameObject* Wall(const std::string& key) {
    MapPartShape shape;
    shape.key = key;
    Part part = Begin<PropGame>(shape);
    const bool brick = key.find("ladrillo") != std::string::npos;
    const float half = brick ? (MapPartCatalog::kCell - 9) / 2 - 0.3f : kHalfCell - 1.2f;
    if (brick) {
        for (int side = 0; side < 4; ++side) {
            const float yaw = float(side) * 90.0f;
            const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
            SolidBox(part, S::Brick, turn * Vector3(0, 0.18f + 0.7f, -half), Vector3(half * 2, 1.4f, 0.3f),
                     yaw, P::White(), 3);
        }
    } else {
        Fence(part, half, 10.0f);
    }
    return Finish(part);
}

// A white arrowhead in the plate's plane with its tip at `tip`, pointing along `towards` (+X or
// +Y), drawn as thin steps that widen away from the tip.
void ArrowHead(Part& part, const Vector3& tip, const Vector3& towards) {
    constexpr int kSteps = 7;
    constexpr float kStep = 0.035f, kLength = kSteps * kStep;
    for (int i = 0; i < kSteps; ++i) {
        const float back = (float(i) + 0.5f) * kStep;
        const float wide = 0.05f + 0.5f * float(i + 1) / kSteps * kLength * 2.0f;
        const Vector3 centre = tip - towards * back;
        const Vector3 size = towards.y != 0 ? Vector3(wide, kStep, 0.01f) : Vector3(kStep, wide, 0.01f);
        part.mesh.Box(S::Paint, centre, size, 0, P::White());
    }
}

// Plates: a green board with a white border, the place name as a text label (the sign's record
// puts the region's name there), an arrow, and on exits their number.
GameObject* Plate(const std::string& key) {
    MapPartShape shape;
    shape.key = key;
    Part part = Begin<PropGame>(shape);
    const bool highway =
        key.find("autopista") != std::string::npos || key.find("salida_") != std::string::npos;
    const float w = highway ? 6.0f : 2.4f;
    part.mesh.Box(S::Base, Vector3(0, 0, 0), Vector3(w, 1.4f, 0.08f), 0, P::SignGreen());
    part.mesh.Box(S::Paint, Vector3(0, 0, -0.05f), Vector3(w - 0.2f, 1.2f, 0.01f), 0, P::White());
    part.mesh.Box(S::Base, Vector3(0, 0, -0.06f), Vector3(w - 0.35f, 1.05f, 0.01f), 0, P::SignGreen());
    const Color ink(0.97f, 0.97f, 0.94f), board(0.07f, 0.36f, 0.2f);
    if (highway) {
        // The exit's number on a tab above the board, the place below it.
        const std::size_t at = key.find("salida_");
        const std::string exit = at == std::string::npos ? "EXIT" : "EXIT " + key.substr(at + 7);
        part.mesh.Box(S::Base, Vector3(-w / 2 + 1.0f, 0.95f, 0), Vector3(2.0f, 0.6f, 0.08f), 0,
                      P::SignGreen());
        // The place first: the sign's record names its first label.
        SignText::Create(part.container, Vector3(-0.5f, 0, -0.075f), w - 1.6f, 0.8f, "Next exit", ink, board);
        SignText::Create(part.container, Vector3(-w / 2 + 1.0f, 0.95f, -0.05f), 1.9f, 0.5f, exit, ink, board);
        // An arrow pointing up: the exit lane is ahead.
        part.mesh.Box(S::Paint, Vector3(w / 2 - 0.6f, -0.15f, -0.08f), Vector3(0.12f, 0.5f, 0.01f), 0,
                      P::White());
        ArrowHead(part, Vector3(w / 2 - 0.6f, 0.35f, -0.08f), Vector3(0, 1, 0));
        return Finish(part);
    }
    const float dir = key.find("izquierda") != std::string::npos ? -1.0f : 1.0f;
    part.mesh.Box(S::Paint, Vector3(dir * (w / 2 - 0.55f), 0, -0.08f), Vector3(0.34f, 0.1f, 0.01f), 0,
                  P::White());
    ArrowHead(part, Vector3(dir * (w / 2 - 0.2f), 0, -0.08f), Vector3(dir, 0, 0));
    SignText::Create(part.container, Vector3(-dir * 0.3f, 0, -0.075f), w - 1.1f, 0.62f, "Town", ink, board);
    return Finish(part);
}

GameObject* Sign(const MapPartShape& shape) {
    Part part = Begin<CartelGame>(shape);
    if (shape.key == "cartel_autopista") {
        for (float x : {-10.5f, 10.5f})
            part.mesh.Box(S::Base, Vector3(x, 3.5f, 0), Vector3(0.4f, 7, 0.4f), 0, P::Steel());
        part.mesh.Box(S::Base, Vector3(0, 6.8f, 0), Vector3(21.4f, 0.5f, 0.5f), 0, P::Steel());
        GameObject* holder = Child(part.container, "placa_1", Vector3(4, 6.0f, -0.3f));
        holder->AddComponent<PlacasCartelGame>();
        Child(holder->transform(), "placas", Vector3::zero());  // where the plate goes
        // A lamp under the beam lights the plate at night.
        GameObject* lamp = Child(part.container, "luz_cartel", Vector3(4, 4.2f, -3.0f));
        lamp->transform()->SetLocalEulerAngles(Vector3(-35, 0, 0));
        auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
        light->SetRange(9.0f);
        light->SetSpotAngle(70.0f);
        light->SetIntensity(1.4f);
        light->SetEnabled(false);
        lamp->AddComponent<CartelRutaLightController>()->targetLight = light;
        AdPlaceholder(part, "ads_300x600", Vector3(-6, 5.5f, -0.3f));
    } else {
        for (float x : {-1.1f, 1.1f})
            part.mesh.Box(S::Base, Vector3(x, 1.6f, 0.1f), Vector3(0.1f, 3.2f, 0.1f), 0, P::Steel());
        for (int i = 0; i < 2; ++i) {
            GameObject* holder =
                Child(part.container, i == 0 ? "placa_1" : "placa_2", Vector3(0, 2.6f - 1.5f * float(i), 0));
            holder->AddComponent<PlacasCartelGame>();
            Child(holder->transform(), "placas", Vector3::zero());  // where the plate goes
        }
    }
    return Finish(part);
}

// ---- Terrain, trees, props ----

// Two or three round hills of a tile, fading out to flat 40 m from its edges. Drawn once from the
// key, then sampled: a map repeats its hill tiles thousands of times and each samples them a
// thousand times.
class Hills {
  public:
    Hills(std::string_view key, float half) : half_(half) {
        for (int i = 0; i < 3; ++i) {
            cx_[i] = (Hash01(key, i * 3) - 0.5f) * half;
            cz_[i] = (Hash01(key, i * 3 + 1) - 0.5f) * half;
            const float size = Hash01(key, i * 3 + 2);
            radius_[i] = 35 + size * 35;
            height_[i] = 10 + size * 22;
        }
    }
    float operator()(float x, float z) const {
        float h = 0;
        for (int i = 0; i < 3; ++i) {
            const float dx = (x - cx_[i]) / radius_[i], dz = (z - cz_[i]) / radius_[i];
            h += height_[i] * std::exp(-(dx * dx + dz * dz));
        }
        const float edge = std::min(half_ - std::fabs(x), half_ - std::fabs(z));
        const float t = std::clamp((edge - 10.0f) / 40.0f, 0.0f, 1.0f);
        return h * t * t * (3 - 2 * t);
    }

  private:
    float half_;
    float cx_[3], cz_[3], radius_[3], height_[3];  // m
};

// The bank under a raised road piece or site: slopes from its footprint's edges, at the part's
// own heights (a grade's climb), down to the bank's depth, drawn and collided with. Below the
// terrain it is hidden, so one depth serves every height up to it.
GameObject* Bank(const MapPartShape& shape) {
    Part part = Begin<TerrenoGame>(shape);
    const MapPartShape* base = MapPartCatalog::Find(shape.key.substr(std::string_view(MapPartCatalog::kBankPrefix).size()));
    const float rise = base ? RiseOf(*base) : 0.0f;
    const float hx = shape.sizeX / 2, hz = shape.sizeZ / 2;
    const Vector3 rim[4] = {Vector3(-hx, -0.005f, -hz), Vector3(hx, -0.005f, -hz), Vector3(hx, rise - 0.005f, hz),
                            Vector3(-hx, rise - 0.005f, hz)};
    constexpr float kOutPerDrop = 1.5f;
    const float drop = MapPartCatalog::kBankDepth;
    part.terreno.Bank(S::Grass, rim, drop * kOutPerDrop, drop, P::White(), GroundMaterials::kMetresPerTexture);
    // The same slopes under the wheels.
    auto ground = std::make_shared<engine::PhysicsMesh>();
    ground->name = shape.key + "_tierra";
    Vector3 foot[8];
    PartMeshBuilder::BankFoot(rim, drop * kOutPerDrop, drop, foot);
    for (const Vector3& corner : rim) ground->vertices.push_back(corner);
    for (const Vector3& corner : foot) ground->vertices.push_back(corner);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t j = (i + 1) % 4;
        ground->indices.insert(ground->indices.end(), {i, j, 5 + 2 * i, i, 5 + 2 * i, 4 + 2 * i, j, 5 + 2 * i, 4 + 2 * j});
    }
    GameObject* go = Child(part.lod0, "tierra", Vector3::zero());
    auto* collider = go->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(ground);
    collider->SetSharedMaterial(P::Physic("Tierra"));
    return Finish(part);
}

// The ground under the wheels of a hill tile follows its hills: a static triangle mesh at the same
// heights (coarser than the picture, 20 m cells). One mesh per shape, shared by every copy, so the
// physics builds its triangle tree once.
std::shared_ptr<const engine::PhysicsMesh> HillGround(const std::string& key, float size, const Hills& hill) {
    static std::map<std::string, std::shared_ptr<const engine::PhysicsMesh>> made;
    if (auto found = made.find(key); found != made.end()) return found->second;
    constexpr int kCells = 12;
    auto ground = std::make_shared<engine::PhysicsMesh>();
    ground->name = key + "_tierra";
    const float half = size / 2, step = size / float(kCells);
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const float x = -half + float(i) * step, z = -half + float(j) * step;
            ground->vertices.push_back(Vector3(x, -0.06f + hill(x, z), z));
        }
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const uint32_t a = uint32_t(j * (kCells + 1) + i), c = a + kCells + 1;
            ground->indices.insert(ground->indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    return made.emplace(key, std::move(ground)).first->second;
}

// A tile shaped by the map: the ground follows its corner heights, and the wheels a triangle mesh
// on the same corners (the drawn grids' vertices lie on its triangles).
std::shared_ptr<engine::PhysicsMesh> ShapedGround(const std::string& key, const GroundHeights& heights) {
    auto ground = std::make_shared<engine::PhysicsMesh>();
    ground->name = key + "_relieve_tierra";
    const int n = heights.corners();
    const float half = heights.size() / 2;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            ground->vertices.push_back(Vector3(-half + float(i) * GroundHeights::kStep, heights.Corner(i, j),
                                               -half + float(j) * GroundHeights::kStep));
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const uint32_t a = uint32_t(j * n + i), c = a + uint32_t(n);
            ground->indices.insert(ground->indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    return ground;
}

GameObject* Terrain(const MapPartShape& shape, const GroundHeights* relief = nullptr) {
    if (shape.key.starts_with(MapPartCatalog::kBankPrefix)) return Bank(shape);
    Part part = Begin<TerrenoGame>(shape);
    // Hill country: its scrub, and its template's own hills where the map gives no relief.
    const bool hills = shape.key.starts_with("terreno_colinas"), ownHills = hills && !relief;
    const float half = shape.sizeX / 2;
    const std::string key = shape.key;
    const Hills hill(key, half);
    // The ground, painted by the map; afar a coarser grid of the same hills. A shaped tile's full
    // grid is its squares (flat triangles, nothing finer to draw), its coarse one every other corner.
    const auto height = [&](float x, float z) {
        if (relief) return relief->At(x, z);
        return -0.06f + (ownHills ? hill(x, z) : 0.0f);
    };
    const int reliefCells = relief ? relief->corners() - 1 : 0;
    part.terreno.OnlyFull();
    part.terreno.Grid(S::Grass, shape.sizeX, shape.sizeZ, relief ? reliefCells : ownHills ? 24 : 4, height,
                      P::White(), GroundMaterials::kMetresPerTexture);
    part.terreno.OnlyCoarse();
    part.terreno.Grid(S::Grass, shape.sizeX, shape.sizeZ, relief ? std::max(reliefCells / 2, 1) : ownHills ? 8 : 2, height, P::White(),
                      GroundMaterials::kMetresPerTexture);
    part.terreno.Both();
    if (hills) {
        // Scrub on the slopes.
        for (int i = 0; i < 14; ++i) {
            const float x = (Hash01(key, 100 + i) - 0.5f) * (shape.sizeX - 60),
                        z = (Hash01(key, 200 + i) - 0.5f) * (shape.sizeZ - 60);
            Tree(part, Vector3(x, height(x, z) + 0.06f - 0.3f, z), 5 + Hash01(key, 300 + i) * 4,
                 i % 3 != 0, 0.8f);
        }
    }
    if (hills || relief) {
        GameObject* go = Child(part.lod0, "tierra", Vector3::zero());
        auto* collider = go->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(relief ? ShapedGround(key, *relief) : HillGround(key, shape.sizeX, hill));
        collider->SetSharedMaterial(P::Physic("Tierra"));
    } else {
        Surface(part, "tierra", "Tierra", Vector3::zero(), shape.sizeX, shape.sizeZ, 0, -0.06f);
    }
    return Finish(part);
}

GameObject* Trees(const MapPartShape& shape) {
    Part part = Begin<ArbolGame>(shape);
    part.root->GetComponent<ArbolGame>()->autohide = true;
    part.root->GetComponent<ArbolGame>()->autoplace = true;
    const bool pines = shape.key.find("pinos") != std::string::npos;
    const int count = 5 + (shape.key.back() - '0') * 3;
    for (int i = 0; i < count; ++i) {
        const float x = (Hash01(shape.key, i) - 0.5f) * shape.sizeX,
                    z = (Hash01(shape.key, i + 50) - 0.5f) * shape.sizeZ;
        Tree(part, Vector3(x, 0, z), (pines ? 9 : 7) + Hash01(shape.key, i + 90) * 5, pines,
             0.8f + Hash01(shape.key, i + 130) * 0.35f);
    }
    return Finish(part);
}

GameObject* Prop(const MapPartShape& shape) {
    Part part = Begin<PropGame>(shape);
    if (shape.key == "prop_conos") {
        for (int i = 0; i < 4; ++i)
            part.mesh.Prism(S::Base, Vector3(float(i) * 1.2f, 0, 0), 0.2f, 0.7f, 8, Color(1.0f, 0.45f, 0.1f),
                            0.03f);
    } else if (shape.key == "prop_barriles") {
        for (int i = 0; i < 3; ++i)
            part.mesh.Prism(S::Base, Vector3(float(i % 2) * 0.7f, 0, float(i / 2) * 0.7f), 0.3f, 0.9f, 12,
                            Color(0.2f, 0.35f, 0.6f));
    } else if (shape.key == "prop_banco") {
        part.mesh.Box(S::Base, Vector3(0, 0.45f, 0), Vector3(1.8f, 0.08f, 0.45f), 0, P::Wood());
        part.mesh.Box(S::Base, Vector3(0, 0.75f, 0.2f), Vector3(1.8f, 0.4f, 0.06f), 0, P::Wood());
    } else {
        for (int i = 0; i < 3; ++i) {
            part.mesh.Box(S::Base, Vector3(float(i) * 1.3f, 0.07f, 0), Vector3(1.2f, 0.14f, 1.0f), 0,
                          P::Wood());
            part.mesh.Box(S::Base, Vector3(float(i) * 1.3f, 0.6f, 0), Vector3(1.1f, 0.9f, 0.9f), 0,
                          Color(0.75f, 0.62f, 0.42f));
        }
    }
    auto* box = part.lod0->gameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2, 1, 1.2f));
    box->SetCenter(Vector3(0.6f, 0.5f, 0));
    return Finish(part);
}

GameObject* Site(const MapPartShape& shape) {
    Part part = shape.category == MapPartCategory::Logistics ? Begin<LogisticaGame>(shape)
                                                             : Begin<EdificioGame>(shape);
    if (shape.key.find("estacion_servicio") != std::string::npos)
        GasStation(part, shape);
    else if (shape.key.find("taller") != std::string::npos)
        Workshop(part, shape);
    else if (shape.key == "balanza_camiones")
        WeighStation(part, shape);
    else if (shape.category == MapPartCategory::Logistics)
        Yard(part, shape);
    else
        Home(part, shape);
    RoadNodes(part, shape);
    LaneTemplates::Build(*part.waypoints, shape);
    return Finish(part);
}

}  // namespace

bool MapPartTemplates::IsGroundTile(std::string_view key) {
    return (key == "terreno_llano" || key.starts_with("terreno_colinas")) && MapPartCatalog::Find(key);
}

GameObject* MapPartTemplates::BuildGround(std::string_view key, const GroundHeights& heights) {
    const MapPartShape* shape = MapPartCatalog::Find(key);
    if (!shape || !IsGroundTile(key) || !heights.Valid() ||
        GroundHeights::CornersPerSide(shape->sizeX) != heights.corners() || shape->sizeX != shape->sizeZ)
        return nullptr;
    // Its meshes are its own: kept for sharing they would only outlive it.
    const SharedPartMeshes::Use own(nullptr);
    return Terrain(*shape, &heights);
}

float MapPartTemplates::GroundHeight(std::string_view key, float x, float z) {
    const MapPartShape* shape = MapPartCatalog::Find(key);
    if (!shape || !key.starts_with("terreno_colinas")) return -0.06f;
    return -0.06f + Hills(key, shape->sizeX / 2)(x, z);
}

GameObject* MapPartTemplates::Build(std::string_view key) {
    const MapPartShape* shape = MapPartCatalog::Find(key);
    if (!shape) return nullptr;
    const std::string name(key);
    if (name.starts_with("Manzanas/")) return BlockLayout(name);
    if (name.starts_with("Muros/")) return Wall(name);
    if (name.starts_with("PlacaCartel/")) return Plate(name);
    switch (shape->category) {
        case MapPartCategory::Road:
            return RoadPiece(*shape);
        case MapPartCategory::City:
            return City(*shape);
        case MapPartCategory::Building:
        case MapPartCategory::Logistics:
            return Site(*shape);
        case MapPartCategory::Terrain:
            return Terrain(*shape);
        case MapPartCategory::Sign:
            return Sign(*shape);
        case MapPartCategory::Trees:
            return Trees(*shape);
        case MapPartCategory::Prop:
            return Prop(*shape);
    }
    return nullptr;
}

void MapPartTemplates::Register() {
    MapPartFixtures::Register();
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        const std::string key = shape.key;
        engine::AssetCatalog::RegisterTemplate(key, [key] { return Build(key); }, {"map_parts"});
    }
}

void MapPartTemplates::Unregister() {
    MapPartFixtures::Unregister();
    for (const MapPartShape& shape : MapPartCatalog::All()) engine::AssetCatalog::Unregister(shape.key);
}

}  // namespace game
