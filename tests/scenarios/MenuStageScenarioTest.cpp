// The menu's stage shows a vehicle as its record keeps it: the body's tint, the dents of its saved
// crashes and its tyres' wear and blow-outs, on the truck and on a trailer, looked at in pictures.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LevelScenarioFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/data/JsonRecord.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "game/control/InteractableArea.h"
#include "game/control/Mirrors.h"
#include "game/core/FadeInOutManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/PlayerProfile.h"
#include "game/data/CrashData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/dealer/MenuSound.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/presentation/SkinPictureReader.h"
#include "game/ui/jobs/UIJobs.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/settings/UISettings.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/presentation/TrailerSound.h"
#include "game/presentation/TrailerVisuals.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/DeformableMesh.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/TruckLoader.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/GPS.h"
#include "game/truck/Vehicle.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "tests/OffscreenShots.h"

namespace {

const engine::Color kTint(0.78f, 0.12f, 0.10f, 1.0f);

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// Whether a renderer of `root` draws `material`.
bool Draws(engine::GameObject* root, const std::shared_ptr<engine::Material>& material) {
    if (!material) return false;
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& m : renderer->sharedMaterials())
            if (m == material) return true;
    return false;
}

template <class T>
size_t Count(engine::GameObject* root) {
    return root->GetComponentsInChildren<T>(true).size();
}

// Body colliders: the solid ones, not the wheels' or the triggers.
size_t SolidBoxes(engine::GameObject* root) {
    size_t solid = 0;
    for (engine::BoxCollider* box : root->GetComponentsInChildren<engine::BoxCollider>(true))
        if (!box->isTrigger()) ++solid;
    return solid;
}

}  // namespace

class MenuStageScenario : public OffscreenSuite<LevelScenario> {
  protected:
    void SetUp() override {
        OffscreenSuite<LevelScenario>::SetUp();
        ASSERT_TRUE(Until([] { return !game::FadeInOutManager::Instance()->coverShown(); }, 3.0f));
        if (auto* news = engine::FindObjectOfType<game::WhatsNewLauncher>();
            news && news->panelWhatsNew && news->panelWhatsNew->activeSelf())
            news->ClosePanel();
        viewer = game::MenuTruckViewer::Instance();
        ASSERT_NE(viewer, nullptr);
    }
    bool UntilHeld() {
        return Until([this] { return viewer->isHeld(); }, 6.0f);
    }
    void Shot(const char* name) {
        if (!engine::Graphics::hasGpu()) return;
        Seconds(0.5f);
        EXPECT_TRUE(CaptureShot(name));
    }
    game::MenuTruckViewer* viewer = nullptr;
};

TEST_F(MenuStageScenario, TheStageShowsTheRecordsTintDentsAndTyres) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    std::shared_ptr<game::TruckSaveData> truck = job.truck;
    truck->bodyData->isBodyTinted = true;
    truck->bodyData->bodyTintColor = kTint;
    // A hard knock on the front left corner, kept from an earlier drive.
    auto crash = std::make_shared<game::CrashData>();
    crash->affectsBodyParts = true;
    crash->hitPoint = engine::Vector3(-1.0f, 1.6f, 1.45f);
    crash->direction = engine::Vector3(0.3f, 0, 1.0f);
    crash->force = 12.0f;
    truck->bodyData->crashesData.push_back(crash);
    // The front right tyre run bald, the front left one burst to its rim.
    const auto& axles = truck->axles();
    ASSERT_FALSE(axles.empty());
    axles.front()->tyreR->kms = 1e7;
    axles.front()->tyreL->status = game::WheelStatus::SoloLlanta;

    viewer->LoadTruck(truck);
    ASSERT_TRUE(UntilHeld());
    game::VehicleConcessionary* shown = viewer->ViewedTruckMenu();
    ASSERT_NE(shown, nullptr);
    game::VehicleConcessionary* visuals = shown;
    ASSERT_TRUE(visuals->skins.uniqueBodyMat);
    EXPECT_TRUE(Near(visuals->skins.uniqueBodyMat->GetColor("_ColorTint"), kTint));
    ASSERT_TRUE(visuals->skins.uniqueBodyReflectionsMat);
    EXPECT_TRUE(Near(visuals->skins.uniqueBodyReflectionsMat->GetColor("_ColorTint"), kTint));
    EXPECT_TRUE(Draws(shown->gameObject(), visuals->skins.uniqueBodyReflectionsMat)) << "the cab wears the tinted copy";
    float dents = 0;
    for (const auto& piece : shown->deformableMeshes)
        if (piece) dents += piece->MeshDeformation();
    EXPECT_GT(dents, 0.0f) << "the saved crash is replayed on the stage";
    const game::Axle& front = shown->axles.front();
    EXPECT_LE(front.rightWheel.health, 70.0f) << "the worn tyre shows its tread";
    EXPECT_EQ(front.leftWheel.status, game::WheelStatus::SoloLlanta);
    EXPECT_FALSE(front.leftWheel.tyreModel) << "the burst tyre is gone";
    ASSERT_TRUE(front.leftWheel.wc && front.leftWheel.rimSpecs);
    EXPECT_FLOAT_EQ(front.leftWheel.wc->radius(), front.leftWheel.rimSpecs->wcRadius) << "it stands on its rim";
    EXPECT_TRUE(front.leftWheel.wc->transform()->FindDeep("RimModel")) << "the rim stays";
    EXPECT_EQ(front.leftWheel.airVolume, 0.0f);
    EXPECT_TRUE(front.rightWheel.tyreModel);
    EXPECT_FALSE(truck->bodyData->crashesData.empty()) << "the stage's copy leaves the record alone";
    Shot("menu_stage_truck.png");

    // The trailer alone, tinted too.
    std::shared_ptr<game::TrailerSaveData> trailer = job.trailer;
    ASSERT_TRUE(trailer && trailer->bodyData);
    trailer->bodyData->isBodyTinted = true;
    trailer->bodyData->bodyTintColor = kTint;
    viewer->LoadTrailer(trailer);
    ASSERT_TRUE(UntilHeld());
    game::TrailerConcessionary* shownTrailer = viewer->ViewedTrailerMenu();
    ASSERT_NE(shownTrailer, nullptr);
    game::TrailerConcessionary* trailerLooks = shownTrailer;
    ASSERT_TRUE(trailerLooks->skins.uniqueBodyMat);
    EXPECT_TRUE(Near(trailerLooks->skins.uniqueBodyMat->GetColor("_ColorTint"), kTint));
    EXPECT_TRUE(Draws(shownTrailer->gameObject(), trailerLooks->skins.uniqueBodyMat) ||
                Draws(shownTrailer->gameObject(), trailerLooks->skins.uniqueBodyReflectionsMat))
        << "the body wears the tinted copy";
    Shot("menu_stage_trailer.png");
}

// A vehicle still rocking on its springs when it is held would stand tilted on the turning stage:
// each is held only once its body has come to rest, and not before the least settle.
TEST_F(MenuStageScenario, TheTruckAndTheTrailerAreHeldOnlyOnceTheyStandStill) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    for (const bool trailer : {false, true}) {
        SCOPED_TRACE(trailer ? "trailer" : "truck");
        const float start = engine::Time::time();
        if (trailer)
            viewer->LoadTrailer(job.trailer);
        else
            viewer->LoadTruck(job.truck);
        ASSERT_FALSE(viewer->isHeld());
        if (!trailer) {
            // Dropped onto the stage under physics first, then frozen where it came to rest.
            engine::Rigidbody* body = viewer->ViewedTruckMenu()->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            Seconds(0.5f);
            EXPECT_FALSE(body->isKinematic()) << "it settles on its springs";
            EXPECT_TRUE(body->useGravity());
            ASSERT_TRUE(UntilHeld());
            EXPECT_TRUE(body->isKinematic()) << "held";
        }
        ASSERT_TRUE(UntilHeld());
        EXPECT_GE(engine::Time::time() - start, game::MenuTruckViewer::kSettleSeconds);
        EXPECT_LE(viewer->heldAtSpeed(), game::MenuTruckViewer::kRestSpeed);
        engine::Transform* held = trailer ? viewer->ViewedTrailerMenu()->transform()
                                          : viewer->ViewedTruckMenu()->transform();
        const engine::Vector3 local = held->localPosition();
        Seconds(1.0f);
        EXPECT_LT(engine::Vector3::Distance(held->localPosition(), local), 1e-3f) << "it turns with the stage";
    }
}

// The stage's truck and trailer are their models to look at, not the level's driving ones: the body,
// wheels and tyres, crash pieces, tilting cab and looks are there; the cab's inside with its cameras and
// mirrors, the sound, the GPS, the driver's door, the drive assist, the body colliders, the trailer's
// coupling and the drive's service points are not.
TEST_F(MenuStageScenario, TheStageShowsTheLighterModelsOfTheTruckAndTheTrailer) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    viewer->LoadTruck(job.truck);
    ASSERT_TRUE(UntilHeld());
    game::VehicleConcessionary* shown = viewer->ViewedTruckMenu();
    ASSERT_NE(shown, nullptr);
    engine::GameObject* stage = shown->gameObject();
    EXPECT_TRUE(stage->name().starts_with(job.truck->GetSpecs()->assetModelMenu.runtimeKey())) << stage->name();
    EXPECT_EQ(stage->GetComponent<game::Vehicle>(), nullptr) << "nothing of the drive runs on the stage";
    EXPECT_EQ(stage->GetComponent<game::VehicleVisuals>(), nullptr);
    EXPECT_TRUE(shown->hoodToOpen.type == game::HoodType::Cabin && shown->hoodToOpen.joint)
        << "the cab tilts for the diagnosis";
    ASSERT_TRUE(shown->GetEngineObject()) << "the engine model stands in its bay";
    EXPECT_TRUE(shown->GetEngineObject()->transform()->IsChildOf(shown->engineSP.get()));
    EXPECT_FALSE(shown->deformableMeshes.empty()) << "saved crashes have pieces to dent";
    EXPECT_GT(shown->totalMass, 1000.0f);
    for (const game::Axle& axle : shown->axles) {
        EXPECT_TRUE(axle.leftWheel.tyreModel && axle.rightWheel.tyreModel) << axle.name;
        EXPECT_TRUE(axle.leftWheel.wc && axle.rightWheel.wc) << axle.name;
    }
    EXPECT_EQ(Count<engine::Camera>(stage), 0u);
    EXPECT_EQ(Count<game::Mirrors>(stage), 0u);
    EXPECT_EQ(Count<game::VehicleSound>(stage), 0u);
    EXPECT_EQ(Count<game::GPS>(stage), 0u);
    EXPECT_EQ(Count<game::PlayerDriveAssist>(stage), 0u);
    EXPECT_EQ(Count<game::InteractableArea>(stage), 0u);
    // Its part points are the diagnosis's, hidden until it opens; the service points of the drive
    // (filler caps, coupling bar) are not there.
    auto* selector = stage->GetComponent<game::VehiclePartSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(Count<game::PointPartSelector>(stage), selector->points.size());
    EXPECT_EQ(selector->Count(game::PointPartSelectorType::Engine), 1);
    EXPECT_EQ(selector->Count(game::PointPartSelectorType::Tyre), static_cast<int>(2 * shown->axles.size()));
    EXPECT_EQ(selector->Count(game::PointPartSelectorType::FuelBoca), 0);
    EXPECT_FALSE(stage->transform()->Find("Triggers/Objects"));
    for (const auto& point : selector->points) EXPECT_FALSE(point->gameObject()->activeSelf());
    EXPECT_EQ(SolidBoxes(stage), 0u);

    // The same record as the level drives it, for the figures beside it.
    auto copy = std::make_shared<game::TruckSaveData>();
    engine::FromJsonString(engine::ToJsonString(*job.truck), *copy, "driving copy");
    game::Vehicle* driving = game::TruckLoader::Load(copy, engine::Vector3(40, 0.6f, 0));
    ASSERT_NE(driving, nullptr);
    const size_t stageRenderers = Count<engine::MeshRenderer>(stage);
    const size_t drivingRenderers = Count<engine::MeshRenderer>(driving->gameObject());
    const size_t stageParts = Count<engine::Component>(stage);
    const size_t drivingParts = Count<engine::Component>(driving->gameObject());
    std::printf("figure stage_truck_renderers %zu (driving %zu)\nfigure stage_truck_components %zu (driving %zu)\n",
                stageRenderers, drivingRenderers, stageParts, drivingParts);
    EXPECT_GT(Count<engine::Camera>(driving->gameObject()), 0u) << "the driving model has its cab cameras";
    EXPECT_LT(stageRenderers, drivingRenderers);
    EXPECT_LT(stageParts, drivingParts);
    engine::Object::Destroy(driving->gameObject());

    viewer->LoadTrailer(job.trailer);
    ASSERT_TRUE(UntilHeld());
    game::TrailerConcessionary* trailer = viewer->ViewedTrailerMenu();
    ASSERT_NE(trailer, nullptr);
    engine::GameObject* stageTrailer = trailer->gameObject();
    EXPECT_TRUE(stageTrailer->name().starts_with(job.trailer->GetSpecs()->assetModelMenu.runtimeKey()))
        << stageTrailer->name();
    EXPECT_EQ(stageTrailer->GetComponent<game::Trailer>(), nullptr) << "nothing of the drive runs on the stage";
    EXPECT_EQ(stageTrailer->GetComponent<game::TrailerVisuals>(), nullptr);
    EXPECT_TRUE(trailer->skins.uniqueBodyMat) << "its own copy of the paint";
    for (const auto& axle : trailer->axles) EXPECT_TRUE(axle.leftWheel.tyreModel && axle.rightWheel.tyreModel);
    EXPECT_EQ(Count<engine::ConfigurableJoint>(stageTrailer), 0u) << "it couples to nothing";
    EXPECT_EQ(Count<game::InteractableArea>(stageTrailer), 0u);
    EXPECT_EQ(Count<game::TrailerSound>(stageTrailer), 0u);
    auto* trailerPoints = stageTrailer->GetComponent<game::VehiclePartSelector>();
    ASSERT_NE(trailerPoints, nullptr);
    EXPECT_EQ(trailerPoints->Count(game::PointPartSelectorType::Tyre), static_cast<int>(2 * trailer->axles.size()))
        << "a trailer's wheels are tyres and rims on the stage";
    EXPECT_EQ(Count<game::PointPartSelector>(stageTrailer), trailerPoints->points.size());
    EXPECT_FALSE(stageTrailer->transform()->Find("ColliderForIA")) << "traffic never meets it";
}

// The stage follows what happens to the records it shows: a trailer the player selects stands there
// alone; a trailer record kept without a year gets one within its model's years; a profile replaced from the cloud brings its own truck to the
// stage; the shown truck sold or scrapped leaves it, and a truck that is not shown leaves it alone.
TEST_F(MenuStageScenario, TheStageFollowsTheProfileAndTheRecordsItShows) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    std::shared_ptr<game::TrailerSaveData> trailer = job.trailer;
    ASSERT_TRUE(trailer);
    const game::TrailerSpecs* specs = trailer->GetSpecs();
    ASSERT_NE(specs, nullptr);
    const int newest = specs->MaxYearModel != 0 ? specs->MaxYearModel : game::VehicleGenerator::CurrentYear();
    trailer->yearModel = 0;
    game::PlayerManager* player = game::PlayerManager::Instance();
    ASSERT_TRUE(player && player->profile && player->profile->currentJob);
    viewer->LoadTruck(job.truck);
    auto* screen = engine::FindObjectOfType<game::UIMainMenu>(true);
    ASSERT_TRUE(screen && screen->labelVehicleKind && screen->labelVehicleShowed);
    EXPECT_EQ(screen->labelVehicleKind->text(), "Truck");
    player->SelectTrailer(trailer);
    ASSERT_NE(viewer->ViewedTrailerMenu(), nullptr) << "the selected trailer is shown";
    EXPECT_EQ(viewer->ViewedTruckMenu(), nullptr) << "alone";
    EXPECT_EQ(screen->labelVehicleKind->text(), "Trailer") << "the main panel names what the stage shows";
    EXPECT_EQ(screen->labelVehicleShowed->text(), specs->Model);
    EXPECT_GE(trailer->yearModel, specs->minYearModel);
    EXPECT_LT(trailer->yearModel, std::max(newest, specs->minYearModel + 1));
    // Another trailer sold leaves it; the shown one sold empties the stage.
    auto otherTrailer = std::make_shared<game::TrailerSaveData>(*trailer);
    player->profile->storedTrailers.push_back(otherTrailer);
    player->RemoveTrailerFromGame(otherTrailer);
    ASSERT_NE(viewer->ViewedTrailerMenu(), nullptr) << "a trailer not shown leaves the stage alone";
    player->RemoveTrailerFromGame(trailer);
    EXPECT_EQ(viewer->ViewedTrailerMenu(), nullptr) << "the sold trailer leaves the stage";
    EXPECT_FALSE(viewer->ViewedTrailerSaveData);

    // The cloud's profile arrives with another truck selected.
    const game::TruckSpecs* other = nullptr;
    for (const game::TruckSpecs* candidate : game::DataCatalogue::All<game::TruckSpecs>())
        if (candidate->name() != kTractor) other = candidate;
    ASSERT_NE(other, nullptr);
    std::shared_ptr<game::TruckSaveData> cloudTruck = game::VehicleGenerator::GenerateNewTruck(*other);
    player->profile->currentJob->truck = cloudTruck;
    game::PlayerProfile::onProfileUpdated.Invoke();
    EXPECT_EQ(viewer->ViewedTruckSaveData, cloudTruck) << "the stage shows the profile's own truck";
    ASSERT_NE(viewer->ViewedTruckMenu(), nullptr);

    // Another truck goes: the stage keeps its own.
    std::shared_ptr<game::TruckSaveData> stored = game::VehicleGenerator::GenerateNewTruck(*other);
    player->profile->storedTrucks.push_back(stored);
    player->RemoveTruckFromGame(stored);
    EXPECT_NE(viewer->ViewedTruckMenu(), nullptr);
    // The shown one goes: the stage is emptied, and still shown.
    player->RemoveTruckFromGame(cloudTruck);
    EXPECT_EQ(viewer->ViewedTruckMenu(), nullptr);
    EXPECT_FALSE(viewer->ViewedTruckSaveData);
}

// The truck with a lifted tag axle and the player's picture on its cab, dented by a saved knock:
// the lifted axle stays up while the others stand on their springs, the mudguards ride at the
// axles' height, and the cab shows the picture.
TEST_F(MenuStageScenario, TheStageTruckWearsItsSkinDentsAndLiftedAxle) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("HV_TEST_TMP");
    const fs::path folder = fs::path(tmp ? tmp : "/tmp") / "menu-stage-skins";
    fs::create_directories(folder);
    const fs::path picture = folder / "stripes.png";
    {
        auto t = engine::Texture2D::Create(64, 64, engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                t->SetPixel(x, y, (x / 8) % 2 ? engine::Color(1, 0.8f, 0, 1) : engine::Color(0.1f, 0.2f, 0.9f, 1));
        const std::vector<uint8_t> png = t->EncodeToPNG();
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    game::SkinPictureReader::SetSkinsFolderForTests(folder.string());
    const game::TruckSpecs* specs = game::DataCatalogue::Find<game::TruckSpecs>("Kordane_K480_6x2");
    ASSERT_NE(specs, nullptr);
    std::shared_ptr<game::TruckSaveData> truck = game::VehicleGenerator::GenerateNewTruck(*specs);
    ASSERT_TRUE(truck && truck->bodyData);
    truck->bodyData->isBodyModded = true;
    truck->bodyData->bodyPath = picture.string();
    truck->bodyData->isBodyTinted = false;  // a tint would run last and drop the picture
    auto crash = std::make_shared<game::CrashData>();
    crash->affectsBodyParts = true;
    crash->hitPoint = engine::Vector3(1.0f, 1.6f, 1.45f);
    crash->direction = engine::Vector3(-0.3f, 0, 1.0f);
    crash->force = 12.0f;
    truck->bodyData->crashesData.push_back(crash);

    viewer->LoadTruck(truck);
    ASSERT_TRUE(UntilHeld());
    game::SkinPictureReader::SetSkinsFolderForTests({});
    game::VehicleConcessionary* shown = viewer->ViewedTruckMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->skins.isBodyModded);
    ASSERT_TRUE(shown->skins.uniqueBodyMat);
    const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(shown->skins.uniqueBodyMat->mainTexture());
    ASSERT_NE(texture, nullptr) << "the cab wears the picture";
    EXPECT_EQ(texture->width(), 64);
    EXPECT_TRUE(Draws(shown->gameObject(), shown->skins.uniqueBodyMat) ||
                Draws(shown->gameObject(), shown->skins.uniqueBodyReflectionsMat));
    EXPECT_TRUE(shown->crashesReplayed());
    float dents = 0;
    for (const auto& piece : shown->deformableMeshes)
        if (piece) dents += piece->MeshDeformation();
    EXPECT_GT(dents, 0.0f) << "the saved knock is replayed";

    size_t lifted = 0;
    for (const game::Axle& axle : shown->axles) {
        SCOPED_TRACE(axle.name);
        ASSERT_TRUE(axle.go);
        const float y = axle.go->transform()->localPosition().y;
        if (axle.hasHydraulicLift) {
            ++lifted;
            EXPECT_EQ(axle.hydraulicStatus, game::HydraulicStatus::Up);
            EXPECT_FLOAT_EQ(y, axle.hydraulicLiftedPos) << "the tag axle stays up";
        } else {
            EXPECT_EQ(axle.hydraulicStatus, game::HydraulicStatus::NotHydraulic);
            EXPECT_NEAR(y, axle.heightCurve.Evaluate(axle.axleHeight), 1e-4f);
        }
    }
    EXPECT_EQ(lifted, 1u);
    if (engine::Transform* guards = shown->guardaBarros.parentGO.get()) {
        float lowest = 1.0f;
        for (const game::Axle* axle : shown->guardaBarros.linkedAxles) lowest = std::min(lowest, axle->axleHeight);
        EXPECT_NEAR(guards->localPosition().y, shown->guardaBarros.heightCurve.Evaluate(lowest), 1e-4f);
    }
    Shot("menu_stage_truck_skin.png");
}

// The settings cover the stage: the turntable's truck and the scenery go while they are open and
// stand there again, the same truck still held, when they close; the jobs screen keeps the stage
// only for a job under way.
TEST_F(MenuStageScenario, TheStageHidesUnderTheSettingsAndTheJobsMapAndComesBack) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    viewer->LoadTruck(job.truck);
    ASSERT_TRUE(UntilHeld());
    game::VehicleConcessionary* shown = viewer->ViewedTruckMenu();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(viewer->scenery);
    game::UISettings* settings = game::UISettings::Show();
    ASSERT_NE(settings, nullptr);
    Frames(2);
    EXPECT_FALSE(shown->gameObject()->activeInHierarchy()) << "the truck is hidden";
    EXPECT_FALSE(viewer->scenery->activeSelf()) << "and the stage's scenery";
    settings->Close();
    Frames(2);
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    EXPECT_TRUE(viewer->scenery->activeSelf());
    EXPECT_EQ(viewer->ViewedTruckMenu(), shown) << "the same truck, not built again";
    EXPECT_TRUE(shown->isHeld());

    // The jobs screen shows only its map without a job under way, and the job's rig with one.
    job.acceptedJob = false;
    game::UIJobs::onOpen.Invoke();
    EXPECT_FALSE(viewer->scenery->activeSelf()) << "no job under way: the map alone";
    EXPECT_FALSE(shown->gameObject()->activeInHierarchy());
    job.acceptedJob = true;
    game::UIJobs::onOpen.Invoke();
    EXPECT_TRUE(viewer->scenery->activeSelf()) << "a job under way: its rig on the stage";
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    job.acceptedJob = false;
}

// The stage's vehicles fill and mend their own tyres: a punctured tyre repaired on the truck is
// whole and brought to 110 PSI through the truck's own inflation while the pump follows it; a tyre
// burst before the truck came on stage has no model to fill and stays on its rim; the tyre and rim
// models are found by axle and side. The cardan shaft keeps pointing at the axle it drives as that
// axle rides. Put on the stage next, the trailer is the vehicle the pump follows. The windscreen is
// the truck's own glass and shows no rain ripple, whatever the glass it was built with carried.
TEST_F(MenuStageScenario, TheStagesTyresAreMendedAndFilledByTheirOwnVehicleWithThePumpFollowingIt) {
    game::CurrentJobSaveData& job = ChooseRig("USA-WEST", kTractor, kCurtain, true);
    const auto& axles = job.truck->axles();
    ASSERT_GE(axles.size(), 2u);
    axles[1]->tyreL->status = game::WheelStatus::SoloLlanta;
    viewer->LoadTruck(job.truck);
    ASSERT_TRUE(UntilHeld());
    game::VehicleConcessionary* truck = viewer->ViewedTruckMenu();
    ASSERT_NE(truck, nullptr);
    game::MenuSound* sound = game::MenuSound::Existing();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->vehicle.get(), truck);
    EXPECT_FALSE(sound->trailer);

    ASSERT_TRUE(truck->parabrisasMat) << "the windscreen's glass";
    EXPECT_EQ(truck->parabrisasMat->GetFloat("_BumpAmt"), 0.0f);
    // The side windows wear the glass every truck shares; the windscreen has its own.
    engine::Transform* sideWindow = truck->transform()->FindDeep("WindowL");
    ASSERT_NE(sideWindow, nullptr);
    const std::shared_ptr<engine::Material> sharedGlass =
        sideWindow->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(sharedGlass);
    EXPECT_NE(truck->parabrisasMat.get(), sharedGlass.get());

    // Turned away from its axle, and the axle ridden to the other end of its travel, the shaft is
    // back on the axle a few steps later.
    ASSERT_EQ(truck->cardansToMove.size(), 1u);
    const game::CardansToMove& cardan = truck->cardansToMove.front();
    ASSERT_TRUE(cardan.go && cardan.target);
    game::Axle* driven = nullptr;
    for (game::Axle& axle : truck->axles)
        if (axle.go && axle.go->transform() == cardan.target.get()) driven = &axle;
    ASSERT_NE(driven, nullptr) << "the shaft's target is a driven axle";
    const float savedHeight = driven->axleHeight;
    const float axleY = cardan.target->localPosition().y;
    driven->axleHeight = savedHeight < 0.5f ? 1.0f : 0.0f;
    cardan.go->SetRotation(cardan.go->rotation() * engine::Quaternion::Euler(12.0f, 8.0f, 0.0f));
    Frames(3);
    EXPECT_GT(std::fabs(cardan.target->localPosition().y - axleY), 0.02f) << "the axle rode up or down";
    const engine::Vector3 toAxle = cardan.target->position() - cardan.go->position();
    EXPECT_LT(engine::Vector3::Angle(-cardan.go->forward(), toAxle), 0.1f) << "the shaft runs to its axle";
    driven->axleHeight = savedHeight;

    game::Wheel& punctured = truck->axles.front().leftWheel;
    punctured.status = game::WheelStatus::Pinchada;
    punctured.airLeak = 0.3f;
    punctured.hasMigredFromPressureToVolume = true;
    punctured.airVolume = 60.0f / game::MenuTyreInflation::PressureOf(1.0f);
    truck->RepairTyre(punctured);
    EXPECT_EQ(punctured.status, game::WheelStatus::Normal);
    EXPECT_EQ(punctured.airLeak, 0.0f);
    ASSERT_TRUE(truck->IsInflatingTyre());
    Frames(2);
    EXPECT_TRUE(sound->isPumping());
    ASSERT_TRUE(Until([truck] { return !truck->IsInflatingTyre(); }, 10.0f));
    EXPECT_FALSE(sound->isPumping());
    EXPECT_GT(punctured.airPressure, 104.0f);
    EXPECT_LE(punctured.airPressure, 110.0f);

    game::Wheel& burst = truck->axles[1].leftWheel;
    EXPECT_FALSE(burst.tyreModel);
    truck->RepairTyre(burst);
    EXPECT_EQ(burst.status, game::WheelStatus::SoloLlanta) << "nothing left to fill: it stays on its rim";
    EXPECT_FALSE(truck->IsInflatingTyre());

    using game::Alignment;
    ASSERT_TRUE(punctured.tyreModel);
    EXPECT_EQ(truck->GetTyreObject({0, Alignment::Left}), punctured.tyreModel->gameObject());
    ASSERT_NE(truck->GetRimObject({0, Alignment::Right}), nullptr);
    EXPECT_EQ(truck->GetRimObject({0, Alignment::Right})->name(), "RimModel");
    EXPECT_EQ(truck->GetTyreObject({1, Alignment::Left}), nullptr) << "the burst tyre's model is gone";
    EXPECT_NE(truck->GetRimObject({1, Alignment::Left}), nullptr);
    EXPECT_EQ(truck->GetTyreObject({0, Alignment::Bottom}), nullptr);
    EXPECT_EQ(truck->GetRimObject({0, Alignment::Top}), nullptr);
    EXPECT_EQ(truck->GetTyreObject({99, Alignment::Left}), nullptr);

    viewer->LoadTrailer(job.trailer);
    ASSERT_TRUE(UntilHeld());
    game::TrailerConcessionary* trailer = viewer->ViewedTrailerMenu();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(sound->trailer.get(), trailer);
    EXPECT_FALSE(sound->vehicle);
    game::Wheel& trailerTyre = trailer->axles.front().rightWheel;
    ASSERT_TRUE(trailerTyre.tyreModel);
    EXPECT_EQ(trailer->GetTyreObject({0, Alignment::Right}), trailerTyre.tyreModel->gameObject());
    int trailerChanges = 0, truckChanges = 0;
    auto a = game::TrailerConcessionary::OnTyreAirChange += [&](game::Wheel&, bool) { ++trailerChanges; };
    auto b = game::VehicleConcessionary::OnTyreAirChange += [&](game::Wheel&, bool) { ++truckChanges; };
    trailerTyre.hasMigredFromPressureToVolume = true;
    trailerTyre.airVolume = 80.0f / game::MenuTyreInflation::PressureOf(1.0f);
    trailer->RepairTyre(trailerTyre);
    Frames(2);
    EXPECT_TRUE(sound->isPumping());
    ASSERT_TRUE(Until([trailer] { return !trailer->IsInflatingTyre(); }, 10.0f));
    game::TrailerConcessionary::OnTyreAirChange -= a;
    game::VehicleConcessionary::OnTyreAirChange -= b;
    EXPECT_GT(trailerChanges, 3);
    EXPECT_EQ(truckChanges, 0);
    EXPECT_FALSE(sound->isPumping());
    EXPECT_GT(trailerTyre.airPressure, 104.0f);

    // Rain left on the shared glass shows on no stage windscreen, and the stage leaves it there.
    const float sharedRipple = sharedGlass->GetFloat("_BumpAmt");
    sharedGlass->SetFloat("_BumpAmt", 64.0f);
    viewer->LoadTruck(job.truck);
    const bool held = UntilHeld();
    game::VehicleConcessionary* again = viewer->ViewedTruckMenu();
    const float stageRipple = again && again->parabrisasMat ? again->parabrisasMat->GetFloat("_BumpAmt") : -1.0f;
    const float leftRipple = sharedGlass->GetFloat("_BumpAmt");
    sharedGlass->SetFloat("_BumpAmt", sharedRipple);
    ASSERT_TRUE(held);
    EXPECT_EQ(stageRipple, 0.0f);
    EXPECT_EQ(leftRipple, 64.0f);
}
