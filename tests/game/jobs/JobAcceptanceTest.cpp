// Accepting an offer writes the profile's job: the route, what the dialog showed, and the truck and
// trailer that will carry the cargo; the profile on disk holds it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetCatalog.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/JobAcceptance.h"
#include "game/jobs/JobManager.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

// Builds offers from the shipped catalogue, accepts them into a real profile and checks the job
// that results. SetUp loads the catalogue, selects a map in a fresh profile and fills one route;
// Offer combines that route with a cargo and a rig. The tests then price the offer with
// JobOfferTotals and hand both to JobAcceptance. The parameterised suite repeats one check for
// eight rigs that differ in who owns what, reading the job back after a restart. The catalogue is
// static state, so each test unloads it before and after use.
class JobAcceptanceTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        DataCatalogue::Unload();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
        // Comes after Load, because the options belong to the loaded catalogue.
        bootstrap->globalSettings = DataCatalogue::gameOptions();
        player->profile = std::make_shared<PlayerProfile>();
        player->profile->isPremiumMoneyMigrated = true;
        player->profile->isGearboxesMigratedV1 = true;
        player->profile->isCorrectedMapNamesMigrated = true;
        player->profile->languageSchemaVersion = 1;
        // A reference into the profile. The offer's route names no map, so the map of the accepted
        // job has to come from this selection.
        CurrentJobSaveData& selection = *player->profile->currentJob;
        selection.mapName = "USA-WEST";
        selection.mapUniqueId = "e22aa6621d574284aea00450c480f16a";
        selection.truckHomePosition = {606, 0.3f, 304};
        route.fromRegion = "Dustwater";
        route.fromCompany = "Interstate Depot";
        route.toRegion = "Mesa Blanca";
        route.toCompany = "Mesa Steelworks";
        route.fromCPId = 13;
        route.toCPId = 5;
        route.fromCheckpointPos = {2149, 0, 1152};
        route.toCheckpointPos = {2772, 0, 371};
        route.toCheckpointRot = {0, 270, 0};
        route.distance = 1380;
    }
    void TearDown() override {
        ProfileTest::TearDown();
        DataCatalogue::Unload();
    }

    // Writes the cargo into the shared route before building the offer. A null trailer name gives
    // an offer without trailer. The cargo must exist in the catalogue, since its spec is
    // dereferenced here.
    JobOffer Offer(const char* cargo, const char* truck, const char* trailer, bool ownTruck,
                   bool ownTrailer) {
        route.loadType = cargo;
        return JobManager::SetupJob(route, ResourcesManager::GetTruckSpec(truck),
                                    trailer ? ResourcesManager::GetTrailerSpec(trailer) : nullptr,
                                    *ResourcesManager::GetLoadSpec(cargo), ownTruck, ownTrailer);
    }

    // Selects an owned truck under a fixed id. Finding that id in the accepted job later proves
    // the player's own truck was taken over and not replaced by a new one of the same model.
    void SelectOwnTruck(const char* model) { profile().currentJob->truck = OwnedTruck(model, "own-truck"); }

    MapJob route;
};

// One rig and what must come of it. When neither part is expected to be loaded, the cargo is still
// to be fetched at the loading zone.
struct RigCase {
    const char* name;
    const char* cargo;
    const char* truck;
    const char* trailer;  // null: a job without trailer
    bool ownTruck, ownTrailer;
    // Expected
    bool truckLoaded, trailerLoaded;
    float truckPart;  // of the cargo on the truck's own body, the rest on the trailer
};

// GoogleTest uses this operator when it prints a parameter. Without it a failure would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RigCase& c) {
    return out << c.name;
}

// TEST_P needs a fixture that also has the parameter interface; this adds it while keeping the
// set-up and helpers above.
class JobAcceptanceRigs : public JobAcceptanceTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(JobAcceptanceRigs, TheCargoRidesWhereTheOfferSaysAndTheProfileKeepsTheJob) {
    const RigCase& c = GetParam();
    if (c.ownTruck) SelectOwnTruck(c.truck);
    // A row with ownTrailer must name a trailer, because the name is turned into a string here.
    // Lent equipment is not put into the selection; the acceptance has to provide it.
    if (c.ownTrailer) {
        auto trailer = std::make_shared<TrailerSaveData>();
        trailer->trailerSpecsId = c.trailer;
        trailer->uniqueId = "own-trailer";
        trailer->isOwned = true;
        profile().currentJob->trailer = trailer;
    }
    const JobOffer offer = Offer(c.cargo, c.truck, c.trailer, c.ownTruck, c.ownTrailer);
    JobOfferTotals totals = JobOfferTotals::For(*offer, *profile().bonus, *ResourcesManager::Options());
    ASSERT_TRUE(JobAcceptance::Accept(*offer, totals));

    // From here on the job is read from the saved profile, so a field that was set in memory but
    // not saved fails. The settings are put back before Init loads the player.
    Restart();
    bootstrap->globalSettings = DataCatalogue::gameOptions();
    player->Init();
    const CurrentJobSaveData& job = *player->profile->currentJob;
    EXPECT_TRUE(job.acceptedJob);
    EXPECT_EQ(job.item, ResourcesManager::GetLoadSpec(c.cargo)->item);
    EXPECT_EQ(job.fromCompany, "Interstate Depot");
    EXPECT_EQ(job.toRegion, "Mesa Blanca");
    EXPECT_EQ(job.toCPid, 5);
    EXPECT_FLOAT_EQ(job.distance, 1380);  // map units, as the template
    EXPECT_EQ(job.toCheckpointRot.y, 270);
    // No bonus is active in the fresh profile and no overload was set, so payment, time and XP
    // must equal the offer's own figures. The time only changes its unit: 10 minutes become 600
    // seconds.
    EXPECT_EQ(job.payment, offer->payment);
    EXPECT_EQ(job.timeLimitSeconds, offer->timeInMinutes * 60);
    EXPECT_EQ(job.pointsXP, offer->xp);
    EXPECT_EQ(job.mapName, "USA-WEST");
    EXPECT_TRUE(job.isOfficialMap);
    ASSERT_TRUE(job.HasTruckSelected());
    EXPECT_EQ(job.truck->truckSpecsId, c.truck);
    EXPECT_EQ(job.truck->isOwned, c.ownTruck);
    EXPECT_EQ(job.truck->isLoaded, c.truckLoaded);
    if (c.ownTruck) EXPECT_EQ(job.truck->uniqueId, "own-truck");
    if (!c.ownTruck) {
        // The company lends a used truck with its air up, not a factory-new one.
        EXPECT_TRUE(job.truck->shouldSpawnFromHome);
        ASSERT_TRUE(job.truck->brakeData && job.truck->engineData);
        EXPECT_FLOAT_EQ(job.truck->brakeData->airPressTank1, 5.0f);
        EXPECT_GE(job.truck->engineData->lubricantLevel, 80.0f);
        EXPECT_GT(job.truck->engineData->ringsHs, 0.0f);
    }
    EXPECT_EQ(job.HasTrailerSelected(), c.trailer != nullptr);
    if (c.trailer) {
        EXPECT_EQ(job.trailer->trailerSpecsId, c.trailer);
        EXPECT_EQ(job.trailer->isOwned, c.ownTrailer);
        EXPECT_EQ(job.trailer->isLoaded, c.trailerLoaded);
        if (!c.ownTrailer) {
            EXPECT_FALSE(job.trailer->isNew);
            ASSERT_FALSE(job.trailer->axlesData.empty());
            EXPECT_GE(job.trailer->axlesData[0]->tyreL->airPressure, 102.0f);
        }
    }
    // The share is a fraction and the stored weight may be rounded, hence the limit of 1. With
    // 30000 kg and 16/30 the truck takes 16000.
    EXPECT_NEAR(job.truckLoadWeight, c.truckPart * offer->loadWeight, 1.0f);
    // Exact, unlike the line before: whatever rounding one part has, the other must make up for
    // it, so no cargo is lost or added.
    EXPECT_EQ(job.truckLoadWeight + job.trailerLoadWeight, offer->loadWeight);
}

INSTANTIATE_TEST_SUITE_P(Rigs, JobAcceptanceRigs,
                         ::testing::Values(
                             // The own truck and trailer are loaded at the loading zone.
                             RigCase{"OwnTractorOwnTrailer", "Cargo_PetFood", "Kordane_K420",
                                     "Ferrant_Curtainline", true, true, false, false, 0.0f},
                             // A lent trailer arrives loaded.
                             RigCase{"OwnTractorLentTrailer", "Cargo_PetFood", "Kordane_K420",
                                     "Ferrant_Curtainline", true, false, false, true, 0.0f},
                             // The own tipper alone carries its cargo itself, unloaded until the zone.
                             RigCase{"OwnTipperAlone", "Cargo_BulkSand", "Tessaro_Cava_380", nullptr, true,
                                     false, false, false, 1.0f},
                             // The company's tipper alone arrives loaded.
                             RigCase{"CompanyTipperAlone", "Cargo_BulkSand", "Tessaro_Cava_380", nullptr,
                                     false, false, true, false, 1.0f},
                             // The company's rig: the trailer carries the cargo, loaded.
                             RigCase{"CompanyRig", "Cargo_MetalCoil", "Halvorn_Ridgeback_750",
                                     "Ferrant_Flatdeck", false, false, false, true, 0.0f},
                             // The tipper and its drawbar trailer each carry their part by capacity
                             // (16 and 14 t), loaded at the zone when both are the player's own...
                             RigCase{"OwnTipperOwnDrawbar", "Cargo_BulkSand", "Tessaro_Cava_380",
                                     "Ferrant_DrawbarTipper", true, true, false, false, 16.0f / 30.0f},
                             // ...and arriving loaded together when the trailer is lent.
                             RigCase{"OwnTipperLentDrawbar", "Cargo_BulkSand", "Tessaro_Cava_380",
                                     "Ferrant_DrawbarTipper", true, false, true, true, 16.0f / 30.0f},
                             RigCase{"CompanyTipperAndDrawbar", "Cargo_BulkGravel", "Tessaro_Cava_380",
                                     "Ferrant_DrawbarTipper", false, false, true, true, 16.0f / 30.0f}),
                         [](const ::testing::TestParamInfo<RigCase>& info) {
                             // GoogleTest builds the test name from this, so each row's name must
                             // be unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(JobAcceptanceTest, TheBoostsAndTheOverloadArePaidAsTheDialogShowed) {
    profile().bonus->boostJobPayment = true;
    profile().bonus->boostJobTime = true;
    profile().bonus->boostJobXP = true;
    SelectOwnTruck("Tessaro_Cava_380");
    const JobOffer offer = Offer("Cargo_BulkSand", "Tessaro_Cava_380", nullptr, true, false);
    const GameOptions& options = *ResourcesManager::Options();
    JobOfferTotals totals = JobOfferTotals::For(*offer, *profile().bonus, options);
    // The 7 is a percentage of the offer: it adds 7 percent to the payment and to the weight.
    totals.SetOverload(*offer, 7, options);
    // BuildJob is called directly, so the figures are checked before any saving and loading.
    const auto job = JobAcceptance::BuildJob(*offer, totals, *profile().currentJob);
    // The boost is cut to a whole number first, the overload keeps its fraction, and the sum is
    // rounded once. With a payment of 1234 and a boost of 20 percent: 1234 + 246 + 86.38 =
    // 1566.38, paid as 1566.
    const int boost = offer->payment * options.menuMoneyBonus / 100;
    const double overload = offer->payment * 0.07;
    EXPECT_EQ(job->payment, static_cast<float>(std::lround(offer->payment + boost + overload)));
    EXPECT_EQ(job->payment, static_cast<float>(totals.PaymentShown(*offer)));
    // The extra minutes are cut to whole ones before the change to seconds: 10 minutes with 15
    // percent more are 11 minutes, 660 seconds and not 690.
    EXPECT_EQ(job->timeLimitSeconds,
              (offer->timeInMinutes + offer->timeInMinutes * options.menuTimeBonus / 100) * 60);
    // XP is rounded down: 31 with 50 percent more is 46.5 and counts as 46.
    EXPECT_EQ(job->pointsXP, std::floor(offer->xp * (1 + options.menuXPBonus / 100.0f)));
    // The tipper runs without trailer, so all of the cargo with its extra 7 percent is on the
    // truck: 16000 becomes 17120.
    EXPECT_EQ(job->truckLoadWeight, static_cast<int>(offer->loadWeight * 1.07f));
    EXPECT_FALSE(job->truck->isLoaded);
}

TEST_F(JobAcceptanceTest, AnOfferWhoseCargoLeftTheCatalogueIsNotAccepted) {
    const JobOffer offer = Offer("Cargo_PetFood", "Kordane_K420", "Ferrant_Curtainline", false, false);
    // The offer has to be built with a known cargo, as Offer needs its spec. Only then is the name
    // changed to one the catalogue lacks, as if the cargo had gone between offer and acceptance.
    offer->job.loadType = "Cargo_Unobtainium";
    EXPECT_FALSE(
        JobAcceptance::Accept(*offer, JobOfferTotals::For(*offer, Bonus{}, *ResourcesManager::Options())));
    // A refusal must also leave the profile alone, not just return false.
    EXPECT_FALSE(profile().currentJob->acceptedJob);
}

}  // namespace
}  // namespace game::test
