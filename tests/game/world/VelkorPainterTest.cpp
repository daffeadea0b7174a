/*
 * Paints generated map parts through the painter and reads the result back from their renderers
 * and meshes. A part is built from its template key, Paintable() finds the record of one paintable
 * piece by its id, and Levels() finds the renderers of that piece at its levels of detail. Tests
 * pass the record to the painter with an index, then compare shared materials, the index left in
 * the record or the UV bounds. The cases cover valid indexes as well as ones outside the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/GroundMaterials.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/VelkorPainter.h"

using namespace game;
using engine::Vector2;

namespace {

// The painter on the generated map parts, as the world builder uses it.
class VelkorPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        painter = engine::GameObject::Create("Painter")->AddComponent<VelkorPainter>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }

    static engine::GameObject* Part(const char* key) {
        engine::GameObject* part = MapPartTemplates::Build(key);
        EXPECT_NE(part, nullptr) << key;
        return part;
    }
    // Gives null for a null part, a part without the component or an unknown id, so one ASSERT on
    // the result covers all three. Levels() has no such check and needs a part that exists.
    static PartePintable* Paintable(engine::GameObject* part, const char* id) {
        auto* component = part ? part->GetComponent<VelkorObjectGame>() : nullptr;
        return component ? component->GetPartePintable(id) : nullptr;
    }
    // The renderers of every detail level of a paintable part, by their marker names.
    static std::vector<engine::MeshRenderer*> Levels(engine::GameObject* part, const std::string& id) {
        std::vector<engine::MeshRenderer*> found;
        // The marker's object name is reduced to its key before comparing, so differently named
        // levels of one piece match the same id.
        for (Pintable* marker : part->GetComponentsInChildren<Pintable>(true))
            if (VelkorObjectGame::MarkerKey(marker->gameObject()->name()) == id)
                found.push_back(marker->GetComponent<engine::MeshRenderer>());
        return found;
    }

    VelkorPainter* painter = nullptr;
};

TEST_F(VelkorPainterTest, EachGroundIndexPaintsItsMaterialOnEveryLevelOfDetail) {
    ASSERT_EQ(painter->terrains.size(), size_t(GroundKind::Count));
    // A set of raw pointers drops repeats, so two grounds sharing one material would make it
    // smaller than the list.
    const std::set<const engine::Material*> distinct = [&] {
        std::set<const engine::Material*> all;
        for (const auto& m : painter->terrains) all.insert(m.get());
        return all;
    }();
    EXPECT_EQ(distinct.size(), painter->terrains.size()) << "every ground is a material of its own";
    // Terrain tiles (hills and flat) and sites have a near and a far ground; a road has one.
    for (const char* key :
         {"terreno_colinas", "terreno_llano", "casa_jugador", "estacion_servicio_chica", "ruta_t"}) {
        SCOPED_TRACE(key);
        engine::GameObject* part = Part(key);
        PartePintable* terrain = Paintable(part, "terreno");
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(terrain->go->name(), "terreno_LOD0");
        const auto levels = Levels(part, "terreno");
        // Of these keys only "ruta_t" starts with "ruta", so it may have a single level while the
        // other four need two or more.
        EXPECT_GE(levels.size(), std::string(key).starts_with("ruta") ? 1u : 2u);
        for (int index = 0; index < int(painter->terrains.size()); ++index) {
            terrain->textureIndex = index;
            painter->CambiarTerreno(*terrain, index);
            for (engine::MeshRenderer* level : levels)
                EXPECT_EQ(level->sharedMaterial(), painter->terrains[size_t(index)])
                    << level->gameObject()->name() << " with " << index;
        }
        engine::Object::DestroyImmediate(part);
    }
}

TEST_F(VelkorPainterTest, AGroundIndexOutsideTheMaterialsFallsBackToTheFirstWithAWarning) {
    // Leaves 0, 1 and 2 as valid indexes. The case of 3 is the first one past the end, and 2 is
    // the last that still paints as asked.
    painter->terrains.resize(3);
    struct Case {
        int stored;
        int painted;
        bool warned;
    };
    const Case cases[] = {{5, 0, true}, {3, 0, true}, {-1, 0, true}, {2, 2, false}};
    engine::GameObject* part = Part("terreno_colinas");
    PartePintable* terrain = Paintable(part, "terreno");
    ASSERT_NE(terrain, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new capture for each case, so a warning from an earlier index is not counted again.
        engine::LogCapture log;
        terrain->textureIndex = c.stored;
        painter->CambiarTerreno(*terrain, c.stored);
        // The painter corrects the record as well as the material: a stored 5 reads 0 afterwards,
        // while a stored 2 stays 2.
        EXPECT_EQ(terrain->textureIndex, c.painted);
        for (engine::MeshRenderer* level : Levels(part, "terreno"))
            EXPECT_EQ(level->sharedMaterial(), painter->terrains[size_t(c.painted)]);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[VelkorPainter]"), c.warned ? 1 : 0);
    }
}

TEST_F(VelkorPainterTest, AVergeIsPlainGravelOrTakesTheGroundBesideIt) {
    engine::GameObject* road = Part("ruta_recta");
    PartePintable* terrain = Paintable(road, "terreno");
    PartePintable* verge = Paintable(road, "banquina");
    ASSERT_TRUE(terrain && verge);
    // The ground is painted first, because the verge copies whatever material the ground has at
    // the time.
    terrain->textureIndex = int(GroundKind::Arena);
    painter->CambiarTerreno(*terrain, terrain->textureIndex);
    auto* vergeRenderer = verge->go->GetComponent<engine::MeshRenderer>();
    struct Case {
        int stored;
        int index;  // what the verge keeps
        bool likeTheGround;
    };
    // Zero means gravel and any other value is kept as 1: 7 and -2 both end as 1 with the sand of
    // the ground. The 0 between them puts the gravel back, so the -2 case has to change the
    // material again.
    for (const Case& c : {Case{7, 1, true}, Case{0, 0, false}, Case{-2, 1, true}, Case{1, 1, true}}) {
        SCOPED_TRACE(c.stored);
        painter->CambiarBanquina(*verge, c.stored);
        EXPECT_EQ(verge->textureIndex, c.index);
        EXPECT_EQ(vergeRenderer->sharedMaterial(),
                  c.likeTheGround ? painter->terrains[size_t(GroundKind::Arena)] : painter->banquina);
    }
    // A road without a ground part keeps its verge as it is, though the index is taken.
    painter->CambiarBanquina(*verge, 0);
    road->GetComponent<VelkorObjectGame>()->partesPintables.erase("terreno");
    painter->CambiarBanquina(*verge, 4);
    EXPECT_EQ(verge->textureIndex, 1);
    EXPECT_EQ(vergeRenderer->sharedMaterial(), painter->banquina);
}

TEST_F(VelkorPainterTest, AUVMoveStartsThePartsUVsAtItsSetsOffsetOnEveryLevel) {
    engine::GameObject* tile = Part("terreno_llano");
    // A second tile from the same template serves as the control. It is measured before any move
    // and never handed to the painter.
    engine::GameObject* other = Part("terreno_llano");
    PartePintable* terrain = Paintable(tile, "terreno");
    ASSERT_NE(terrain, nullptr);
    const auto* scheme = tile->GetComponent<VelkorObjectGame>()->GetPartePintableScheme("terreno");
    ASSERT_NE(scheme, nullptr);
    // Two sets make 0 and 1 the valid indexes, which the out-of-range values below and the later
    // move to set 1 rely on.
    ASSERT_EQ(scheme->uvSet.size(), 2u);
    auto bounds = [](engine::GameObject* part) {
        std::vector<std::pair<Vector2, Vector2>> out;  // min and max UV per level
        for (engine::MeshRenderer* level : Levels(part, "terreno")) {
            const auto& uv = level->GetComponent<engine::MeshFilter>()->sharedMesh()->uv();
            // The bounds start inside out, so the first UV replaces both corners whatever its
            // value.
            Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
            for (const Vector2& p : uv) {
                lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
                hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
            }
            out.emplace_back(lo, hi);
        }
        return out;
    };
    const auto before = bounds(tile);
    const auto untouched = bounds(other);
    ASSERT_GE(before.size(), 2u);
    // Onto the number of sets, or past it: nothing moves (past it with a warning).
    for (int index : {2, 5, -1}) {
        engine::LogCapture log;
        painter->CambiarUV(*terrain, index, true);
        const auto after = bounds(tile);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(after[i].first.x, before[i].first.x);
        // Index 2 equals the number of sets and is ignored silently, while 5 and -1 each log one
        // warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), index == 2 ? 0 : 1) << index;
    }
    painter->CambiarUV(*terrain, 1, true);
    const auto moved = bounds(tile);
    // The expected start comes from the part's own scheme, so the test holds for whatever offset
    // the template gives set 1.
    const Vector2 offset = scheme->uvSet[1].uvSetData->pos;
    // Both levels cover the same ground, so both start at the set's offset.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moved[i].first.x, offset.x, 1e-4f);
        EXPECT_NEAR(moved[i].first.y, offset.y, 1e-4f);
        // Width is the largest minus the smallest u. A pure shift adds the same amount to both and
        // leaves it unchanged, where scaling would not.
        EXPECT_NEAR(moved[i].second.x - moved[i].first.x, before[i].second.x - before[i].first.x, 1e-4f)
            << "the UVs move, they do not stretch";
    }
    // The other tile of the same template keeps its UVs.
    const auto still = bounds(other);
    // A move written into a mesh that both tiles share would shift this tile too.
    for (std::size_t i = 0; i < still.size(); ++i) EXPECT_FLOAT_EQ(still[i].first.x, untouched[i].first.x);
}

}  // namespace
