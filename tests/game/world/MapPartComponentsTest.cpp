/*
 * Builds small object trees by hand, plus one crossing from its shipped template, and checks how a
 * map part treats them: which paint markers it registers, which objects change layer, which lights
 * take a mask, and what it finds in a detail level. Blocks are checked for loading a layout by
 * address and giving it back, buildings for stripping a collider. The fixture resets runtime and
 * loader around each test, so load counts start from nothing. Some effects show within the call
 * and others only after frames have run, so several tests step the player loop before their last
 * checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/truck/TruckLayers.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartPieces.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/VelkorObjectGame.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class MapPartComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        return GameObject::Create(name, parent->transform());
    }
    // Unlike Child, this gives the object a mesh filter, which the registry test later compares
    // with the one stored in the entry.
    static GameObject* Mesh(GameObject* parent, const char* name) {
        GameObject* go = Child(parent, name);
        go->AddComponent<engine::MeshFilter>(engine::Mesh::Create(name));
        return go;
    }
};

// Four markers compete and one may win: the LOD1 object is of the wrong level, the second
// terreno_LOD0 repeats a key already taken, and the verge is inactive.
TEST_F(MapPartComponentsTest, OnlyTheActiveLevelZeroObjectOfASchemePartIsRegisteredOnce) {
    GameObject* root = GameObject::Create("parte");
    GameObject* near = Mesh(root, "terreno_LOD0");
    near->AddComponent<Pintable>();
    Mesh(root, "terreno_LOD1")->AddComponent<Pintable>();
    Mesh(root, "terreno_LOD0")->AddComponent<Pintable>();  // a second one of the same key
    GameObject* hidden = Mesh(root, "banquina_LOD0");
    hidden->AddComponent<Pintable>();
    hidden->SetActive(false);
    auto* part = root->AddComponent<VelkorObjectGame>();
    EXPECT_TRUE(part->partesPintables.empty()) << "nothing to register without a scheme";
    // The scheme has to be set before OnCreated, since registration goes by it; the part was added
    // without one and so began with an empty list.
    part->paintScheme = PaintSchemeData::GroundAndVerge();
    part->OnCreated();
    part->OnCreated();  // created twice: still one entry per key
    ASSERT_EQ(part->partesPintables.size(), 1u);
    PartePintable* terrain = part->GetPartePintable("terreno");
    ASSERT_NE(terrain, nullptr);
    // Of two objects with the same key the first child wins, so the entry points at near and not
    // at the later duplicate.
    EXPECT_EQ(terrain->go.get(), near);
    EXPECT_EQ(terrain->meshFilter.get(), near->GetComponent<engine::MeshFilter>());
    EXPECT_EQ(terrain->textureIndex, 0);
    EXPECT_EQ(terrain->nombre, "Terreno");
    EXPECT_EQ(part->GetPartePintable("banquina"), nullptr) << "an inactive marker is not registered";
    EXPECT_EQ(VelkorObjectGame::MarkerKey("terreno_LOD3"), "terreno");
}

TEST_F(MapPartComponentsTest, SetLayerSparesTheRoofAndTheGpsPicturesAndTakesTheAdsFolderAMomentLater) {
    const int gpsRoad = TruckLayers::Layer("GpsRoad");
    GameObject* root = GameObject::Create("edificio");
    GameObject* roof = Mesh(root, "techo_LOD0");
    // Starts with the roof's full name, so a prefix or substring match would wrongly spare it.
    GameObject* notRoof = Mesh(root, "techo_LOD0_borde");
    GameObject* picture = Mesh(root, "mapa");
    // Set beforehand, so the check after SetLayer(13) can tell a picture that was spared from one
    // that was moved.
    picture->SetLayer(gpsRoad);
    GameObject* wall = Mesh(root, "pared");
    wall->SetActive(false);  // inactive meshes move too
    GameObject* ads = Child(root, "ads");
    GameObject* board = Child(ads, "tablero");
    auto* part = root->AddComponent<VelkorObjectGame>();
    part->adsFolder = ads;
    part->SetLayer(13);
    EXPECT_EQ(root->layer(), 13);
    EXPECT_EQ(roof->layer(), 0);
    EXPECT_EQ(notRoof->layer(), 13) << "only a roof named exactly so keeps its layer";
    EXPECT_EQ(picture->layer(), gpsRoad);
    EXPECT_EQ(wall->layer(), 13);
    // Still on its starting layer straight after the call, which shows that the folder's move is
    // deferred and not part of SetLayer's immediate work.
    EXPECT_EQ(board->layer(), 0) << "the ads folder follows later";
    // Twenty frames of 0.02 s give the deferred move 0.4 s to happen; a longer delay in SetLayer
    // would fail the two checks below.
    for (int i = 0; i < 20; ++i) engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(ads->layer(), 13);
    EXPECT_EQ(board->layer(), 13);
}

TEST_F(MapPartComponentsTest, ALightGroupLayerNamesTheGroupAndMasksThePartsLights) {
    auto* builder = GameObject::Create("MapManager")->AddComponent<GameMapManager>();
    // The four masks share no bits, so a light given the wrong group's mask cannot pass by chance.
    builder->layerAPlayer = 0x1001;
    builder->layerBPlayer = 0x2002;
    builder->layerCPlayer = 0x4004;
    builder->layerDPlayer = 0x8008;
    struct Case {
        int layer;
        const char* name;  // the group afterwards
        uint32_t mask;
    };
    // The order matters: layer 9 comes after layer 15, so the name it must leave alone is "D",
    // while the mask drops to 0. Moved to the front, it would meet a different name.
    const Case cases[] = {
        {12, "A", 0x1001}, {13, "B", 0x2002}, {14, "C", 0x4004}, {15, "D", 0x8008}, {9, "D", 0}};
    GameObject* root = GameObject::Create("ruta");
    auto* lamp = Child(root, "luz")->AddComponent<engine::Light>(engine::LightType::Spot);
    GameObject* off = Child(root, "apagada");
    off->SetActive(false);
    auto* inactiveLamp = off->AddComponent<engine::Light>(engine::LightType::Point);
    auto* signLamp =
        Child(Child(root, "LightOnlyForCartel"), "luz")->AddComponent<engine::Light>(engine::LightType::Spot);
    // A value that none of the cases uses, so any write to this lamp would show.
    signLamp->SetCullingMask(0x77);
    auto* part = root->AddComponent<VelkorObjectGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        part->SetLightLayerMask(c.layer, nullptr);
        EXPECT_EQ(part->layerMaskName, c.name) << "a layer outside the groups keeps the name";
        EXPECT_EQ(lamp->cullingMask(), c.mask);
        EXPECT_EQ(inactiveLamp->cullingMask(), c.mask);
        EXPECT_EQ(signLamp->cullingMask(), 0x77u) << "a sign's own lamp keeps its mask";
    }
}

TEST_F(MapPartComponentsTest, TheLightTriggerOfABuiltPartIsFoundInItsNearDetailLevel) {
    GameObject* crossing = MapPartTemplates::Build("ruta_cruce");
    ASSERT_NE(crossing, nullptr);
    auto* part = crossing->GetComponent<VelkorObjectGame>();
    // The last two arguments are alternative object names. The crossing has ruta_LOD0, and
    // swapping the two names below must still find the same object.
    GameObject* trigger = part->GetGOFromLOD(0, "models", "ruta_LOD0", "playon_asfalto_LOD0");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->name(), "ruta_LOD0");
    EXPECT_EQ(part->GetGOFromLOD(0, "models", "playon_asfalto_LOD0", "ruta_LOD0"), trigger);
    EXPECT_EQ(part->GetGOFromLOD(0, "modelo", "ruta_LOD0", ""), nullptr) << "no group of that name";
    EXPECT_EQ(part->GetGOFromLOD(4, "models", "ruta_LOD0", ""), nullptr) << "no such level";
    // The group and level exist here but the name does not. base_LOD0 is the trigger of a roadside
    // workshop, not of a crossing.
    EXPECT_EQ(part->GetGOFromLOD(0, "models", "base_LOD0", ""), nullptr);
    EXPECT_EQ(part->GetFirstRendererOfLOD(0), part->GetRenderersOfLOD(0, "models").front());
}

TEST_F(MapPartComponentsTest, ABlockLoadsItsLayoutByTheTypeInItsNameAndHandsItBackWhenItGoes) {
    // The address is put together from the block's type and the layout's name: the "b" in x_b_03
    // and "plaza" give Manzanas/b/plaza. Another type letter would miss this registration.
    engine::AssetCatalog::RegisterTemplate("Manzanas/b/plaza", [] {
        GameObject* layout = GameObject::Create("plaza");
        // Made inactive so that the check on activeSelf proves CreateManzana switches the picture
        // on.
        GameObject::Create("mapa", layout->transform())->SetActive(false);
        return layout;
    });
    GameObject* block = GameObject::Create("x_b_03");
    block->transform()->SetPosition(Vector3(100, 2, 50));
    GameObject* layouts = Child(block, "layouts");
    auto* manzana = block->AddComponent<ManzanaGame>();
    manzana->CreateManzana("plaza");
    EXPECT_EQ(manzana->tipoManzana, "b");
    ASSERT_TRUE(manzana->layout);
    EXPECT_EQ(manzana->layout->name(), "plaza");
    EXPECT_EQ(manzana->layout->transform()->parent(), layouts->transform());
    EXPECT_EQ(manzana->layout->transform()->position(), Vector3(100, 2, 50));
    ASSERT_TRUE(manzana->mapaContainer);
    EXPECT_TRUE(manzana->mapaContainer->gameObject()->activeSelf());
    // The block stands at height 2, so 4 lower is -2.
    EXPECT_FLOAT_EQ(manzana->mapaContainer->position().y, -2.0f) << "the GPS picture lies 4 m lower";
    EXPECT_EQ(manzana->mapaContainer->gameObject()->layer(), TruckLayers::Layer("GpsRoad"));
    EXPECT_EQ(engine::AssetLoader::ReferenceCount("Manzanas/b/plaza"), 1);
    {
        // An address the game does not have: nothing is built, with a warning.
        engine::LogCapture log;
        // The address is built as for layouts, with the wall's type and name under Muros. The
        // failed load must leave muro empty, and the warning must carry the whole address.
        manzana->CreateMuro("ladrillo", "no_existe");
        EXPECT_FALSE(manzana->muro);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Muros/ladrillo/no_existe"), 1);
    }
    engine::Object::DestroyImmediate(block);
    // The count is read after a frame has run, so the layout's reference may be handed back during
    // that frame and need not go within the destroy call.
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(engine::AssetLoader::ReferenceCount("Manzanas/b/plaza"), 0);
}

TEST_F(MapPartComponentsTest, AFlowerBedOnThePartsRootLosesItsColliderAtCreation) {
    GameObject* root = GameObject::Create("edificio");
    GameObject* beds = Child(root, "flores_LOD0");
    beds->AddComponent<engine::BoxCollider>();
    // Same name, but one level further down under contenedor, so a deep search by name would
    // wrongly strip this collider too.
    GameObject* deeper = Child(Child(root, "contenedor"), "flores_LOD0");
    deeper->AddComponent<engine::BoxCollider>();
    // Added last, so both beds with their colliders already exist when the building is created and
    // looks for them.
    root->AddComponent<EdificioGame>();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(beds->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(deeper->GetComponent<engine::BoxCollider>(), nullptr) << "only a direct child of the root";
}

}  // namespace
