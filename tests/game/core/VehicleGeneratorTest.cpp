// The records of new, used and company trucks and trailers, built from every model of the shipped
// catalogue, and what an owned truck or trailer fetches when sold.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/ShippedCatalogue.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"

namespace game::test {
namespace {

// Enough draws per case that a bound drawn wrong shows.
constexpr int kDraws = 60;

class VehicleGeneratorTest : public ShippedCatalogue<> {
  protected:
    // Multipliers and part lives are read from the loaded options, so the expected values follow a
    // change of tuning. The catalogue must be loaded before this is called.
    static const GameOptions& Tuning() { return *ResourcesManager::Options(); }

};

// Selects the generator and also the expectations that apply. Company vehicles are used ones too,
// so the branches taken when a build is not New cover both kinds.
enum class Build { New, Used, Company };

// The rows at the end of the suite fill these fields by position, so a field added or moved here
// must be added or moved in each row as well.
struct TruckCase {
    const char* name;
    Build build;
    // Expected ranges (inclusive) of what varies.
    float tankBar;
    // Range of the battery's start count.
    int minStarts, maxStarts;
    float minLevel, maxLevel;  // % of oil and coolant
    int maxTyreKms;            // km, below
    // The fuel left is the capacity divided by a drawn number, so the larger divisor gives the
    // lower limit: a 600 l tank with 1.5 to 2.5 holds between 240 and 400 l.
    float minFuelDivisor, maxFuelDivisor;
};

// A record's model hours as hours of use on the odometer's clock, the generator's own unit.
double Use(float modelHours) {
    // Widened before the multiplication, so the only rounding left to allow for is that of the
    // stored float.
    return double(modelHours) * GameOptions::kUseHoursPerModelHour;
}
constexpr double kUseSlack = 0.01;  // h, the float rounding of the conversion

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TruckCase& c) {
    return out << c.name;
}

// One base supplies the loaded catalogue, the other the case to run.
class TruckRecords : public VehicleGeneratorTest, public ::testing::WithParamInterface<TruckCase> {
  protected:
    static std::shared_ptr<TruckSaveData> Generate(Build build, const TruckSpecs& specs) {
        switch (build) {
            case Build::New:
                return VehicleGenerator::GenerateNewTruck(specs);
            case Build::Used:
                return VehicleGenerator::GenerateUsedTruck(specs);
            case Build::Company:
                return VehicleGenerator::GenerateUsedTruckForCompany(specs);
        }
        // Reached only by a value outside the enum. The null it returns stops the test at its
        // first assert.
        return nullptr;
    }
};

// Records hold the names of their parts, so the comparison is by name. An empty list matches
// nothing.
bool IsOneOf(const std::string& name, const std::vector<DataRef<RimSpecs>>& rims) {
    for (const auto& rim : rims)
        if (rim.name() == name) return true;
    return false;
}

// Records are drawn at random, so each model is generated kDraws times, and the checks test ranges
// and relations instead of fixed results. They go from parts copied from the model, through the
// limits of the case, to rules that hold for one build only, and end with the wheels.
TEST_P(TruckRecords, EveryModelLeavesWithItsStockPartsAndTheWearOfItsBuild) {
    const TruckCase& c = GetParam();
    for (const auto& model : ResourcesManager::GetTrucks()) {
        const TruckSpecs& specs = *model.get();
        SCOPED_TRACE(specs.name());
        for (int draw = 0; draw < kDraws; ++draw) {
            const std::shared_ptr<TruckSaveData> t = Generate(c.build, specs);
            // An assert and not an expectation, because the lines below dereference these parts.
            ASSERT_TRUE(t && t->engineData && t->gearboxData && t->differentialData && t->batteryData &&
                        t->brakeData && t->chasisData && t->oCData && t->bodyData && t->lightsData &&
                        t->clutchData);
            // The caller marks ownership and load; the generator never does.
            EXPECT_FALSE(t->isOwned || t->isLoaded || t->isDetailsRevealed);
            EXPECT_TRUE(t->shouldSpawnFromHome);
            EXPECT_FALSE(t->stereoData);
            EXPECT_EQ(t->truckSpecsId, specs.name());
            EXPECT_EQ(t->uniqueId.size(), 64u);
            EXPECT_EQ(t->engineData->specsId, specs.stockEngine.name());
            EXPECT_EQ(t->engineData->lubricantId, specs.stockEngine->stockEngineLubricant.name());
            EXPECT_EQ(t->gearboxData->specsId, specs.stockGearbox.name());
            EXPECT_EQ(t->differentialData->specsId, specs.stockDifferential.name());
            EXPECT_EQ(t->batteryData->specsId, specs.stockBattery.name());
            EXPECT_FLOAT_EQ(t->batteryData->battTension, 23.45f);
            EXPECT_EQ(t->brakeData->hasABS, specs.hasABS);
            EXPECT_FLOAT_EQ(t->brakeData->airPressTank1, c.tankBar);
            EXPECT_FLOAT_EQ(t->brakeData->airPressTank2, c.tankBar);
            EXPECT_GE(t->batteryData->battStarts, c.minStarts);
            EXPECT_LE(t->batteryData->battStarts, c.maxStarts);
            // Both fluids share the range of the case. They are stored as floats but drawn in
            // whole steps, so a fraction means that the draw has changed.
            for (float level : {t->engineData->lubricantLevel, t->engineData->refrigerantLevel}) {
                EXPECT_GE(level, c.minLevel);
                EXPECT_LE(level, c.maxLevel);
                EXPECT_EQ(level, std::floor(level)) << "a whole percentage";
            }
            EXPECT_EQ(t->chasisData->fuelCapacity, specs.fuelCapacity);
            EXPECT_GE(t->chasisData->fuelLeft, specs.fuelCapacity / c.maxFuelDivisor - 0.01f);
            EXPECT_LE(t->chasisData->fuelLeft, specs.fuelCapacity / c.minFuelDivisor + 0.01f);
            // The factory tint, from the model's palette.
            EXPECT_TRUE(t->bodyData->isBodyTinted);
            bool inPalette = false;
            // The comparison binds tighter than |=, so a single match anywhere in the palette
            // leaves the flag set.
            for (const auto& colour : specs.originalColors->originalColors)
                inPalette |= colour == t->bodyData->bodyTintColor;
            EXPECT_TRUE(inPalette);
            EXPECT_EQ(t->lightsData->stopColor, specs.stockLights->stopColor);
            EXPECT_EQ(t->lightsData->custom4Color, specs.stockLights->custom4Color);

            const double odometer = t->oCData->totalOdometer;
            if (c.build == Build::New) {
                EXPECT_EQ(t->yearModel, VehicleGenerator::CurrentYear());
                EXPECT_EQ(odometer, 0);
                EXPECT_EQ(t->engineData->ringsHs, 0);
                // The product is cut, not rounded: 99.9 would become 99.
                EXPECT_EQ(t->shopPrice, int(std::trunc(Tuning().trucksPriceMultiplier * specs.defaultPrice)));
                EXPECT_EQ(t->usedVehicleDevalPercent, 0);
            } else {
                EXPECT_GE(t->yearModel, specs.minYearModel);
                EXPECT_LT(t->yearModel, specs.MaxYearModel) << "the newest year is never drawn";
                // Age is counted from a fixed year and not from the clock, so the wear of a used
                // truck does not grow as real years pass; only new trucks take the current year.
                const int age = VehicleGenerator::kReferenceYear - t->yearModel;
                // Each year of age adds between 25 000 and 45 000 km: a truck of 10 years has run
                // at least 250 000 and less than 450 000. The strict upper limit can hold only
                // from an age of one year; age zero has its own test further down.
                EXPECT_GE(odometer, 25000.0 * age);
                EXPECT_LT(odometer, 45000.0 * age);
                EXPECT_TRUE(t->usedVehicleDevalPercent == 6 || t->usedVehicleDevalPercent == 7);
                // The loss for age grows evenly up to 30 % at 60 years and then stops: 15 years
                // cost 7.5 %.
                EXPECT_FLOAT_EQ(t->devalPercentXYear, 30.0f * std::min(1.0f, age / 60.0f));
                EXPECT_GE(t->devalPercentXKm, 0);
                EXPECT_LT(t->devalPercentXKm, 30);
                // Running time assumes 80 km/h plus a tenth: 800 000 km is 10 000 h, or 39 600 000
                // s with the tenth. The tolerance grows with the odometer because rounding does
                // too, here to 1.8 s.
                EXPECT_NEAR(t->oCData->engineUseSeconds, odometer / 80 * 3600 * 1.1, 1.0 + odometer * 1e-6);
                EXPECT_EQ(t->oCData->timeSecondsForSpeedProm, 120);
                // The price: the default less the deductions, which the multiplier scales.
                const float percent = t->usedVehicleDevalPercent + t->devalPercentXKm + t->devalPercentXYear;
                // The multiplier acts on the deduction alone, so raising it makes a used truck
                // cheaper. With a default price of 100 000 and 6 + 12 + 7.5 = 25.5 % off, a
                // multiplier of 1 gives 74 500 and one of 0.5 gives 87 250.
                EXPECT_NEAR(t->shopPrice,
                            specs.defaultPrice -
                                percent * specs.defaultPrice / 100.0f * Tuning().trucksPriceMultiplier,
                            1.0f);
                // Engine oil cannot have run longer than the rings. Both sides went through a
                // float, so equal hours may differ slightly after the conversion.
                EXPECT_LE(Use(t->engineData->lubricantHs), Use(t->engineData->ringsHs) + kUseSlack);
            }
            if (c.build == Build::Used) {
                // No oil older than the part it is in.
                EXPECT_LE(Use(t->gearboxData->oilHs), Use(t->gearboxData->useHs) + kUseSlack);
                EXPECT_LE(Use(t->differentialData->oilHs), Use(t->differentialData->useHs) + kUseSlack);
            }
            if (c.build == Build::Company) {
                // Engine hours are compared on the odometer's clock, hence Use(), while the
                // gearbox limits below are already in model hours. With a gearBoxUL of 800 000, 5
                // to 20 % of it at 80 km/h is 500 to 2000 h.
                EXPECT_GE(Use(t->engineData->ringsHs), 100.0 - kUseSlack);
                EXPECT_LE(Use(t->engineData->ringsHs), 2500.0 + kUseSlack);
                EXPECT_EQ(t->plusXEngineRenewed, 0);
                EXPECT_GE(t->gearboxData->useHs, 0.05f * Tuning().gearBoxUL / 80 - 1e-4f);
                EXPECT_LE(t->gearboxData->useHs, 0.20f * Tuning().gearBoxUL / 80 + 1e-4f);
            }

            // Tyres and rims: stock rims when new; otherwise one drawn model per wheel type.
            const auto& axles = t->chasisData->axlesData;
            // The loop uses one index for both lists, so unequal lengths must end the test here.
            ASSERT_EQ(axles.size(), specs.stockAxles.size());
            // One slot for each wheel type, indexed by the enum's value, which must therefore be 0
            // or 1. Declared inside the draw, since each truck may get different rims.
            std::string rimOf[2];
            for (size_t i = 0; i < axles.size(); ++i) {
                const FullAxle& stock = specs.stockAxles[i];
                const AxleSaveData& axle = *axles[i];
                EXPECT_EQ(axle.specsId, stock.axleSpecs.name());
                EXPECT_EQ(axle.tyreL->specsId, stock.tyreL.name());
                EXPECT_EQ(axle.tyreR->specsId, stock.tyreR.name());
                // Left and right match in each build, so the checks below look at the right rim
                // alone.
                EXPECT_EQ(axle.rimL->specsId, axle.rimR->specsId);
                if (c.build == Build::New) {
                    EXPECT_EQ(axle.rimR->specsId, stock.rimR.name());
                } else {
                    EXPECT_TRUE(IsOneOf(axle.rimR->specsId, stock.axleSpecs->rimsForRandomShop))
                        << axle.rimR->specsId;
                    // One rim model per wheel type, wherever the axle offers it.
                    std::string& held = rimOf[int(stock.axleSpecs->type)];
                    // The held model changes only when an axle of that type does not offer it. If
                    // the first axle has rim A and the second offers only B and C, the second
                    // one's rim is held from there on, and a later axle offering it must carry it
                    // too.
                    if (held.empty() || !IsOneOf(held, stock.axleSpecs->rimsForRandomShop))
                        held = axle.rimR->specsId;
                    EXPECT_EQ(axle.rimR->specsId, held) << "one rim model per wheel type";
                }
                // Only used trucks may stand higher or lower than stock. For the other builds the
                // limit is zero, so the height must match exactly.
                const float height = axle.axleHeight - VehicleGenerator::kStockAxleHeight;
                EXPECT_LE(std::abs(height),
                          c.build == Build::Used ? GeneratedWear::kUsedAxleHeightSpread : 0.0f);
                for (const TyreSaveData* tyre : {axle.tyreL.get(), axle.tyreR.get()}) {
                    EXPECT_FALSE(tyre->hasMigredFromPressureToVolume);
                    EXPECT_EQ(tyre->status, WheelStatus::Normal);
                    if (c.build == Build::New) {
                        EXPECT_EQ(tyre->airPressure, 110.0f);
                        EXPECT_EQ(tyre->kms, 0);
                    } else {
                        EXPECT_GE(tyre->airPressure, 90.0f);
                        EXPECT_LE(tyre->airPressure, 112.0f);
                        // Two limits apply: a used truck with 50 000 km can have tyres of at most
                        // 50 000, although its case allows nearly 80 000.
                        EXPECT_LT(tyre->kms, c.maxTyreKms);
                        EXPECT_LE(tyre->kms, std::trunc(odometer)) << "no tyre has run more than the truck";
                    }
                }
            }
        }
    }
}

// Equal limits pin a value: a new truck must have no battery starts and fluids at 100 %. Its tyre
// limit is not read, because new tyres are compared with zero directly. The lambda turns the name
// into part of the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Builds, TruckRecords,
    ::testing::Values(TruckCase{"New", Build::New, 2, 0, 0, 100, 100, 1, 1.5f, 2.5f},
                      TruckCase{"Used", Build::Used, 2, 100, 499, GeneratedWear::kUsedMinFluidLevel, 99,
                                80000, 1.5f, 2.5f},
                      // The company's trucks are looked after and lent with their air up.
                      TruckCase{"Company", Build::Company, 5, 2, 99, 80, 99, 20000, 1.5f, 2.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// Filled by position, like the truck cases. Both limits are read for used and company trailers
// only; the upper pressure is the same for the two and stands in the test.
struct TrailerCase {
    const char* name;
    Build build;
    float minPressure;  // PSI
    int maxTyreKms;     // km, below
};

std::ostream& operator<<(std::ostream& out, const TrailerCase& c) {
    return out << c.name;
}

// A fixture of its own is needed because a parameterised fixture takes one type of parameter.
class TrailerRecords : public VehicleGeneratorTest, public ::testing::WithParamInterface<TrailerCase> {};

// Follows the truck test with fewer parts: paint, price, year and axles, for each trailer model
// and each draw.
TEST_P(TrailerRecords, EveryModelLeavesWithItsStockAxlesAndTheWearOfItsBuild) {
    const TrailerCase& c = GetParam();
    for (const auto& model : ResourcesManager::GetTrailers()) {
        const TrailerSpecs& specs = *model.get();
        SCOPED_TRACE(specs.name());
        for (int draw = 0; draw < kDraws; ++draw) {
            // Whatever is neither New nor Used goes to the company generator, so a build added to
            // the enum would land there unnoticed.
            const std::shared_ptr<TrailerSaveData> t =
                c.build == Build::New    ? VehicleGenerator::GenerateNewTrailer(specs)
                : c.build == Build::Used ? VehicleGenerator::GenerateUsedTrailer(specs)
                                         : VehicleGenerator::GenerateUsedTrailerForCompany(specs);
            ASSERT_TRUE(t && t->bodyData && t->lightsData);
            EXPECT_FALSE(t->isOwned || t->isLoaded || t->isDetailsRevealed);
            EXPECT_TRUE(t->shouldSpawnFromHome);
            EXPECT_EQ(t->trailerSpecsId, specs.name());
            EXPECT_EQ(t->uniqueId.size(), 64u);
            EXPECT_EQ(t->legsPosition, -1000.0f);
            EXPECT_EQ(t->isNew, c.build == Build::New);
            EXPECT_FALSE(t->bodyData->isBodyTinted);
            // A trailer model may have no stock lights, so the colour is compared only when it has
            // them. The record's own light data must exist either way, as asserted above.
            if (specs.stockLights) EXPECT_EQ(t->lightsData->mariasColor, specs.stockLights->mariasColor);
            const int newPrice = int(std::trunc(Tuning().trailersPriceMultiplier * specs.defaultPrice));
            if (c.build == Build::New) {
                EXPECT_EQ(t->yearModel, VehicleGenerator::CurrentYear());
                EXPECT_EQ(t->shopPrice, newPrice);
            } else {
                EXPECT_GE(t->yearModel, specs.minYearModel);
                // A newest year of 0 means that the model sets none, and the current year becomes
                // the limit. Like the model's own limit, it is never drawn itself.
                EXPECT_LT(t->yearModel,
                          specs.MaxYearModel ? specs.MaxYearModel : VehicleGenerator::CurrentYear());
                // A used trailer costs 80 to 95 % of the new price: from 100 000, between 79 999
                // and 95 000. The extra unit below allows for cutting to whole numbers.
                EXPECT_GE(t->shopPrice, int(0.8f * newPrice) - 1);
                EXPECT_LE(t->shopPrice, int(0.95f * newPrice));
            }
            ASSERT_EQ(t->axlesData.size(), specs.stockAxles.size());
            for (size_t i = 0; i < t->axlesData.size(); ++i) {
                const AxleSaveData& axle = *t->axlesData[i];
                EXPECT_EQ(axle.specsId, specs.stockAxles[i].axleSpecs.name());
                // Trailer axles keep the stock height in all builds, unlike those of used trucks.
                EXPECT_EQ(axle.axleHeight, VehicleGenerator::kStockAxleHeight);
                for (const TyreSaveData* tyre : {axle.tyreL.get(), axle.tyreR.get()}) {
                    if (c.build == Build::New) {
                        EXPECT_EQ(tyre->airPressure, 110.0f);
                        EXPECT_EQ(tyre->kms, 0);
                    } else {
                        EXPECT_GE(tyre->airPressure, c.minPressure);
                        EXPECT_LE(tyre->airPressure, 112.0f);
                        EXPECT_LT(tyre->kms, c.maxTyreKms);
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, TrailerRecords,
                         ::testing::Values(TrailerCase{"New", Build::New, 110, 1},
                                           TrailerCase{"Used", Build::Used, 90, 80000},
                                           TrailerCase{"Company", Build::Company, 102, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A set drops repeats, so 200 rounds of three records must leave 600 entries. All trucks share one
// model and all trailers another, so an id derived from the model alone would fail, as would one
// shared between a truck and a trailer.
TEST_F(VehicleGeneratorTest, EveryRecordGetsAnIdOfItsOwn) {
    const TruckSpecs& truck = *ResourcesManager::GetTrucks().front().get();
    const TrailerSpecs& trailer = *ResourcesManager::GetTrailers().front().get();
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        ids.insert(VehicleGenerator::GenerateNewTruck(truck)->uniqueId);
        ids.insert(VehicleGenerator::GenerateUsedTruckForCompany(truck)->uniqueId);
        ids.insert(VehicleGenerator::GenerateNewTrailer(trailer)->uniqueId);
    }
    EXPECT_EQ(ids.size(), 600u);
}

// The first valuation draws a sale price and stores it in the record. Later calls start from that
// stored price, take off the current repair costs and stop at the floor, so asking again draws
// nothing new.
TEST_F(VehicleGeneratorTest, ATrucksSaleValueIsFixedOnceAndLosesItsRepairsDownToAFloor) {
    const TruckSpecs& specs = *ResourcesManager::GetTrucks().front().get();
    // The floor follows the model's default price and not the truck's own: at 100 000 it is about
    // 9 800, however worn the truck is.
    const int floor = int(std::trunc(specs.defaultPrice * 0.098));
    for (int draw = 0; draw < kDraws; ++draw) {
        std::shared_ptr<TruckSaveData> truck = VehicleGenerator::GenerateUsedTruck(specs);
        const int first = VehicleGenerator::GetTruckUsedValuation(*truck);
        ASSERT_GT(truck->salePrice, 0);
        // Between 70 and 85 % of the base, which is at most the default price less 6 %.
        EXPECT_LE(truck->salePrice, 0.85 * 0.94 * specs.defaultPrice * Tuning().trucksPriceMultiplier + 1);
        EXPECT_EQ(VehicleGenerator::GetTruckUsedValuation(*truck), first) << "the same until repairs change";
        truck->mechanicsRepairPrice = 1000;
        EXPECT_EQ(VehicleGenerator::GetTruckUsedValuation(*truck), std::max(first - 1000, floor));
        // Costs are taken from the stored price and not from the last result: after 1000 and then
        // 400 the value is first - 400, not first - 1400.
        truck->mechanicsRepairPrice = 400;
        EXPECT_EQ(VehicleGenerator::GetTruckUsedValuation(*truck), std::max(first - 400, floor))
            << "a repair raises the value by what it took off";
        // Ten times the default price would push the value far below zero if the floor did not
        // hold.
        truck->bodyRepairPrice = 10 * specs.defaultPrice;
        EXPECT_EQ(VehicleGenerator::GetTruckUsedValuation(*truck), floor) << "wrecked: still the floor";
    }
}

// The first call draws 70 to 80 % of the shop price and keeps it: a trailer priced at 50 000 is
// worth between 34 999 and 40 000, the lower limit allowing for cutting to a whole number.
TEST_F(VehicleGeneratorTest, ATrailersSaleValueRestsOnItsShopPriceAndIgnoresDamage) {
    const TrailerSpecs& specs = *ResourcesManager::GetTrailers().front().get();
    for (int draw = 0; draw < kDraws; ++draw) {
        std::shared_ptr<TrailerSaveData> trailer = VehicleGenerator::GenerateUsedTrailer(specs);
        const int value = VehicleGenerator::GetTrailerUsedValuation(*trailer);
        EXPECT_GE(value, int(0.7f * trailer->shopPrice) - 1);
        EXPECT_LE(value, int(0.8f * trailer->shopPrice));
        // Doubling the shop price would show at once if the value were worked out again.
        trailer->shopPrice *= 2;
        EXPECT_EQ(VehicleGenerator::GetTrailerUsedValuation(*trailer), value) << "fixed after the first call";
    }
}

TEST_F(VehicleGeneratorTest, AUsedTruckOfTheReferenceYearHasRunNothing) {
    // A reference to the catalogue's own entry, not a copy: the years changed here are seen by
    // whatever reads that model until they are put back.
    TruckSpecs& specs = *ResourcesManager::GetTrucks().front().get();
    const int oldest = specs.minYearModel, newest = specs.MaxYearModel;
    // With both years equal there is only one to draw, and it is used, although in a wider range
    // the newest year is left out.
    specs.minYearModel = specs.MaxYearModel = VehicleGenerator::kReferenceYear;
    // The checks are expectations on purpose: a failed assert would leave the function before the
    // years are restored.
    for (int draw = 0; draw < kDraws; ++draw) {
        std::shared_ptr<TruckSaveData> truck = VehicleGenerator::GenerateUsedTruck(specs);
        EXPECT_EQ(truck->yearModel, VehicleGenerator::kReferenceYear);
        EXPECT_EQ(truck->oCData->totalOdometer, 0);
        EXPECT_EQ(truck->gearboxData->useHs, 0);
        EXPECT_EQ(truck->engineData->ringsHs, 0) << "no renewed engine under 800 000 km";
        EXPECT_EQ(truck->devalPercentXYear, 0);
        // Tyres cannot have run more than the truck, so an odometer at zero forces them to zero as
        // well.
        for (const auto& axle : truck->chasisData->axlesData) EXPECT_EQ(axle->tyreL->kms, 0);
    }
    // A model newer than the reference year has not run backwards.
    specs.minYearModel = specs.MaxYearModel = VehicleGenerator::kReferenceYear + 3;
    EXPECT_EQ(VehicleGenerator::GenerateUsedTruck(specs)->oCData->totalOdometer, 0);
    // Must stay the last step, after the final truck has been generated from the changed years.
    specs.minYearModel = oldest;
    specs.MaxYearModel = newest;
}

}  // namespace
}  // namespace game::test
