#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/world/AStarNode.h"
#include "game/world/GroundMaterials.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/RoadNodePlan.h"
#include "game/world/SharedPartMeshes.h"
#include "game/world/SignText.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"
#include "game/world/WorldRegistration.h"

using namespace game;
using engine::Vector3;

namespace {

class MapPartTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    void TearDown() override {
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
};

// The level-of-detail group of a part's own model (a city's stands beside its blocks).
engine::LODGroup* ModelGroup(engine::GameObject& part) {
    engine::Transform* models = part.transform()->Find("contenedor/models/modelo");
    if (!models) models = part.transform()->Find("contenedor/models");
    return models ? models->GetComponent<engine::LODGroup>() : nullptr;
}

std::vector<std::string> SurfacesOf(engine::GameObject* part) {
    std::vector<std::string> found;
    for (auto* collider : part->GetComponentsInChildren<engine::Collider>(true))
        if (collider->sharedMaterial()) found.push_back(collider->sharedMaterial()->name());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

TEST_F(MapPartTemplatesTest, EveryKeyLoadsByAddressWithItsPartComponentAndOneMergedMesh) {
    MapPartTemplates::Register();
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        SCOPED_TRACE(shape.key);
        ASSERT_TRUE(engine::AssetCatalog::KeyExists(shape.key));
        engine::GameObject* part = MapPartTemplates::Build(shape.key);
        ASSERT_NE(part, nullptr);
        EXPECT_NE(part->GetComponent<VelkorObjectGame>(), nullptr);
        // A city's own model stands beside its blocks.
        const std::string models =
            shape.category == MapPartCategory::City ? "contenedor/models/modelo" : "contenedor/models";
        engine::Transform* lod0 = part->transform()->Find(models + "/LOD0");
        ASSERT_NE(lod0, nullptr);
        EXPECT_NE(part->transform()->Find("contenedor/gps"), nullptr);
        // Merged per surface: one renderer per level of detail, a few draw calls, whatever the part
        // holds; beside it only the lamp halos and the text labels of signs.
        auto* group = part->transform()->Find(models)->GetComponent<engine::LODGroup>();
        ASSERT_NE(group, nullptr);
        ASSERT_GE(group->lodCount(), 1);
        const auto& near = group->GetLODs()[0].renderers;
        ASSERT_FALSE(near.empty());
        EXPECT_LE(near[0]->sharedMaterials().size(), 8u);
        EXPECT_EQ(near[0]->transform()->parent(), lod0);
        EXPECT_GT(near[0]->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 3);
        for (auto* renderer : part->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const bool inGroup =
                std::any_of(group->GetLODs().begin(), group->GetLODs().end(), [&](const auto& lod) {
                    return std::any_of(lod.renderers.begin(), lod.renderers.end(),
                                       [&](const auto& r) { return r.get() == renderer; });
                });
            EXPECT_TRUE(inGroup) << renderer->gameObject()->name() << " is drawn at every distance";
        }
        engine::Object::DestroyImmediate(part);
    }
}

TEST_F(MapPartTemplatesTest, SurfacesCarryTheirPhysicMaterials) {
    struct Case {
        const char* key;
        std::vector<std::string> surfaces;
    };
    const Case cases[] = {
        {"ruta_recta", {"Asfalto", "Banquina", "Tierra"}},
        {"autopista_peaje", {"Asfalto", "Banquina", "Tierra"}},
        {"camino_tierra_curva", {"Banquina", "CaminoTierra", "Tierra"}},
        {"cantera", {"Banquina", "CaminoTierra", "Tierra"}},
        {"logistica_grande", {"Asfalto", "Banquina", "Tierra"}},
        {"terreno_colinas", {"Tierra"}},
    };
    for (const Case& c : cases) {
        engine::GameObject* part = MapPartTemplates::Build(c.key);
        ASSERT_NE(part, nullptr) << c.key;
        EXPECT_EQ(SurfacesOf(part), c.surfaces) << c.key;
        engine::Object::DestroyImmediate(part);
    }
}

// On a grade the wheels find asphalt at the road's height all the way up, the ground beside it climbs
// with it, and both meet the flat pieces at the ends: no step to drive into.
TEST_F(MapPartTemplatesTest, AGradesRoadAndGroundClimbWithItFromEndToEnd) {
    struct Case {
        const char* key;
        float rise;           // m over the cell
        float acrossVerge;    // m from the centreline to a point on the ground beside the road
        const char* surface;  // the road's physic material
    };
    const Case cases[] = {
        {"ruta_pendiente_3", 1.8f, 12, "Asfalto"},
        {"ruta_pendiente_7", 4.2f, 12, "Asfalto"},
        {"autopista_pendiente_5", 3.0f, 20, "Asfalto"},
        {"camino_tierra_pendiente_7", 4.2f, 12, "CaminoTierra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::GameObject* part = MapPartTemplates::Build(c.key);
        ASSERT_NE(part, nullptr);
        engine::Physics::SyncTransforms();
        for (float z : {-29.0f, -15.0f, 0.0f, 15.0f, 29.0f}) {
            const float road = c.rise * (z + 30) / 60;
            engine::RaycastHit hit;
            // The right-hand lane's wheel track.
            constexpr auto kSolid = engine::QueryTriggerInteraction::Ignore;  // not the lane nodes
            const uint32_t all = engine::Physics::kDefaultRaycastLayers;
            ASSERT_TRUE(engine::Physics::Raycast(Vector3(2, 50, z), Vector3(0, -1, 0), hit, 100, all, kSolid)) << z;
            EXPECT_NEAR(hit.point.y, road, 0.08f) << z;
            ASSERT_TRUE(hit.collider && hit.collider->sharedMaterial());
            EXPECT_EQ(hit.collider->sharedMaterial()->name(), c.surface) << z;
            ASSERT_TRUE(engine::Physics::Raycast(Vector3(c.acrossVerge, 50, z), Vector3(0, -1, 0), hit, 100, all,
                                                 kSolid))
                << z;
            EXPECT_NEAR(hit.point.y, road, 0.08f) << z;
            EXPECT_EQ(hit.collider->sharedMaterial()->name(), "Tierra") << z;
        }
        engine::Object::DestroyImmediate(part);
        // Raised, the grade stands on its bank: 6 m out from its edge the ground is 4 m lower.
        engine::GameObject* bank = MapPartTemplates::Build(std::string(MapPartCatalog::kBankPrefix) + c.key);
        ASSERT_NE(bank, nullptr);
        engine::Physics::SyncTransforms();
        for (float z : {-20.0f, 0.0f, 20.0f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(Vector3(36, 50, z), Vector3(0, -1, 0), hit)) << z;
            EXPECT_NEAR(hit.point.y, c.rise * (z + 30) / 60 - 4, 0.3f) << z;
        }
        engine::Object::DestroyImmediate(bank);
    }
}

// A hairpin is lit: its lamp stands on the outside of the apex, clear of both lanes.
TEST_F(MapPartTemplatesTest, TheHairpinsLampStandsOutsideItsApex) {
    engine::GameObject* part = MapPartTemplates::Build("ruta_horquilla");
    ASSERT_NE(part, nullptr);
    auto* light = part->GetComponentInChildren<engine::Light>(true);
    ASSERT_NE(light, nullptr);
    const MapPartShape* shape = MapPartCatalog::Find("ruta_horquilla");
    float apex = -1e9f;
    for (const Vector3& p : shape->roads.front().points) apex = std::max(apex, p.z);
    const Vector3 at = light->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 0.5f);
    EXPECT_GT(at.z, apex + MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane));
    EXPECT_LT(at.z, shape->sizeZ / 2);
    engine::Object::DestroyImmediate(part);
}

TEST_F(MapPartTemplatesTest, TheGroundOfAHillTileRisesWithItsHills) {
    engine::GameObject* hills = MapPartTemplates::Build("terreno_colinas");
    ASSERT_NE(hills, nullptr);
    auto* ground = hills->GetComponentInChildren<engine::MeshCollider>(true);
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->sharedMesh());
    float highest = -1, edge = 0;
    for (const Vector3& v : ground->sharedMesh()->vertices) {
        highest = std::max(highest, v.y);
        if (std::fabs(v.x) >= MapPartCatalog::kTerrainTile / 2 - 0.01f)
            edge = std::max(edge, std::fabs(v.y + 0.06f));
    }
    EXPECT_GT(highest, 8.0f);  // hills a truck climbs, not a flat box under them
    EXPECT_LT(edge, 0.01f);    // flat where the next tile starts
    engine::Object::DestroyImmediate(hills);
}

TEST_F(MapPartTemplatesTest, RoadNodeAndLaneEndsLieWhereTheNextPieceStarts) {
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        if (shape.ends.empty()) continue;
        SCOPED_TRACE(shape.key);
        engine::GameObject* part = MapPartTemplates::Build(shape.key);
        ASSERT_NE(part, nullptr);
        std::vector<Vector3> nodeEnds, laneEnds;
        const auto nodes = part->GetComponentsInChildren<AStarNode>(true);
        for (auto* node : nodes) {
            if (node->isEnd) nodeEnds.push_back(node->transform()->localPosition());
            // Every node leads on, but a one-way road's last, which leads on into the next piece.
            const bool ledTo = std::any_of(nodes.begin(), nodes.end(), [&](AStarNode* other) {
                return std::any_of(other->connections.begin(), other->connections.end(),
                                   [&](const auto& c) { return c.get() == node; });
            });
            EXPECT_TRUE(!node->connections.empty() || (node->isEnd && ledTo));
        }
        // A lane crosses the edge where a node starts into the part or a connector leads out of it.
        for (auto* lane : part->GetComponentsInChildren<WaypointGame>(true)) {
            laneEnds.push_back(lane->transform()->localPosition());
            if (lane->wpConnector)
                laneEnds.push_back(lane->transform()->localPosition() + lane->wpConnector->localPosition());
        }
        for (const RoadEnd& end : shape.ends) {
            // A highway ends in one node per carriageway, a road in one on its centreline.
            std::vector<Vector3> wanted{end.position};
            if (end.roadClass == RoadClass::Highway) {
                const Vector3 right = engine::Quaternion::Euler(0, end.headingDegrees + 90, 0) *
                                      Vector3(0, 0, RoadNodePlan::kCarriageway);
                wanted = {end.position + right, end.position - right};
            }
            for (const Vector3& want : wanted) {
                const bool node = std::any_of(nodeEnds.begin(), nodeEnds.end(), [&](const Vector3& p) {
                    return (p - want).magnitude() < 0.5f;
                });
                EXPECT_TRUE(node) << "no road node at the end heading " << end.headingDegrees;
            }
            // Every lane of the end's class crosses the edge at its offset from the centreline.
            for (float offset : MapPartCatalog::LaneOffsets(
                     end.roadClass == RoadClass::Dirt ? RoadClass::TwoLane : end.roadClass))
                for (float side : {-1.0f, 1.0f}) {
                    const Vector3 across = engine::Quaternion::Euler(0, end.headingDegrees + 90, 0) *
                                           Vector3(0, 0, side * offset);
                    const Vector3 want = end.position + across;
                    EXPECT_TRUE(std::any_of(laneEnds.begin(), laneEnds.end(),
                                            [&](const Vector3& p) { return (p - want).magnitude() < 0.5f; }))
                        << "no lane node at " << want.x << ", " << want.z;
                }
        }
        engine::Object::DestroyImmediate(part);
    }
}

// Every piece's navigator links run the way its lanes do: none against the lanes beside it, and
// a lane its way along every link longer than a junction's hop. Round the ring only anticlockwise,
// down a ramp only from its own carriageway, and never from the highway up to the bridge over it.
TEST_F(MapPartTemplatesTest, EveryPiecesRoadNodesLinkOnlyTheWaysItsLanesRun) {
    constexpr float kReach = 4.0f;  // m from a link's middle to the lanes of its road
    struct Segment {
        Vector3 a, b;
    };
    auto nearest = [](const std::vector<Segment>& lanes, const Vector3& p, const Vector3& way) {
        float best = 1e9f;
        for (const Segment& lane : lanes) {
            const Vector3 ab = lane.b - lane.a;
            if (Vector3::Dot(Vector3(ab.x, 0, ab.z).normalized(), Vector3(way.x, 0, way.z).normalized()) < 0.5f)
                continue;
            const float t = std::clamp(Vector3::Dot(p - lane.a, ab) / std::max(ab.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            const Vector3 q = lane.a + ab * t;
            best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
        }
        return best;
    };
    int oneWay = 0, links = 0;
    for (const MapPartShape& shape : MapPartCatalog::All()) {
        if (shape.roads.empty() || shape.category != MapPartCategory::Road) continue;
        SCOPED_TRACE(shape.key);
        engine::GameObject* part = MapPartTemplates::Build(shape.key);
        ASSERT_NE(part, nullptr);
        std::vector<Segment> lanes;
        for (auto* lane : part->GetComponentsInChildren<WaypointGame>(true)) {
            if (!lane->wpConnector) continue;
            const Vector3 a = lane->transform()->localPosition(), b = a + lane->wpConnector->localPosition();
            if (!lane->isCurve || !lane->wpCurveCenter) {
                lanes.push_back({a, b});
                continue;
            }
            // An arc in short pieces about its centre.
            const Vector3 c = a + lane->wpCurveCenter->localPosition();
            const float r = std::hypot(a.x - c.x, a.z - c.z), start = std::atan2(a.x - c.x, a.z - c.z);
            float sweep = std::atan2(b.x - c.x, b.z - c.z) - start;
            while (sweep > 3.14159f) sweep -= 6.28318f;
            while (sweep < -3.14159f) sweep += 6.28318f;
            Vector3 previous = a;
            for (int k = 1; k <= 12; ++k) {
                const float angle = start + sweep * float(k) / 12;
                const Vector3 p(c.x + r * std::sin(angle), a.y, c.z + r * std::cos(angle));
                lanes.push_back({previous, p});
                previous = p;
            }
        }
        for (auto* node : part->GetComponentsInChildren<AStarNode>(true)) {
            const Vector3 a = node->transform()->localPosition();
            for (const auto& next : node->connections) {
                const Vector3 b = next->transform()->localPosition(), middle = (a + b) * 0.5f;
                ++links;
                const bool back = std::any_of(next->connections.begin(), next->connections.end(),
                                              [&](const auto& c) { return c.get() == node; });
                oneWay += back ? 0 : 1;
                // A link climbs no steeper than a road: none leads between a bridge and the road under it.
                EXPECT_LE(std::fabs(a.y - b.y), 0.1f * std::hypot(b.x - a.x, b.z - a.z) + 0.3f)
                    << "a link between levels at " << a.x << ", " << a.z;
                EXPECT_FALSE(nearest(lanes, middle, b - a) > kReach && nearest(lanes, middle, a - b) < kReach)
                    << "against the lanes at " << middle.x << ", " << middle.z;
                if (Vector3(b.x - a.x, 0, b.z - a.z).magnitude() >= 6.0f) {
                    EXPECT_LT(nearest(lanes, middle, b - a), kReach) << "no lane along " << middle.x << ", " << middle.z;
                }
            }
        }
        engine::Object::DestroyImmediate(part);
    }
    EXPECT_GT(links, 500);
    EXPECT_GT(oneWay, 100) << "the ring, the ramps and the carriageways are one-way";
}

TEST_F(MapPartTemplatesTest, SitesCarryTheirZonesAndLitRoadsTheirLights) {
    struct Case {
        const char* key;
        const char* child;
    };
    const Case cases[] = {{"estacion_servicio_chica", "zona_nafta"},
                          {"estacion_servicio_grande_entera", "zona_aire"},
                          {"estacion_servicio_grande", "zonas_interactivas"},
                          {"taller_mecanico_ruta", "zona_taller"},
                          {"taller_mecanico_ciudad", "zona_taller"},
                          {"logistica_chica", "lugar_carga"},
                          {"ruta_cruce", "luces"},
                          {"autopista_peaje", "mapa"},
                          {"ciudad_b", "manzana_comercial_2"},
                          {"cartel_ruta_dos", "placa_2"}};
    for (const Case& c : cases) {
        engine::GameObject* part = MapPartTemplates::Build(c.key);
        ASSERT_NE(part, nullptr) << c.key;
        EXPECT_NE(part->transform()->FindDeep(c.child), nullptr) << c.key << " lacks " << c.child;
        engine::Object::DestroyImmediate(part);
    }
    EXPECT_EQ(MapPartTemplates::Build("ruta_inexistente"), nullptr);
}

TEST_F(MapPartTemplatesTest, TheWorldsRegistrationOffersTheTemplatesAndTakesThemBack) {
    RegisterWorld();
    for (const char* key :
         {"ruta_recta", "ciudad_c", "cantera", "Manzanas/comercial/tiendas_2", "PlacaCartel/autopista"})
        EXPECT_TRUE(engine::AssetCatalog::KeyExists(key)) << key;
    UnregisterWorld();
    EXPECT_FALSE(engine::AssetCatalog::KeyExists("ruta_recta"));
}

engine::Camera* EyeAt(float distance) {
    engine::GameObject* go = engine::GameObject::Create("Eye");
    go->transform()->SetPosition(Vector3(0, 2, -distance));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60);
    return camera;
}

int VerticesOf(const engine::Renderer* renderer) {
    return renderer->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount();
}

TEST_F(MapPartTemplatesTest, BuildingsTreesAndBlocksDrawACheaperMeshFarAway) {
    engine::Camera* near = EyeAt(60);
    engine::Camera* far = EyeAt(1000);
    for (const char* key :
         {"estacion_servicio_grande", "taller_mecanico_ruta", "logistica_grande", "casa_jugador",
          "arboles_robles_3", "arboles_pinos_2", "Manzanas/comercial/tiendas_1", "ciudad_a"}) {
        SCOPED_TRACE(key);
        engine::GameObject* part = MapPartTemplates::Build(key);
        ASSERT_NE(part, nullptr);
        auto* group = ModelGroup(*part);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->lodCount(), 2);
        const int full = VerticesOf(group->GetLODs()[0].renderers[0].get());
        const int coarse = VerticesOf(group->GetLODs()[1].renderers[0].get());
        EXPECT_LT(coarse, full * 3 / 4) << full << " vertices near, " << coarse << " far";
        EXPECT_GT(coarse, 0);
        EXPECT_EQ(group->SelectLevel(*near), 0);
        EXPECT_EQ(group->SelectLevel(*far), 1);
        engine::Object::DestroyImmediate(part);
    }
    // Ground is never dropped, however far: a road seen from 5 km still shows.
    engine::GameObject* road = MapPartTemplates::Build("autopista_recta");
    auto* group = road->transform()->Find("contenedor/models")->GetComponent<engine::LODGroup>();
    engine::Camera* horizon = EyeAt(5000);
    horizon->SetFarClipPlane(6000);
    EXPECT_GE(group->SelectLevel(*horizon), 0);
    engine::Object::DestroyImmediate(road);
}

TEST_F(MapPartTemplatesTest, LitPartsCarryALightHalosAndTheRendererThatTriggersThem) {
    struct Case {
        const char* key;
        bool lit;
        const char* trigger;  // the LOD0 renderer the street-light set-up watches
    };
    const Case cases[] = {{"ruta_cruce", true, "ruta_LOD0"},
                          {"autopista_peaje", true, "ruta_LOD0"},
                          {"estacion_servicio_chica", true, "base_LOD0"},
                          {"logistica_chica", true, "base_LOD0"},
                          {"ciudad_b", true, "ciudad_LOD0"},
                          {"ruta_recta", false, "ruta_LOD0"},
                          {"casa_jugador", false, "base_LOD0"},
                          {"cantera", false, "base_LOD0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::GameObject* part = MapPartTemplates::Build(c.key);
        ASSERT_NE(part, nullptr);
        auto* group = ModelGroup(*part);
        ASSERT_NE(group, nullptr);
        const auto& near = group->GetLODs()[0].renderers;
        EXPECT_TRUE(std::any_of(near.begin(), near.end(),
                                [&](const auto& r) { return r->gameObject()->name() == c.trigger; }));
        auto lights = part->GetComponentsInChildren<engine::Light>(false);
        auto halos = part->GetComponentsInChildren<RoadLightHotMark>(false);
        if (!c.lit) {
            EXPECT_TRUE(lights.empty());
            EXPECT_TRUE(halos.empty());
            engine::Object::DestroyImmediate(part);
            continue;
        }
        // One spot light, enabled and shining down over the lamps, for the controller to switch.
        ASSERT_EQ(lights.size(), 1u);
        EXPECT_TRUE(lights[0]->isActiveAndEnabled());
        EXPECT_EQ(lights[0]->type(), engine::LightType::Spot);
        EXPECT_LT(lights[0]->transform()->forward().y, -0.9f);
        EXPECT_GE(lights[0]->range(), 18.0f);
        ASSERT_EQ(halos.size(), 1u);
        auto* halo = halos[0]->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(halo, nullptr);
        EXPECT_GT(VerticesOf(halo), 0);
        engine::Object::DestroyImmediate(part);
    }
}

bool Inked(const engine::Texture2D& picture, int x0, int x1) {
    for (int y = 8; y < picture.height() - 8; ++y)
        for (int x = x0; x < x1; ++x)
            if (picture.GetPixel(x, y).r > 0.8f) return true;
    return false;
}

TEST_F(MapPartTemplatesTest, SignTextsAreDrawnLettersThatTheMapsRecordsName) {
    // The letters are drawn: ink in the middle of the board, not a bar; other texts, other pictures.
    const engine::Color ink(1, 1, 1), board(0.1f, 0.4f, 0.2f);
    auto toll = SignText::Picture("TOLL", 256, 64, ink, board);
    auto other = SignText::Picture("Redrock", 256, 64, ink, board);
    ASSERT_TRUE(toll && other);
    EXPECT_TRUE(Inked(*toll, 100, 156));
    EXPECT_FALSE(Inked(*toll, 10, 40));  // centred, with room either side
    int differ = 0;
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 256; x += 2) differ += toll->GetPixel(x, y).r != other->GetPixel(x, y).r ? 1 : 0;
    EXPECT_GT(differ, 100);
    EXPECT_EQ(SignText::Picture("TOLL", 256, 64, ink, board), toll);  // one picture per text

    // The toll plaza says so, and exit plates carry their number.
    auto textsOf = [](engine::GameObject* go) {
        std::vector<std::string> texts;
        for (SignText* label : go->GetComponentsInChildren<SignText>(false)) texts.push_back(label->text());
        return texts;
    };
    engine::GameObject* plaza = MapPartTemplates::Build("autopista_peaje");
    const auto plazaTexts = textsOf(plaza);
    EXPECT_EQ(std::count(plazaTexts.begin(), plazaTexts.end(), "TOLL"), 4);
    engine::GameObject* exit = MapPartTemplates::Build("PlacaCartel/salida_7");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(textsOf(exit).back(), "EXIT 7");

    // A sign shows the map's region names on its labels by the record's numbers, from 1; numbers
    // out of range and maps without regions leave the template's text.
    struct Case {
        std::vector<int> regionValue;
        std::vector<std::string> regions;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{{2, 1}, {"Redrock", "Pine Falls"}, {"Pine Falls", "Redrock"}},
                          {{2, 1}, {}, {"Town", "Town"}},
                          {{3, 0}, {"Redrock", "Pine Falls"}, {"Town", "Town"}},
                          {{1}, {"Redrock"}, {"Redrock", "Town"}}};
    for (const Case& c : cases) {
        engine::GameObject* sign = MapPartTemplates::Build("cartel_ruta_dos");
        for (const char* holder : {"placa_1", "placa_2"}) {
            engine::GameObject* plate = MapPartTemplates::Build("PlacaCartel/flecha_derecha");
            engine::Transform* plates = sign->transform()->FindDeep(holder)->Find("placas");
            ASSERT_NE(plates, nullptr) << holder;
            plate->transform()->SetParent(plates, false);
        }
        SignText::ApplyRegionNames(*sign, c.regionValue, c.regions);
        EXPECT_EQ(textsOf(sign), c.shown);
        engine::Object::DestroyImmediate(sign);
    }
    engine::Object::DestroyImmediate(plaza);
    engine::Object::DestroyImmediate(exit);
}

// A large map repeats its parts thousands of times: within one world build a repeated part's meshes
// are made once, and so is a paintable ground aligned to the map for parts a whole number of texture
// repeats apart (the same ground drawn); half a repeat off, the ground is a mesh of its own, and
// painting one part leaves its twin as it was.
TEST_F(MapPartTemplatesTest, RepeatedPartsShareTheirMeshesAndTheirGroundWhereItLooksTheSame) {
    auto meshAt = [](const engine::GameObject* part, const char* path) -> const engine::Mesh* {
        engine::Transform* found = part ? part->transform()->Find(path) : nullptr;
        auto* filter = found ? found->GetComponent<engine::MeshFilter>() : nullptr;
        return filter ? filter->sharedMesh().get() : nullptr;
    };
    constexpr const char* kTrees = "contenedor/models/LOD0/base_LOD0";
    constexpr const char* kRoad = "contenedor/models/LOD0/ruta_LOD0";
    constexpr const char* kGround = "contenedor/models/LOD0/terreno_LOD0";
    SharedPartMeshes store;
    std::vector<engine::GameObject*> built;
    engine::GameObject* map = engine::GameObject::Create("map");
    constexpr float kRepeat = GroundMaterials::kMetresPerTexture;
    {
        const SharedPartMeshes::Use sharing(&store);
        for (const char* key :
             {"arboles_pinos_2", "arboles_pinos_2", "arboles_pinos_3", "ruta_recta", "ruta_recta", "ruta_recta"})
            built.push_back(MapPartTemplates::Build(key));
        for (engine::GameObject* part : built) ASSERT_NE(part, nullptr);
        // Far out, where float rounding of the map positions shows.
        const Vector3 at[3] = {Vector3(4 * kRepeat, 0, 8 * kRepeat), Vector3(400 * kRepeat, 0, -300 * kRepeat),
                               Vector3(4.5f * kRepeat, 0, 8 * kRepeat)};
        for (int i = 0; i < 3; ++i) {
            built[3 + i]->transform()->SetPosition(at[i]);
            built[3 + i]->transform()->SetParent(map->transform(), true);
            GroundMaterials::AlignToMap(*map->transform(), *built[3 + i]);
        }
    }
    const engine::GameObject* alone = MapPartTemplates::Build("arboles_pinos_2");
    ASSERT_TRUE(meshAt(built[0], kTrees));
    EXPECT_EQ(meshAt(built[0], kTrees), meshAt(built[1], kTrees));
    EXPECT_NE(meshAt(built[0], kTrees), meshAt(built[2], kTrees));  // another part, other trees
    ASSERT_TRUE(meshAt(built[3], kRoad));
    EXPECT_EQ(meshAt(built[3], kRoad), meshAt(built[4], kRoad));
    ASSERT_TRUE(meshAt(built[3], kGround));
    EXPECT_EQ(meshAt(built[3], kGround), meshAt(built[4], kGround));
    EXPECT_NE(meshAt(built[3], kGround), meshAt(built[5], kGround));
    // The ground's coordinates run with the map: half a repeat further on, half a texture on.
    const auto& uv = meshAt(built[3], kGround)->uv();
    const auto& shifted = meshAt(built[5], kGround)->uv();
    ASSERT_EQ(uv.size(), shifted.size());
    ASSERT_FALSE(uv.empty());
    std::size_t halfOn = 0;  // walls across x take z for u and stay
    for (std::size_t i = 0; i < uv.size(); ++i) {
        const float dx = shifted[i].x - uv[i].x, frac = dx - std::floor(dx);
        EXPECT_TRUE(std::fabs(frac - 0.5f) < 0.01f || frac < 0.01f || frac > 0.99f) << i << ": " << dx;
        halfOn += std::fabs(frac - 0.5f) < 0.01f ? 1 : 0;
        const float dy = shifted[i].y - uv[i].y;
        EXPECT_NEAR(dy, std::round(dy), 0.01f) << i;
    }
    EXPECT_GE(halfOn * 2, uv.size());
    // Outside a build nothing is shared.
    EXPECT_NE(meshAt(alone, kTrees), meshAt(built[0], kTrees));

    // Painting takes the part's own copy first.
    auto* painted = built[0]->transform()->Find(kTrees)->GetComponent<engine::MeshFilter>();
    const std::vector<engine::Vector2> before = meshAt(built[1], kTrees)->uv();
    std::vector<engine::Vector2> moved = before;
    for (engine::Vector2& uv : moved) uv.x += 0.5f;
    painted->mesh()->SetUV(moved);
    EXPECT_EQ(meshAt(built[1], kTrees)->uv(), before);
    EXPECT_NE(painted->sharedMesh()->uv(), before);
    EXPECT_GE(store.shared, 2);  // at least the second wood and the second road
    engine::Object::DestroyImmediate(map);
}

}  // namespace
