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
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/AStarNode.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/MapPartTemplates.h"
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
        engine::Transform* lod0 = part->transform()->Find("contenedor/models/LOD0");
        ASSERT_NE(lod0, nullptr);
        EXPECT_NE(part->transform()->Find("contenedor/gps"), nullptr);
        // Merged per surface: one renderer, a few draw calls, whatever the part holds.
        auto renderers = part->GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_EQ(renderers.size(), 1u);
        EXPECT_LE(renderers[0]->sharedMaterials().size(), 8u);
        EXPECT_EQ(renderers[0]->gameObject(), lod0->gameObject());
        EXPECT_GT(lod0->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 3);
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
        for (auto* node : part->GetComponentsInChildren<AStarNode>(true)) {
            if (node->isEnd) nodeEnds.push_back(node->transform()->localPosition());
            EXPECT_FALSE(node->neighbours.empty());
        }
        for (auto* lane : part->GetComponentsInChildren<WaypointGame>(true))
            if (lane->isEnd) laneEnds.push_back(lane->transform()->localPosition());
        for (const RoadEnd& end : shape.ends) {
            const bool node = std::any_of(nodeEnds.begin(), nodeEnds.end(), [&](const Vector3& p) {
                return (p - end.position).magnitude() < 0.5f;
            });
            EXPECT_TRUE(node) << "no road node at the end heading " << end.headingDegrees;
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

TEST_F(MapPartTemplatesTest, SitesCarryTheirZonesAndLitRoadsTheirLights) {
    struct Case {
        const char* key;
        const char* child;
    };
    const Case cases[] = {{"estacion_servicio_chica", "zona_nafta"},
                          {"estacion_servicio_grande_entera", "zona_aire"},
                          {"estacion_servicio_grande", "techo"},
                          {"taller_mecanico_ruta", "zona_taller"},
                          {"taller_mecanico_ciudad", "zona_taller"},
                          {"logistica_chica", "lugar_carga"},
                          {"ruta_cruce", "luces"},
                          {"autopista_peaje", "techo"},
                          {"ciudad_b", "manzana_comercial_2"},
                          {"cartel_ruta_dos", "placa_2"}};
    for (const Case& c : cases) {
        engine::GameObject* part = MapPartTemplates::Build(c.key);
        ASSERT_NE(part, nullptr) << c.key;
        EXPECT_NE(part->transform()->FindDeep(c.child), nullptr) << c.key << " lacks " << c.child;
        engine::Object::DestroyImmediate(part);
    }
    engine::GameObject* roof = MapPartTemplates::Build("estacion_servicio_grande");
    auto* trigger = roof->transform()->FindDeep("techo")->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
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

}  // namespace
