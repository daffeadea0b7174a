// Trucks and trailers as the generator builds them (new, used and lent by the company) for every model
// of the shipped catalogue over many seeds, against the shipped lives: a new vehicle is as new, a lent
// one is serviceable and a used one is worn but above every health at which a part fails on the road.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/ShippedCatalogue.h"
#include "engine/math/Random.h"
#include "game/core/VehicleGenerator.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/truck/WearingPart.h"

namespace game::test {
namespace {

constexpr int kSeeds = 150;

enum class Build { New, Used, Company };

const char* Name(Build build) {
    return build == Build::New ? "new" : (build == Build::Used ? "used" : "company");
}

// The lowest health each build may start with. The used floors sit above what fails on the road:
// rings or rods at 0 stop the engine, a gearbox under 20 jumps out of gear, a clutch under 20 slips,
// a radiator under 70 leaks, a dead water pump overheats the engine, an alternator under 10 lights
// its lamp, a tyre at 30 or less bursts at a lower pressure. Oils and the air filter may be spent.
struct Floor {
    const char* record;
    float used, company;
};

constexpr Floor kFloors[] = {
    {"oil", 0, 75},         {"air filter", 0, 75},   {"rings", 25, 85},        {"connecting rods", 25, 85},
    {"water pump", 70, 90}, {"radiator", 70.5f, 90}, {"alternator", 70, 90},   {"air compressor", 70, 90},
    {"gearbox", 30, 75},    {"gearbox oil", 0, 25},  {"differential", 30, 75}, {"differential oil", 0, 25},
    {"clutch", 30, 75},     {"battery", 50, 90},     {"tyre", 31, 85},
};

const Floor& FloorOf(const std::string& record) {
    for (const Floor& floor : kFloors)
        if (record == floor.record) return floor;
    ADD_FAILURE() << "no floor for " << record;
    return kFloors[0];
}

class GeneratedVehicleWear : public ShippedCatalogue<::testing::TestWithParam<Build>> {
  protected:

    // Checks one record's health against the build's floor (new: as new).
    void Expect(const std::string& record, float health) {
        const Floor& floor = FloorOf(record);
        const Build build = GetParam();
        const float min = build == Build::New ? 100.0f : (build == Build::Used ? floor.used : floor.company);
        EXPECT_GE(health, min) << Name(build) << " " << record;
        lowest_[record] = std::min(lowest_.count(record) ? lowest_[record] : 100.0f, health);
    }
    void ExpectTyres(const std::vector<std::shared_ptr<AxleSaveData>>& axles) {
        for (const auto& axle : axles) {
            for (const TyreSaveData* tyre : {axle->tyreL.get(), axle->tyreR.get()}) {
                const TyreSpecs* specs = DataCatalogue::Find<TyreSpecs>(tyre->specsId);
                ASSERT_NE(specs, nullptr) << tyre->specsId;
                Expect("tyre", WearingPart::UsedLifeHealth(float(tyre->kms), specs->usefulLife));
            }
        }
    }

    std::map<std::string, float> lowest_;
};

std::shared_ptr<TruckSaveData> Truck(Build build, const TruckSpecs& specs) {
    if (build == Build::New) return VehicleGenerator::GenerateNewTruck(specs);
    if (build == Build::Used) return VehicleGenerator::GenerateUsedTruck(specs);
    return VehicleGenerator::GenerateUsedTruckForCompany(specs);
}

std::shared_ptr<TrailerSaveData> Trailer(Build build, const TrailerSpecs& specs) {
    if (build == Build::New) return VehicleGenerator::GenerateNewTrailer(specs);
    if (build == Build::Used) return VehicleGenerator::GenerateUsedTrailer(specs);
    return VehicleGenerator::GenerateUsedTrailerForCompany(specs);
}

TEST_P(GeneratedVehicleWear, EveryTruckRecordStartsAboveWhatFailsOnTheRoad) {
    const GameOptions& o = *ResourcesManager::Options();
    for (const auto& model : ResourcesManager::GetTrucks()) {
        const TruckSpecs& specs = *model.get();
        SCOPED_TRACE(specs.name());
        ASSERT_TRUE(specs.stockEngine && specs.stockEngine->stockEngineLubricant && specs.stockBattery);
        const float oilLife = float(specs.stockEngine->stockEngineLubricant->usefulLife);
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::InitState(seed);
            const std::shared_ptr<TruckSaveData> t = Truck(GetParam(), specs);
            const EngineSaveData& e = *t->engineData;
            const auto hours = [](const char* record, float counter, float life) {
                return std::pair<std::string, float>(record, WearingPart::HoursHealth(counter, life));
            };
            for (const auto& [record, health] : {
                     hours("oil", e.lubricantHs, oilLife),
                     hours("air filter", e.airFilterHs, o.airFilterUL),
                     hours("rings", e.ringsHs, o.ringsUL),
                     hours("connecting rods", e.bielasHs, o.connectingRodsUL),
                     hours("water pump", e.waterPumpHs, o.waterPumpUL),
                     hours("radiator", e.radiatorHs, o.radiatorUL),
                     hours("alternator", e.alternatorHs, o.alternatorUL),
                     hours("air compressor", e.airCompressorHs, o.airCompressorUL),
                     hours("gearbox", t->gearboxData->useHs, o.gearBoxUL),
                     hours("gearbox oil", t->gearboxData->oilHs, o.gearBoxOilUL),
                     hours("differential", t->differentialData->useHs, o.differentialUL),
                     hours("differential oil", t->differentialData->oilHs, o.differentialOilUL),
                     hours("clutch", t->clutchData->useHs, o.clutchUL),
                 }) {
                Expect(record, health);
            }
            EXPECT_EQ(e.carterHealth, 100.0f);
            EXPECT_EQ(e.engineFanHealth, 100.0f);
            Expect("battery", WearingPart::UsedLifeHealth(float(t->batteryData->battStarts),
                                                          float(specs.stockBattery->startsUsefulLife)));
            ExpectTyres(t->chasisData->axlesData);
            if (HasFatalFailure()) return;
        }
    }
    // A used truck is worn: its oldest parts show it.
    if (GetParam() == Build::Used) {
        EXPECT_LT(lowest_["rings"], 90.0f);
        EXPECT_LT(lowest_["gearbox"], 90.0f);
    }
}

TEST_P(GeneratedVehicleWear, EveryTrailerTyreStartsAboveWhatFailsOnTheRoad) {
    for (const auto& model : ResourcesManager::GetTrailers()) {
        SCOPED_TRACE(model->name());
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::InitState(seed);
            ExpectTyres(Trailer(GetParam(), *model.get())->axlesData);
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, GeneratedVehicleWear,
                         ::testing::Values(Build::New, Build::Used, Build::Company),
                         [](const ::testing::TestParamInfo<Build>& info) {
                             return std::string(Name(info.param));
                         });

}  // namespace
}  // namespace game::test
