// Offers made from the shipped USA-WEST map for the shipped catalogue: who hauls what, which rule an
// offer breaks and why, and the random handful the jobs screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "game/core/PlayerMessages.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/JobManager.h"
#include "game/jobs/JobOfferGenerator.h"
#include "game/jobs/TowPrices.h"

namespace game {
namespace {

// The reasons in English, as the translator would give them.
class EnglishTexts : public PlayerMessages::Port {
  public:
    // Returns the templates with {0} and {1} still in them; the code under test fills in the
    // licence names. An id not listed comes back as it is, so an unexpected message shows its id
    // in the failure.
    std::string Translate(std::string_view id) override {
        if (id == "load_require_license") return "Load requires License {0}";
        if (id == "truck_incompatible_with_load") return "Truck incompatible with load.";
        if (id == "trailer_incompatible_with_truck") return "Trailer incompatible with selected truck.";
        if (id == "load_require_license_and_trailer_require_license")
            return "Load requires License {0}. Trailer requires License {1}";
        return std::string(id);
    }
    // The port requires these two, but the tests read the reasons from the offers, so nothing is
    // shown.
    void ShowLiveMessage(std::string_view, int, LiveMessageIcon, float) override {}
    void ShowMessageBox(const std::string&, const std::string&) override {}
};

// Loads the catalogue and the map once for the whole suite, then gives each test its own message
// port and the same random seed. The tests call JobManager's static functions on this shared data,
// so a test that changes the catalogue must undo it before it ends.
class ShippedJobs : public ::testing::Test {
  protected:
    // Starts from reset engine and catalogue state, so that nothing loaded by another suite is
    // reused. The default folders must be known before the catalogue and the map text can be
    // found.
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        ASSERT_TRUE(DataCatalogue::Load());
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("USA-WEST_Jobs");
        const engine::TextAsset* text = handle.WaitForCompletion();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(engine::FromJsonString(text->text(), map_, "USA-WEST_Jobs"));
        // Released only after the parsing, because the text is read from the asset. The parsed map
        // in map_ does not need it any more.
        engine::AssetLoader::Release(handle);
    }
    // The catalogue, loader and runtime are global, so they are emptied again for the suites that
    // run later.
    static void TearDownTestSuite() {
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }
    // The seed is set anew for each test, so its draws do not depend on which tests ran before it.
    void SetUp() override {
        PlayerMessages::SetPort(&texts_);
        engine::Random::InitState(2026);
    }
    // The port is a pointer to a member of this fixture and must be withdrawn before the fixture
    // is destroyed.
    void TearDown() override { PlayerMessages::ClearPort(&texts_); }

    static TruckSpecs* Truck(const char* name) { return ResourcesManager::GetTruckSpec(name); }
    static TrailerSpecs* Trailer(const char* name) { return ResourcesManager::GetTrailerSpec(name); }
    static LicenseSpecs* License(const char* name) { return ResourcesManager::GetLicenseSpec(name); }
    static LoadSpecs* Load(const char* name) { return ResourcesManager::GetLoadSpec(name); }
    static const std::vector<MapJob>& Jobs() { return map_.availableJobs; }

    // Looks for a map job with the same ends, cargo and distance. The distance is compared
    // exactly, because an offer must carry it over unchanged and not in kilometres.
    static bool FromTheMap(const JobMenuData& offer) {
        return std::any_of(Jobs().begin(), Jobs().end(), [&](const MapJob& job) {
            return job.fromCPId == offer.job.fromCPId && job.toCPId == offer.job.toCPId &&
                   job.loadType == offer.job.loadType && job.distance == offer.job.distance;
        });
    }

    EnglishTexts texts_;
    // Static, because it is filled once in SetUpTestSuite and read by all the tests; Jobs hands it
    // out as const.
    static inline SaveEscenario map_;
};

TEST_F(ShippedJobs, CompatibilityRulesOfTheCatalogue) {
    ASSERT_TRUE(Truck("Kordane_K420") && Truck("Tessaro_Cava_380") && Trailer("Ferrant_DrawbarTipper"));
    // A tractor pulls the semi-trailers, the rigid tipper only its drawbar trailer.
    EXPECT_TRUE(
        JobManager::IsTrailerCompatibleWithTruck(*Trailer("Ferrant_Curtainline"), *Truck("Kordane_K420")));
    EXPECT_FALSE(
        JobManager::IsTrailerCompatibleWithTruck(*Trailer("Ferrant_DrawbarTipper"), *Truck("Kordane_K420")));
    EXPECT_TRUE(JobManager::IsTrailerCompatibleWithTruck(*Trailer("Ferrant_DrawbarTipper"),
                                                         *Truck("Tessaro_Cava_380")));
    // Only the tipper carries cargo itself, and only bulk.
    EXPECT_TRUE(JobManager::IsTruckCompatibleWithLoad(*Truck("Tessaro_Cava_380"), *Load("Cargo_BulkSand")));
    EXPECT_FALSE(JobManager::IsTruckCompatibleWithLoad(*Truck("Kordane_K420"), *Load("Cargo_BulkSand")));
    EXPECT_TRUE(JobManager::IsTrailerCompatibleWithLoad(*Trailer("Ferrant_Polar"), *Load("Cargo_Yogurt")));
    EXPECT_FALSE(JobManager::IsTrailerCompatibleWithLoad(*Trailer("Ferrant_Polar"), *Load("Cargo_Gasoil")));
    // Licences by their points: a player without one holds none.
    EXPECT_TRUE(JobManager::IsLicenseCompatibleWithLoad(License("Heavy"), *Load("Cargo_MetalCoil")));
    EXPECT_FALSE(JobManager::IsLicenseCompatibleWithLoad(License("Regional"), *Load("Cargo_MetalCoil")));
    EXPECT_FALSE(JobManager::IsLicenseCompatibleWithLoad(nullptr, *Load("Cargo_Electronics")));
    // The job's licence is the highest; of equals, the cargo's.
    EXPECT_EQ(JobManager::JobLicense(*Load("Cargo_PetFood"), Truck("Halvorn_Ridgeback_750"),
                                     Trailer("Ferrant_Curtainline")),
              License("Heavy"));
    EXPECT_EQ(JobManager::JobLicense(*Load("Cargo_Bricks"), Truck("Kordane_K480_6x2"), nullptr),
              License("Regional"));
    EXPECT_EQ(JobManager::JobLicense(*Load("Cargo_Bricks"), Truck("Kordane_K480_6x2"), nullptr),
              Load("Cargo_Bricks")->minimumLicense.get());
}

TEST_F(ShippedJobs, FiltersSplitTheCatalogueInOrder) {
    const MapJob* sandJob = nullptr;
    // There is no break, so this keeps the last sand job of the map. One is enough, since the test
    // only needs a route with that cargo.
    for (const MapJob& job : Jobs()) {
        if (job.loadType == "Cargo_BulkSand") sandJob = &job;
    }
    ASSERT_NE(sandJob, nullptr);
    const auto trailers = JobManager::FilterTrailersByJob(JobManager::CatalogueTrailers(), *sandJob);
    std::vector<std::string> names;
    for (TrailerSpecs* t : trailers.compatibleTrailers) names.push_back(t->name());
    // Compared as a list and not as a set: the filter must keep the order of the catalogue.
    EXPECT_EQ(names, (std::vector<std::string>{"Ferrant_Stonebed", "Ferrant_DrawbarTipper"}));
    // Each trailer must land on one side or the other; a dropped or doubled one changes the sum.
    EXPECT_EQ(trailers.compatibleTrailers.size() + trailers.incompatibleTrailers.size(),
              JobManager::CatalogueTrailers().size());
    const auto trucks =
        JobManager::FilterTrucksByTrailer(JobManager::CatalogueTrucks(), *Trailer("Ferrant_Stonebed"));
    EXPECT_EQ(trucks.compatibleTrucks.size(), 3u);  // the three tractors
    const auto byLicense = JobManager::FilterJobsByLicense(Jobs(), License("Rookie"));
    // A Rookie licence lets through just the cargo that asks for Rookie.
    for (const MapJob* job : byLicense.compatibleJobs)
        EXPECT_EQ(ResourcesManager::GetLoadSpec(job->loadType)->minimumLicense.get(), License("Rookie"));
    // Both sides must hold something, or the loop above would pass without having checked a job.
    EXPECT_FALSE(byLicense.compatibleJobs.empty());
    EXPECT_FALSE(byLicense.incompatibleJobs.empty());
}

TEST_F(ShippedJobs, CompanyOffersComeWithARigThatHaulsTheirCargo) {
    for (const char* license : {"Rookie", "Heavy", "Master"}) {
        const auto offers = JobManager::CreateJobsForNoTruck(60, Jobs(), License(license));
        ASSERT_TRUE(offers.has_value());
        // A draw may end without an offer, so fewer than the 60 asked for is accepted, but more
        // than 40 must remain.
        EXPECT_GT(offers->size(), 40u) << license;
        for (const JobOffer& offer : *offers) {
            ASSERT_NE(offer->truck, nullptr);
            EXPECT_FALSE(offer->ownedTruck || offer->ownedTrailer);
            EXPECT_TRUE(FromTheMap(*offer));
            const LoadSpecs* load = Load(offer->job.loadType.c_str());
            // An offer without trailer means the truck carries the cargo on its own body, so then
            // the truck and not the trailer has to suit it.
            if (offer->trailer) {
                EXPECT_TRUE(JobManager::IsTrailerCompatibleWithLoad(*offer->trailer, *load));
                EXPECT_FALSE(offer->trailerIncompatibleWithTruck);
                // The weight is what the whole rig can hold, so a 16 t tipper with a 14 t drawbar
                // trailer is offered 30 t.
                EXPECT_EQ(offer->loadWeight, offer->truck->loadMax + offer->trailer->loadMax);
            } else {
                EXPECT_TRUE(JobManager::IsTruckCompatibleWithLoad(*offer->truck, *load));
                EXPECT_EQ(offer->loadWeight, offer->truck->loadMax);
            }
            EXPECT_GT(offer->payment, 0);
            // Five minutes is the least time an offer may give, however short the way.
            EXPECT_GE(offer->timeInMinutes, 5);
        }
    }
}

TEST_F(ShippedJobs, ARookieInTheCompanyRigOnlyGetsRookieCargoAsValid) {
    // A large number of draws, so that both valid offers and refused ones turn up for the checks
    // below.
    const auto offers = JobManager::CreateJobsForNoTruck(200, Jobs(), License("Rookie"));
    ASSERT_TRUE(offers.has_value());
    const auto classified = JobManager::ClassifyJobs(&*offers);
    ASSERT_NE(classified, nullptr);
    EXPECT_FALSE(classified->good.empty());
    for (const JobOffer& offer : classified->good) {
        EXPECT_TRUE(offer->IsValid());
        EXPECT_EQ(Load(offer->job.loadType.c_str())->minimumLicense.get(), License("Rookie"));
        if (offer->trailer) EXPECT_EQ(offer->trailer->minimumLicense.get(), License("Rookie"));
        // The lent truck too: a job the player may not drive is never valid.
        EXPECT_EQ(offer->truck->minimumLicense.get(), License("Rookie"));
    }
    EXPECT_GT(classified->FailureCount(), 0u);
    for (const JobOffer& offer : classified->fail_LicenseLoad) {
        // The licence's display name replaces {0} in the template, so the expected reason is built
        // from the cargo's own licence.
        const std::string needed = Load(offer->job.loadType.c_str())->minimumLicense->LicenseName;
        EXPECT_EQ(*offer->invalidMessage, "Load requires License " + needed);
    }
}

TEST_F(ShippedJobs, TheOwnTractorIsOfferedLentTrailersAndRefusedCargoItCannotCarry) {
    TruckSpecs* tractor = Truck("Kordane_K420");
    const auto offers = JobManager::CreateJobsForTruck(80, Jobs(), tractor, License("Master"));
    ASSERT_TRUE(offers.has_value());
    // Record that both branches of the loop were reached in the 80 draws; otherwise one of them
    // could go unchecked without notice.
    bool sawLentTrailer = false, sawRefusedCargo = false;
    for (const JobOffer& offer : *offers) {
        EXPECT_EQ(offer->truck, tractor);
        EXPECT_TRUE(offer->ownedTruck);
        EXPECT_FALSE(offer->ownedTrailer);
        if (offer->trailer) {
            sawLentTrailer = true;
            // A lent trailer may well not fit the tractor. The offer is still made, but its flag
            // must agree with the compatibility rule.
            EXPECT_EQ(offer->trailerIncompatibleWithTruck,
                      !JobManager::IsTrailerCompatibleWithTruck(*offer->trailer, *tractor));
        } else {
            // Bulk drawn for the rigid tipper: a tractor carries nothing itself.
            sawRefusedCargo = true;
            EXPECT_TRUE(offer->truckIncompatibleWithLoad);
        }
    }
    EXPECT_TRUE(sawLentTrailer);
    EXPECT_TRUE(sawRefusedCargo);
    const auto classified = JobManager::ClassifyJobs(&*offers);
    ASSERT_NE(classified, nullptr);
    for (const JobOffer& offer : classified->fail_TruckLoad)
        EXPECT_EQ(*offer->invalidMessage, "Truck incompatible with load.");
}

// Covers a cargo that no model can haul: the player must still get his offers, marked as refused,
// instead of none.
TEST_F(ShippedJobs, CargoNoModelCarriesIsRefusedForThePlayersTruck) {
    // A cargo of a newer map that no truck or trailer of this catalogue carries.
    LoadSpecs furniture;
    furniture.SetName("Cargo_Furniture");
    furniture.item = LoadItem::Plywood;
    furniture.minimumLicense = License("Rookie");
    GameOptions* options = ResourcesManager::Options();
    ASSERT_NE(options, nullptr);
    // The shared catalogue now points to a local variable, so the entry must be gone before this
    // test returns.
    options->loads.emplace_back(&furniture);
    // Copies a real job for its route and changes only the cargo.
    MapJob job = Jobs().front();
    job.loadType = "Cargo_Furniture";

    const auto offers = JobManager::CreateJobsForTruck(5, {job}, Truck("Kordane_K420"), License("Master"));
    // Removed before the assertions, because a failed ASSERT leaves the function at once and would
    // leave the entry behind.
    options->loads.pop_back();
    ASSERT_TRUE(offers.has_value());
    // All five are there: a cargo without a hauler does not shorten the list.
    ASSERT_EQ(offers->size(), 5u);
    for (const JobOffer& offer : *offers) {
        EXPECT_EQ(offer->trailer, nullptr);
        EXPECT_TRUE(offer->truckIncompatibleWithLoad);
    }
    // Put back for the classification, which runs on offers that name this cargo, and again
    // removed before the next ASSERT.
    options->loads.emplace_back(&furniture);
    const auto classified = JobManager::ClassifyJobs(&*offers);
    options->loads.pop_back();
    ASSERT_NE(classified, nullptr);
    EXPECT_TRUE(classified->good.empty());
    EXPECT_EQ(classified->fail_TruckLoad.size(), 5u);
}

TEST_F(ShippedJobs, TheOwnRigIsPricedAsOwnedAndChecksItsTrailer) {
    const auto offers = JobManager::CreateJobsForTruckAndTrailer(
        40, Jobs(), Truck("Kordane_K420"), Trailer("Ferrant_Curtainline"), License("Rookie"));
    ASSERT_TRUE(offers.has_value());
    ASSERT_EQ(offers->size(), 40u);
    for (const JobOffer& offer : *offers) {
        EXPECT_TRUE(offer->ownedTruck && offer->ownedTrailer);
        // The same for all 40 offers: the weight follows from the rig's capacity and not from the
        // cargo drawn.
        EXPECT_EQ(offer->loadWeight, 24000);
        const LoadSpecs* load = Load(offer->job.loadType.c_str());
        // Unsuitable cargo is offered as well, so the flag is compared with the rule in both
        // directions.
        EXPECT_EQ(offer->trailerIncompatibleWithLoad,
                  !JobManager::IsTrailerCompatibleWithLoad(*Trailer("Ferrant_Curtainline"), *load));
    }
    // With no jobs to draw from, the answer is an empty optional and not an empty list.
    EXPECT_FALSE(JobManager::CreateJobsForTruckAndTrailer(5, {}, Truck("Kordane_K420"), nullptr, nullptr));
}

// A job too short for the time per km gets 5, 6 or 7 minutes, drawn per offer; a longer one keeps
// what its distance gives.
TEST_F(ShippedJobs, AShortJobDrawsFiveSixOrSevenMinutes) {
    MapJob shortJob = Jobs().front();
    // At 25 km for each 1000 units this is 3.75 km.
    shortJob.distance = 150;  // m of map: a few km, well under five minutes
    const LoadSpecs& load = *Load(shortJob.loadType.c_str());
    std::set<int> minutes;
    // If the three values are equally likely, 60 draws miss one of them with a chance of about 1
    // in 10 billion, and the fixed seed makes the outcome the same on each run.
    for (int draw = 0; draw < 60; ++draw) {
        const JobOffer offer = JobManager::SetupJob(shortJob, Truck("Kordane_K420"),
                                                    Trailer("Ferrant_Curtainline"), load, true, true);
        minutes.insert(offer->timeInMinutes);
    }
    EXPECT_EQ(minutes, (std::set<int>{5, 6, 7}));
    MapJob longJob = shortJob;
    // This makes 500 km, far beyond the range where the minutes are drawn.
    longJob.distance = 20000;
    const JobOffer offer = JobManager::SetupJob(longJob, Truck("Kordane_K420"),
                                                Trailer("Ferrant_Curtainline"), load, true, true);
    EXPECT_GT(offer->timeInMinutes, 7);
}

// The shipped map scale is the 1:25 offers and the tow are priced at, so an offer's kilometres are
// the ones the navigator counts down.
TEST_F(ShippedJobs, OffersCountTheirKilometresAtTheNavigatorsScale) {
    const GameOptions* options = ResourcesManager::Options();
    ASSERT_NE(options, nullptr);
    // The options hold kilometres per 1000 units, the tow prices kilometres per unit, hence the
    // division: 25 becomes 0.025.
    EXPECT_DOUBLE_EQ(options->rutaScale / 1000.0, TowPrices::kKmPerWorldUnit);
    const auto offers = JobManager::CreateJobsForTruckAndTrailer(
        20, Jobs(), Truck("Kordane_K420"), Trailer("Ferrant_Curtainline"), License("Rookie"));
    ASSERT_TRUE(offers.has_value());
    // Cut to whole kilometres and not rounded: a distance of 1380 gives 34.5, shown as 34.
    for (const JobOffer& offer : *offers)
        EXPECT_EQ(offer->distanceInKm, static_cast<int>(offer->job.distance / 1000.0f * 25.0f));
}

// A set of broken rules and the list it belongs to. The six flags are filled by position, so their
// order here must match the rows of the test. The list is a member pointer, so one loop can look
// into a different list for each row.
struct FlagCase {
    const char* name;
    bool licenseLoad, licenseTrailer, licenseTruck, trailerLoad, trailerTruck, truckLoad;
    JobOffers ClassifiedJobs::*list;  // null: in no list
};

TEST_F(ShippedJobs, EachSetOfBrokenRulesHasItsListOrNone) {
    const FlagCase cases[] = {
        {"none", false, false, false, false, false, false, &ClassifiedJobs::good},
        {"licence load", true, false, false, false, false, false, &ClassifiedJobs::fail_LicenseLoad},
        {"licence truck", false, false, true, false, false, false, &ClassifiedJobs::fail_LicenseTruck},
        {"trailer load", false, false, false, true, false, false, &ClassifiedJobs::fail_TrailerLoad},
        {"load and trailer licences", true, true, false, false, false, false,
         &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer},
        {"licence load, trailer load", true, false, false, true, false, false,
         &ClassifiedJobs::fail_LicenseLoad_TrailerLoad},
        {"trailer licence, trailer truck, truck load", false, true, false, false, true, true,
         &ClassifiedJobs::fail_TruckLoad_LicenseTrailer_TrailerTruck},
        {"all four", true, true, false, false, true, true,
         &ClassifiedJobs::fail_LicenseLoad_LicenseTrailer_TrailerTruck_TruckLoad},
        {"licence load and truck", true, false, true, false, false, false, nullptr},
        {"trailer load and trailer truck", false, false, false, true, true, false, nullptr},
    };
    JobOffers offers;
    for (const FlagCase& c : cases) {
        // The rig and cargo do not matter here: all six flags are overwritten below, whatever
        // SetupJob found.
        JobOffer offer =
            JobManager::SetupJob(Jobs().front(), Truck("Kordane_K420"), Trailer("Ferrant_Curtainline"),
                                 *Load(Jobs().front().loadType.c_str()), false, false);
        offer->LicenseIncompatibleWithLoad = c.licenseLoad;
        offer->LicenseIncompatibleWithTrailer = c.licenseTrailer;
        offer->LicenseIncompatibleWithTruck = c.licenseTruck;
        offer->trailerIncompatibleWithLoad = c.trailerLoad;
        offer->trailerIncompatibleWithTruck = c.trailerTruck;
        offer->truckIncompatibleWithLoad = c.truckLoad;
        // Pushed in the order of the cases, so offers[i] belongs to cases[i]. The checks further
        // down depend on it.
        offers.push_back(offer);
    }
    JobOffer dropped = JobManager::SetupJob(Jobs().front(), Truck("Kordane_K420"), nullptr,
                                            *Load(Jobs().front().loadType.c_str()), true, false);
    // Breaks none of the six rules, but this mark alone must keep the offer out of every list.
    dropped->randomTruckNotEqualCurrentTruck = true;
    offers.push_back(dropped);

    const auto classified = JobManager::ClassifyJobs(&offers);
    ASSERT_NE(classified, nullptr);
    size_t listed = classified->good.size() + classified->FailureCount();
    // Of the ten rows two belong to no list, and the dropped offer does not count either, which
    // leaves 8.
    EXPECT_EQ(listed, 8u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FlagCase& c = cases[i];
        if (!c.list) continue;
        const JobOffers& list = (*classified).*(c.list);
        // Offers are shared pointers, so this looks for the very same offer and not for an equal
        // one. That is also why the reasons written during the classification can be read through
        // offers.
        EXPECT_NE(std::find(list.begin(), list.end(), offers[i]), list.end()) << c.name;
        EXPECT_EQ(offers[i]->IsValid(), c.list == &ClassifiedJobs::good) << c.name;
    }
    // The reason quotes the licences by name: Gasoil needs Hazmat, the curtain-sider Rookie.
    EXPECT_EQ(*offers[4]->invalidMessage,
              "Load requires License " + Load(Jobs().front().loadType.c_str())->minimumLicense->LicenseName +
                  ". Trailer requires License Rookie");
    // Neither a missing nor an empty list gives a result object, so callers have to check for
    // null.
    EXPECT_EQ(JobManager::ClassifyJobs(nullptr), nullptr);
    JobOffers none;
    EXPECT_EQ(JobManager::ClassifyJobs(&none), nullptr);
}

TEST_F(ShippedJobs, RandomDrawsNeverRepeatAnOffer) {
    const auto offers = JobManager::CreateJobsForNoTruck(60, Jobs(), License("Regional"));
    ASSERT_TRUE(offers.has_value());
    auto classified = JobManager::ClassifyJobs(&*offers);
    ASSERT_NE(classified, nullptr);
    // Noted before any draw: valid offers are taken out of their list when drawn, invalid ones
    // stay in theirs.
    const size_t good = classified->good.size();
    const size_t failures = classified->FailureCount();
    ASSERT_GT(good, 2u);
    ASSERT_GT(failures, 2u);

    // Asks for five more than there are, which must give each failure once and not fill up with
    // repeats.
    const JobOffers invalid = JobManager::GetRandomInvalidJobs(*classified, static_cast<int>(failures) + 5);
    EXPECT_EQ(invalid.size(), failures);
    // A set of pointers drops duplicates, so an equal size proves that no offer was drawn twice.
    EXPECT_EQ(std::set<JobOffer>(invalid.begin(), invalid.end()).size(), failures);
    EXPECT_EQ(classified->FailureCount(), failures);  // the failure lists stay
    EXPECT_TRUE(JobManager::GetRandomInvalidJobs(*classified, 0).empty());

    const JobOffers two = JobManager::GetRandomValidJobs(*classified, 2);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(classified->good.size(), good - 2);
    // Asks for more than remain after the first two: with 10 good offers at the start it asks for
    // 13 and gets 8, leaving the list empty.
    const JobOffers rest = JobManager::GetRandomValidJobs(*classified, static_cast<int>(good) + 3);
    EXPECT_EQ(rest.size(), good - 2);
    EXPECT_TRUE(classified->good.empty());
}

TEST_F(ShippedJobs, TheScreenGetsAMixedHandfulForTheSelectedEquipment) {
    JobOfferGenerator generator;
    // Sixty offers are made, but only a handful is shown: up to five valid and three invalid ones.
    generator.amountInventedJobs = 60;
    generator.amountShowValidJobs = 5;
    generator.amountShowInvalidJobs = 3;
    CurrentJobSaveData selection;
    // Nothing selected: company rigs.
    auto shown = generator.GenerateJobs(Jobs(), selection, License("Heavy"));
    ASSERT_TRUE(shown.has_value());
    // Both kinds are plentiful with this licence, so the full 5 + 3 are expected.
    EXPECT_EQ(shown->size(), 8u);
    EXPECT_EQ(std::count_if(shown->begin(), shown->end(), [](const JobOffer& o) { return o->IsValid(); }), 5);
    for (const JobOffer& offer : *shown) EXPECT_FALSE(offer->ownedTruck);

    // An own tractor.
    selection.truck = std::make_shared<TruckSaveData>();
    selection.truck->truckSpecsId = "Kordane_K420";
    selection.truck->isOwned = true;
    shown = generator.GenerateJobs(Jobs(), selection, License("Rookie"));
    ASSERT_TRUE(shown.has_value());
    // The generator finds the truck's spec from the id in the selection and keeps it.
    EXPECT_EQ(generator.currentTruck, Truck("Kordane_K420"));
    for (const JobOffer& offer : *shown) EXPECT_TRUE(offer->ownedTruck);

    // An own trailer without an own truck: nothing to haul it with.
    selection.truck->isOwned = false;
    selection.trailer = std::make_shared<TrailerSaveData>();
    selection.trailer->trailerSpecsId = "Ferrant_Flatdeck";
    selection.trailer->isOwned = true;
    EXPECT_FALSE(generator.GenerateJobs(Jobs(), selection, License("Rookie")).has_value());
    // A map without jobs.
    selection.trailer->isOwned = false;
    // Truck and trailer are both not owned now, which is the case of the company rigs again, so it
    // is the empty job list that leaves no offers.
    EXPECT_FALSE(generator.GenerateJobs({}, selection, License("Rookie")).has_value());
}


// A new driver on the shipped map, in company rigs, may take only a few of the jobs: whatever the
// draw, his screen has at least one of them among the offers.
TEST_F(ShippedJobs, ANewDriverAlwaysFindsAJobHeMayTake) {
    // Keeps its default amounts, unlike the test before, and serves all 300 rounds.
    JobOfferGenerator generator;
    // An empty selection, so the offers come with company rigs.
    const CurrentJobSaveData selection;
    int generationsWithoutOne = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        // Replaces the fixture's seed in each round. The draw of a single seed can be repeated by
        // itself.
        engine::Random::InitState(seed);
        const auto shown = generator.GenerateJobs(Jobs(), selection, License("Rookie"));
        ASSERT_TRUE(shown.has_value()) << "seed " << seed;
        const bool one = std::any_of(shown->begin(), shown->end(), [](const JobOffer& o) { return o->IsValid(); });
        // Counted instead of failing at once, so a failure tells how many of the 300 screens had
        // no valid offer.
        if (!one) ++generationsWithoutOne;
    }
    EXPECT_EQ(generationsWithoutOne, 0);
}

}  // namespace
}  // namespace game
