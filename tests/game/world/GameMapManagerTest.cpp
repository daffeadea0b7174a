/*
 * Builds small maps from JSON text with the map builder and checks the objects, log lines and
 * events that come out. A shared fixture resets the engine, registers the part templates, fills a
 * world record and subscribes to the builder's events. Each test alters that record or the
 * settings around it, then runs the build frame by frame until the world is announced or a failure
 * is reported. Results are read back mostly from the builder's child objects, looked up by name.
 * Further tests cover parts kept until they come into range, ground relief, paint, and objects
 * that search for the ground beneath them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/world/GameMapManager.h"
#include "game/world/GroundChecker.h"
#include "game/world/GroundHeights.h"
#include "game/world/GroundMaterials.h"
#include "game/world/MapPartMarkers.h"
#include "game/world/MapPartStatus.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/SignText.h"
#include "game/world/VelkorObjectGame.h"

using namespace game;
using engine::Vector3;

namespace {

// A small world of the shipped templates, built by the world builder as the level builds a map.
class GameMapManagerTest : public ::testing::Test {
  protected:
    // Fills only some lists of the record: regions, roads, signs, trees, special points and
    // checkpoints. Ground tiles and buildings are left as they are, and so are the counters, so a
    // test that calls this a second time has to clear those itself.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        MapPartTemplates::Register();
        builder = engine::GameObject::Create("MapManager")->AddComponent<GameMapManager>();
        // The handler notes the builder's state at the moment of the event, because afterwards the
        // loaded flag has changed and the order of the two could no longer be told.
        created = GameMapManager::onWorldCreated += [this] {
            ++worlds;
            builtBeforeEvent = builder->escenarioLoaded;
            progressAtEvent = progress.empty() ? 0 : progress.back();
        };
        // Assignment and += group from right to left, so the handle receives what the subscription
        // returns, not a sum. TearDown needs that handle to unsubscribe.
        failedHandle = GameMapManager::onBuildFailed +=
            [this](const std::string& why) { failures.push_back(why); };
        progressHandle = GameMapManager::onProgress += [this](float v) { progress.push_back(v); };
        // The repeated name is the first of the two records that the build is expected to skip;
        // the road at x 60, whose key has no template, is the second.
        world.regiones = {Region("Redrock"), Region("Cedar Falls"), Region("Redrock")};
        world.rutas = {Road("ruta_recta", 0), Road("ruta_que_no_existe", 60), Road("ruta_recta", 120)};
        SaveCartel sign;
        sign.id = "cartel_1";
        sign.gamePrefab = "cartel_ruta_dos";
        // Region numbers count from 1: 2 reads as Cedar Falls and 1 as Redrock, which gives the
        // order of texts the first test expects on the sign.
        sign.regionValue = {2, 1};
        sign.pos = Vector3(0, 6, 0);  // above the road: its models come down onto it
        sign.placas = {{"placa_1", "flecha_derecha"}, {"placa_2", "flecha_izquierda"}};
        // The copy differs from the road sign in its id alone, so when it is left out of the build
        // the id must be the reason, not the template or the position.
        SaveCartel ad = sign;
        ad.id = "cartel_ruta_publi";
        world.carteles = {ad, sign};
        SaveArbol trees;
        trees.id = "arboles_1";
        trees.gamePrefab = "arboles_pinos_3";
        trees.pos = Vector3(30, 0, 40);
        world.arboles = {trees};
        // Two truck homes, at x 5 and x 25, with the trailer's between them at 15, so each
        // possible pick shows as a different number.
        world.specialPoints = {Point("truck_spawn", 5), Point("trailer_spawn", 15), Point("truck_spawn", 25)};
        SaveCheckpoint both;
        both.checkpointId = 7;
        both.pos = Vector3(100, 0, 0);
        SaveCheckpoint to;
        to.checkpointId = 9;
        to.pos = Vector3(200, 0, 0);
        world.checkpoints = {both, to};
    }
    // The events are static and their handlers capture this fixture, so they must be unsubscribed
    // before it is destroyed, or the next build would call into a dead object. One test also calls
    // this midway, followed by SetUp, to start afresh.
    void TearDown() override {
        GameMapManager::onWorldCreated -= created;
        GameMapManager::onBuildFailed -= failedHandle;
        GameMapManager::onProgress -= progressHandle;
        MapPartTemplates::Unregister();
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }

    static SaveRegion Region(const char* name) {
        SaveRegion r;
        r.id = name;
        r.name = name;
        return r;
    }
    static SaveRuta Road(const char* key, float x) {
        SaveRuta r;
        r.id = key;
        r.gamePrefab = key;
        r.pos = Vector3(x, 0, 0);
        return r;
    }
    static SaveSpecialPoint Point(const char* id, float x) {
        SaveSpecialPoint p;
        p.id = id;
        p.pos = Vector3(x, 0, 0);
        return p;
    }

    // Runs at most 60 frames and stops at the first announcement or failure. Both are tested
    // before the first frame too, so a test that builds again must first put worlds back to 0 and
    // have failures empty; otherwise no frame runs and the new build gets no further.
    void Build(const std::string& json) {
        builder->StartCoroutine(builder->CreateEscenarioFromJson(json));
        for (int i = 0; i < 60 && worlds == 0 && failures.empty(); ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
    // Looks at the builder's direct children only and wants the whole name to match. A part deeper
    // in the tree, or one whose name merely starts the same, is not counted.
    int Count(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < builder->transform()->childCount(); ++i)
            n += builder->transform()->GetChild(i)->gameObject()->name() == name ? 1 : 0;
        return n;
    }

    GameMapManager* builder = nullptr;
    SaveEscenario world;
    int worlds = 0;
    // Starts at the value the test rejects, so a handler that never ran cannot look like a correct
    // order of events.
    bool builtBeforeEvent = true;
    float progressAtEvent = 0;
    std::vector<std::string> failures;
    std::vector<float> progress;
    engine::EventHandle created, failedHandle, progressHandle;
};

TEST_F(GameMapManagerTest, BuildsEveryGoodRecordSkipsTheBadOnesAndAnnouncesTheWorldOnce) {
    Build(engine::ToJsonString(world));
    // The streamed text is evaluated only when the assertion fails, that is when there is a
    // failure to show, so front() is never called on an empty list.
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(worlds, 1);
    EXPECT_FALSE(builtBeforeEvent) << "the world is announced before it counts as loaded";
    EXPECT_TRUE(builder->escenarioLoaded);
    EXPECT_FLOAT_EQ(progressAtEvent, 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar never goes back";
    // The unknown road and the second region of one name are left out, with a warning each.
    EXPECT_EQ(Count("ruta_recta"), 2);
    EXPECT_EQ(Count("ruta_que_no_existe"), 0);
    EXPECT_EQ(builder->regionNames, (std::vector<std::string>{"Redrock", "Cedar Falls"}));
    // The unknown road and the repeated region make two. The ad board's sign is left out as well,
    // yet does not count as a skipped record.
    EXPECT_EQ(builder->skippedRecords, 2);
    // The ad board's sign belongs to the ad boards; the road sign reads its regions 2 and 1.
    EXPECT_EQ(Count("cartel_ruta_publi"), 0);
    ASSERT_EQ(Count("cartel_1"), 1);
    engine::Transform* sign = builder->transform()->Find("cartel_1");
    std::vector<std::string> texts;
    for (SignText* label : sign->GetComponentsInChildren<SignText>(false)) texts.push_back(label->text());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Cedar Falls");
    EXPECT_EQ(texts[1], "Redrock");
    // The sign's models stand on the road under it.
    engine::Transform* models = sign->Find("contenedor/models");
    ASSERT_NE(models, nullptr);
    // The record puts the sign at y 6. The margin accepts heights from -0.03 to 0.07, so models
    // left at the sign's own height would fail.
    EXPECT_NEAR(models->position().y, 0.02f, 0.05f);
    // Homes from the special points: the later of two truck homes.
    ASSERT_TRUE(builder->truckHome && builder->trailerHome);
    // Truck homes stand at 5 and 25 and the last record wins, so 5 here would mean that the first
    // one was kept.
    EXPECT_FLOAT_EQ(builder->truckHome->position().x, 25);
    EXPECT_FLOAT_EQ(builder->trailerHome->position().x, 15);
    // Every part streams: a status on each.
    for (const char* name : {"ruta_recta", "cartel_1", "arboles_pinos_3"}) {
        engine::Transform* part = builder->transform()->Find(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_NE(part->GetComponent<MapPartStatus>(), nullptr) << name;
    }
}

// The record names arboles_pinos_3 throughout; the setting alone changes which group is built from
// it. With an amount of 1 the same record yields arboles_pinos_1, and with 0 it yields nothing.
TEST_F(GameMapManagerTest, TheTreeSettingPicksTheGroupsDensity) {
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<Settings>();
    struct Case {
        int treesAmount;
        const char* instance;  // empty: no tree group at all
    };
    const Case cases[] = {{0, ""}, {1, "arboles_pinos_1"}, {2, "arboles_pinos_2"}, {3, "arboles_pinos_3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treesAmount);
        settings->graphics.treesAmount = c.treesAmount;
        // The same builder is used for every case, so the counter is cleared to let Build run its
        // frames again. Parts of the build before must be gone by then: left in place, they would
        // raise the group count above 1 from the third case on.
        worlds = 0;
        Build(engine::ToJsonString(world));
        ASSERT_EQ(worlds, 1);
        int groups = 0;
        for (ArbolGame* group : builder->GetComponentsInChildren<ArbolGame>()) {
            ++groups;
            EXPECT_EQ(group->gameObject()->name(), c.instance);
        }
        EXPECT_EQ(groups, *c.instance ? 1 : 0);
    }
}

TEST_F(GameMapManagerTest, TheJobsEndPointsComeFromTheMapsCheckpoints) {
    auto* player = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    player->profile = std::make_shared<PlayerProfile>();
    // A reference into the player's profile, so the positions that the build writes there are seen
    // without fetching the job again.
    CurrentJobSaveData& job = *player->profile->currentJob;
    // The job is not accepted, which shows that the end points are filled from the ids alone: 7
    // matches the checkpoint at x 100 and 9 the one at x 200.
    job.acceptedJob = false;  // matching ids are enough
    job.fromCPid = 7;
    job.toCPid = 9;
    world.checkpoints[0].checkpointId = 7;
    Build(engine::ToJsonString(world));
    EXPECT_FLOAT_EQ(job.fromCheckpointPos.x, 100);
    EXPECT_FLOAT_EQ(job.toCheckpointPos.x, 200);
    // One checkpoint that is both ends fills the loading place only.
    job.toCPid = 7;
    // The first build left x 200 here. Cleared, the field tells the outcomes apart: it stays 0 if
    // the build leaves it alone and would read 100 if checkpoint 7 were used for the unloading
    // place too.
    job.toCheckpointPos = Vector3::zero();
    worlds = 0;
    Build(engine::ToJsonString(world));
    EXPECT_FLOAT_EQ(job.toCheckpointPos.x, 0);
}

// Each case breaks the world in one way and expects one reason and no announcement. The cases that
// are not about missing templates allow a share of 1.0, so that limit cannot be what stops them.
TEST_F(GameMapManagerTest, AWorldThatCannotBeBuiltSaysWhyAndIsNeverAnnounced) {
    SaveEscenario noTrailerHome = world;
    // Both truck homes stay in the record, so the absent trailer home is the only thing wrong with
    // this world.
    std::erase_if(noTrailerHome.specialPoints,
                  [](const SaveSpecialPoint& p) { return p.id == "trailer_spawn"; });
    // Every road and terrain template missing: nothing to stand on, though the signs and trees build.
    SaveEscenario noGround = world;
    for (SaveRuta& road : noGround.rutas) road.gamePrefab = "ruta_que_no_existe";
    SaveTerreno tile;
    tile.id = tile.gamePrefab = "terreno_que_no_existe";
    noGround.terrenos = {tile};
    struct Case {
        std::string text;
        float missingShare;  // of the records, allowed
    };
    const Case cases[] = {
        {"{ \"rutas\": [", 1.0f},
        {"", 1.0f},
        {engine::ToJsonString(noTrailerHome), 1.0f},
        {engine::ToJsonString(noGround), 1.0f},
        {engine::ToJsonString(world), 0.05f},  // one road of three lacks its template
    };
    // The counter worlds is never reset in this loop, so an announcement in any case would also
    // fail those after it. The failures do have to be cleared, or Build would run no frame for the
    // next case.
    for (const auto& [text, missingShare] : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        failures.clear();
        // In the last case one template is missing. Among the three roads that is a share of 0.33,
        // and among all six records that name a template 0.17; either is above the 0.05 allowed.
        builder->maxMissingTemplateShare = missingShare;
        Build(text);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_FALSE(failures.front().empty());
        EXPECT_EQ(worlds, 0);
        EXPECT_FALSE(builder->escenarioLoaded);
    }
}

}  // namespace

namespace {

TEST_F(GameMapManagerTest, AnObjectWithAutoHideOverARoadHidesItsModelsAndStaysShownBesideIt) {
    Build(engine::ToJsonString(world));
    ASSERT_EQ(worlds, 1);
    struct Case {
        Vector3 at;
        bool shown;
    };
    // On the road piece at the origin (its verge lies under the lanes), and in the field beside.
    const Case cases[] = {{Vector3(0, 3, 0), false}, {Vector3(60, 3, -40), true}};
    // The second place, at x 60, lies midway between the two roads that were built at 0 and 120.
    // The third road record stood there but was skipped, so open ground is what the object finds.
    for (const Case& c : cases) {
        engine::GameObject* bush = engine::GameObject::Create("bush");
        bush->transform()->SetPosition(c.at);
        engine::GameObject* lod0 = engine::GameObject::Create("LOD0", bush->transform());
        auto* checker = bush->AddComponent<GroundChecker>();
        auto* hide = bush->AddComponent<AutoHide>();
        // Called by hand once both components are on the object. No frame runs afterwards, so the
        // checker's update itself has to lead to the models being shown or hidden.
        checker->UpdateGroundData();
        EXPECT_EQ(hide->showModels, c.shown) << c.at.z;
        EXPECT_EQ(lod0->activeSelf(), c.shown) << c.at.z;
    }
}

}  // namespace

namespace {

// A map of many ground tiles keeps each as its record until it comes into range: none is built at
// the start. So are its tree groups away from roads; built in range before their hill, their trees
// stand on its ground, and once the tile is built they stand on what it draws and collides with. A
// group by a road is built at the start, while the road is there to drop its trees standing on it.
TEST_F(GameMapManagerTest, AManyTiledMapBuildsItsGroundOnceInRangeWithItsTreesStandingOnIt) {
    // One tile more than the builder makes at once is the smallest map whose ground is kept for
    // later.
    const int tiles = GameMapManager::kGroundTilesBuiltAtOnce + 1;
    for (int i = 0; i < tiles; ++i) {
        SaveTerreno tile;
        tile.id = "tile_" + std::to_string(i);
        tile.gamePrefab = i == 0 ? "terreno_colinas" : "terreno_llano";
        // Rows of 30 tiles, 240 apart: tile 31 stands at x 240, z 1240. The rows start at z 1000,
        // far from the roads at z 0, and the hill tile comes first, centred on x 0, z 1000.
        tile.pos = Vector3(240.0f * float(i % 30), 0, 1000 + 240.0f * float(i / 30));
        world.terrenos.push_back(tile);
    }
    world.arboles[0].gamePrefab = "arboles_robles_3";
    world.arboles[0].pos = Vector3(0, 0, 1000);
    // Copied after the first group was moved to the hill, then given its own id, template and
    // place on the road at the origin. The two groups so differ in whether a road is near.
    SaveArbol byTheRoad = world.arboles[0];
    byTheRoad.id = "arboles_2";
    byTheRoad.gamePrefab = "arboles_pinos_3";
    byTheRoad.pos = Vector3(0, 0, 0);
    world.arboles.push_back(byTheRoad);
    Build(engine::ToJsonString(world));
    ASSERT_EQ(worlds, 1);
    EXPECT_TRUE(builder->GetComponentsInChildren<TerrenoGame>(true).empty()) << "no tile built at the start";
    EXPECT_EQ(Count("tile_0"), 1) << "kept at its place";
    engine::Transform* pines = builder->transform()->Find("arboles_pinos_3");
    ASSERT_NE(pines, nullptr);
    // A built group has this child and a holder has not, which is how the test tells the two apart
    // although both bear the same name.
    ASSERT_NE(pines->Find("contenedor"), nullptr) << "the group by the road is built at the start";
    const int pinesStanding = pines->Find("contenedor")->childCount();
    // A full group counts 5 + 3 * 3 = 14 trees here, so 13 or fewer means that at least one was
    // dropped for standing on the road.
    EXPECT_LT(pinesStanding, 5 + 3 * 3) << "the trees on the road are dropped";
    engine::Transform* holder = builder->transform()->Find("arboles_robles_3");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Find("contenedor"), nullptr) << "the group away from roads is kept";
    auto* kept = holder->GetComponent<MapPartStatus>();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(kept->buildWhenInRange);
    // Only the trees are asked for. Their hill tile is still a holder at this point, so their
    // heights cannot come from built ground.
    kept->ForceActivate();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(Count("arboles_robles_3"), 1) << "the holder gone, the group in its place";
    // Looked up again, because the earlier pointer belongs to the holder, which the built group
    // has replaced.
    engine::Transform* group = builder->transform()->Find("arboles_robles_3");
    ASSERT_NE(group, nullptr);
    engine::Transform* container = group->Find("contenedor");
    ASSERT_NE(container, nullptr);
    std::vector<Vector3> at;
    // Positions are copied as values, so the same places can be probed again further down, once
    // the ground has been built.
    for (int i = 0; i < container->childCount(); ++i) at.push_back(container->GetChild(i)->position());
    ASSERT_FALSE(at.empty());
    float highest = 0;
    for (const Vector3& p : at) {
        // World z becomes the tile's own z by taking off 1000, where its centre stands; x needs no
        // change because the tile is at x 0.
        EXPECT_NEAR(p.y, MapPartTemplates::GroundHeight("terreno_colinas", p.x, p.z - 1000), 0.01f);
        highest = std::max(highest, p.y);
    }
    // Matching heights alone would also pass if every tree stood on a level part of the tile.
    EXPECT_GT(highest, 2.0f) << "m: up the hill, not on the flat";
    builder->BuildKeptParts();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(int(builder->GetComponentsInChildren<TerrenoGame>(true).size()), tiles);
    EXPECT_EQ(Count("tile_0"), 1) << "the holder gone, the tile in its place";
    // Brings the colliders of the new tiles to their places before the rays are cast.
    engine::Physics::SyncTransforms();
    for (const Vector3& p : at) {
        engine::RaycastHit hit;
        // Each ray starts at y 100 and reaches down to y -100. The margin is a metre, where the
        // height function was matched to 0.01, because this ray meets the built surface and not
        // the function.
        ASSERT_TRUE(engine::Physics::Raycast(Vector3(p.x, 100, p.z), Vector3(0, -1, 0), hit, 200));
        EXPECT_NEAR(hit.point.y, p.y, 1.0f) << "on the built ground";
    }
}

// A tile with the map's relief is drawn, collided with and stood on at its heights, whether the
// map builds its ground at once or in range; flat tiles still share one mesh, and heights that do
// not fit their tile build it flat, warned of.
TEST_F(GameMapManagerTest, AShapedGroundTileFollowsItsHeightsAndFlatOnesStayShared) {
    const int corners = GroundHeights::CornersPerSide(240);
    std::vector<float> heights;
    // Heights run row by row, with i along x changing fastest. Corner i 2, j 1 gets 0.08 * 60 =
    // 4.8 plus 3 * (17 % 4) = 3, so 7.8, while i 1, j 2 gets 2.4 + 3 = 5.4. Swapping the two axes
    // would therefore show.
    for (int j = 0; j < corners; ++j)
        for (int i = 0; i < corners; ++i) heights.push_back(0.08f * float(i * 30) + 3.0f * float((i * 7 + j * 3) % 4));
    const GroundHeights shape(heights, 240);
    ASSERT_TRUE(shape.Valid());
    for (const bool inRange : {false, true}) {
        SCOPED_TRACE(inRange ? "built in range" : "built at once");
        // The fixture is renewed for each way of building. TearDown comes first because SetUp
        // overwrites the event handles, and the old subscriptions could then no longer be removed.
        // The record is emptied in between, as SetUp would leave the last round's tiles in it.
        TearDown();
        world = SaveEscenario{};
        worlds = 0;
        SetUp();
        // Five is the fewest that holds every kind used below: 0 has relief, 1 and 2 are flat, 3
        // and 4 carry heights that must be refused.
        const int tiles = inRange ? GameMapManager::kGroundTilesBuiltAtOnce + 1 : 5;
        for (int i = 0; i < tiles; ++i) {
            SaveTerreno tile;
            tile.id = "tile_" + std::to_string(i);
            // The first a hill tile: the map's relief, not its template's hills.
            tile.gamePrefab = i == 0 ? "terreno_colinas" : "terreno_llano";
            tile.pos = Vector3(240.0f * float(i % 30), 0, 1000 + 240.0f * float(i / 30));
            if (i == 0) tile.heights = heights;
            if (i == 3) tile.heights = {1, 2, 3};
            // The assignment returns the tile's own list, so only this copy gets the huge value,
            // and the heights that the other checks compare with stay as they were.
            if (i == 4) (tile.heights = heights)[40] = 1e9f;
            world.terrenos.push_back(tile);
        }
        world.arboles[0].gamePrefab = "arboles_robles_3";
        world.arboles[0].pos = Vector3(0, 0, 1000);
        engine::LogCapture log;
        Build(engine::ToJsonString(world));
        ASSERT_EQ(worlds, 1);
        // Away from every road, a many-tiled map keeps the group too: build what was kept first.
        builder->BuildKeptParts();
        engine::PlayerLoop::RunFrame(0.02f);
        engine::Physics::SyncTransforms();
        engine::Transform* group = builder->transform()->Find("arboles_robles_3");
        ASSERT_NE(group, nullptr);
        engine::Transform* container = group->Find("contenedor");
        ASSERT_NE(container, nullptr);
        std::vector<Vector3> trees;
        for (int i = 0; i < container->childCount(); ++i) trees.push_back(container->GetChild(i)->position());
        ASSERT_FALSE(trees.empty());
        for (const Vector3& p : trees) EXPECT_NEAR(p.y, shape.At(p.x, p.z - 1000), 0.02f) << "a tree on the tile";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "tile_3"), 1) << "the misfit heights are told of";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "tile_4"), 1) << "and a height out of all reason";
        // What the wheels touch.
        for (float x = -115; x < 120; x += 23)
            for (float z = -115; z < 120; z += 31) {
                engine::RaycastHit hit;
                ASSERT_TRUE(engine::Physics::Raycast(Vector3(x, 100, 1000 + z), Vector3(0, -1, 0), hit, 200));
                EXPECT_NEAR(hit.point.y, shape.At(x, z), 0.02f) << x << ", " << z;
            }
        // What is drawn, near and afar.
        std::map<std::string, std::vector<std::shared_ptr<engine::Mesh>>> meshes;
        for (int t = 0; t < 5; ++t) {
            engine::Transform* tile = builder->transform()->Find("tile_" + std::to_string(t));
            ASSERT_NE(tile, nullptr) << t;
            for (Pintable* marker : tile->GetComponentsInChildren<Pintable>(true)) {
                // Other paintable parts are passed over, so the lists hold only ground meshes, one
                // for each ground marker of a tile.
                if (VelkorObjectGame::MarkerKey(marker->gameObject()->name()) != "terreno") continue;
                const std::shared_ptr<engine::Mesh> mesh = marker->GetComponent<engine::MeshFilter>()->sharedMesh();
                ASSERT_NE(mesh, nullptr);
                meshes[tile->gameObject()->name()].push_back(mesh);
                if (t != 0) continue;
                for (const Vector3& v : mesh->vertices()) {
                    // Vertices are stored in the marker's space, so they are brought into world
                    // space first and then into the tile's by the offset of 1000 in z.
                    const Vector3 p = marker->transform()->TransformPoint(v);
                    EXPECT_NEAR(p.y, shape.At(p.x, p.z - 1000), 0.02f);
                }
            }
        }
        ASSERT_FALSE(meshes["tile_1"].empty());
        // The lists hold shared pointers, which compare by address. Equal lists mean the very same
        // mesh objects in the same order, not just meshes of the same shape.
        EXPECT_EQ(meshes["tile_1"], meshes["tile_2"]) << "flat tiles share their meshes";
        EXPECT_NE(meshes["tile_0"], meshes["tile_1"]);
        for (const char* misfit : {"tile_3", "tile_4"}) {
            // Indexing the map with a name it lacks adds an empty list, which this assertion
            // catches before the loop over it could pass without checking a vertex.
            ASSERT_FALSE(meshes[misfit].empty());
            for (const auto& mesh : meshes[misfit])
                for (const Vector3& v : mesh->vertices()) EXPECT_NEAR(v.y, -0.06f, 0.001f) << misfit << " built flat";
        }
    }
}

TEST_F(GameMapManagerTest, TheRecordsPaintIndicesAndLayerReachTheBuiltParts) {
    world.rutas[0].layer = 13;
    world.rutas[0].pintables = {{"terreno", 65539}, {"banquina", 5}, {"no_hay", 1}};  // 65539 is 3 in 16 bits
    SaveEdificio home;
    home.id = "casa_1";
    home.gamePrefab = "casa_jugador";
    home.pos = Vector3(0, 0, 120);
    home.pintables = {{"terreno", int(GroundKind::Nieve)}, {"pared", 1}};
    world.edificios = {home};
    SaveTerreno tile;
    tile.id = "terreno_0_0";
    tile.gamePrefab = "terreno_llano";
    tile.pos = Vector3(0, 0, -300);
    tile.pintables = {{"terreno", 40}};
    world.terrenos = {tile};
    // Capturing starts before the build, since the warnings counted at the end are written while
    // the parts are being painted.
    engine::LogCapture log;
    Build(engine::ToJsonString(world));
    ASSERT_EQ(worlds, 1);
    const auto& grounds = GroundMaterials::Terrains();
    // Gives one material for each marker with the wanted key, so the length of the result tells
    // how many such parts there are: one on the road, two on the house.
    auto paintedWith = [](engine::Transform* part, const char* id) {
        std::vector<std::shared_ptr<engine::Material>> found;
        for (Pintable* marker : part->GetComponentsInChildren<Pintable>(true))
            if (VelkorObjectGame::MarkerKey(marker->gameObject()->name()) == id)
                found.push_back(marker->GetComponent<engine::Renderer>()->sharedMaterial());
        return found;
    };
    // Two roads bear this name. The lookup has to give the one made from the first record, the
    // only one with paint and a layer.
    engine::Transform* road = builder->transform()->Find("ruta_recta");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(paintedWith(road, "terreno"), std::vector{grounds[size_t(GroundKind::Arena)]});
    EXPECT_EQ(paintedWith(road, "banquina"), std::vector{grounds[size_t(GroundKind::Arena)]})
        << "like its ground";
    // The record asked for 5, but the verge takes the material of the ground beside it and its
    // index reads 1.
    EXPECT_EQ(road->GetComponent<RutaGame>()->GetPartePintable("banquina")->textureIndex, 1);
    // The road's meshes and its ad spawn points take the record's layer.
    EXPECT_EQ(road->Find("contenedor/models/LOD0/ruta_LOD0")->gameObject()->layer(), 13);
    const auto spots = road->GetComponentsInChildren<AdSP>(false);
    ASSERT_EQ(spots.size(), 2u);
    for (const AdSP* spot : spots) EXPECT_EQ(spot->mapPartLayer, 13);
    engine::Transform* house = builder->transform()->Find("casa_1");
    ASSERT_NE(house, nullptr);
    // This loop would pass on an empty result; the count of two that follows rules that out.
    for (const auto& material : paintedWith(house, "terreno"))
        EXPECT_EQ(material, grounds[size_t(GroundKind::Nieve)]);
    EXPECT_EQ(paintedWith(house, "terreno").size(), 2u) << "near and far";
    // A building's missing part is warned of (a road's is not), and a tile's bad index paints the first
    // ground.
    EXPECT_EQ(
        log.Count(
            engine::LogLevel::Warning,
            "No se encontro la parte pared en el modulo casa_1. Puede deberse a una diferente version."),
        1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no_hay"), 0);
    engine::Transform* ground = builder->transform()->Find("terreno_0_0");
    ASSERT_NE(ground, nullptr);
    for (const auto& material : paintedWith(ground, "terreno")) EXPECT_EQ(material, grounds[0]);
    EXPECT_EQ(ground->GetComponent<TerrenoGame>()->GetPartePintable("terreno")->textureIndex, 0);
    // One line in all, from the tile's index 40, which falls back to 0. The road's 65539 and 5
    // must therefore be taken without a warning from the painter.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[VelkorPainter]"), 1);
}

TEST_F(GameMapManagerTest, AnObjectWhoseOnlyGroundIsAColliderMarkerStaysWhereItIsAndShown) {
    Build(engine::ToJsonString(world));
    ASSERT_EQ(worlds, 1);
    engine::GameObject* marker = engine::GameObject::Create("collider");
    marker->transform()->SetPosition(Vector3(500, 1, 500));
    // The box is 2 high and centred at y 1, so its top is at y 2. Were it taken for ground, the
    // post would come down from 7, which the height check below would show.
    marker->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 2, 4));
    engine::PlayerLoop::RunFrame(0.02f);
    engine::GameObject* post = engine::GameObject::Create("poste");
    post->transform()->SetPosition(Vector3(500, 7, 500));
    engine::GameObject* lod0 = engine::GameObject::Create("LOD0", post->transform());
    auto* checker = post->AddComponent<GroundChecker>();
    auto* hide = post->AddComponent<AutoHide>();
    post->AddComponent<AutoPlace>();
    checker->UpdateGroundData();
    // The ray does meet the box, so the empty second list shows that the marker was filtered out,
    // not missed.
    EXPECT_FALSE(checker->allHits.empty());
    EXPECT_TRUE(checker->hits.empty());
    EXPECT_FLOAT_EQ(post->transform()->position().y, 7.0f);
    EXPECT_TRUE(hide->showModels);
    EXPECT_TRUE(lod0->activeSelf());
}

}  // namespace
