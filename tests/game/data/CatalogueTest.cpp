#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "game/data/DataCatalogue.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The catalogue as shipped in assets/data.
class ShippedCatalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        LogCapture capture;
        loaded_ = DataCatalogue::Load();
        for (const auto& line : capture.Lines()) {
            if (line.level >= LogLevel::Warning) loadMessages_.push_back(line.text);
        }
    }
    static void TearDownTestSuite() {
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static inline bool loaded_ = false;
    static inline std::vector<std::string> loadMessages_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

TEST_F(ShippedCatalogue, LoadsEveryFileWithoutAWarningAndPassesTheContentCheck) {
    EXPECT_TRUE(loaded_);
    EXPECT_TRUE(loadMessages_.empty()) << Joined(loadMessages_);
    const std::vector<std::string> problems = DataCatalogue::Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ShippedCatalogue, OffersTheVehicleRangeThePlayerProgressesThrough) {
    std::set<TruckType> truckTypes;
    for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>()) truckTypes.insert(truck->type);
    for (TruckType type : {TruckType::TractorSingleAxle, TruckType::TractorDualAxle,
                           TruckType::TractorTripleAxle, TruckType::ChasisBatea}) {
        EXPECT_TRUE(truckTypes.count(type)) << "no truck of type " << static_cast<int>(type);
    }
    EXPECT_GE(DataCatalogue::All<TrailerSpecs>().size(), 5u);
    EXPECT_GE(DataCatalogue::All<LoadSpecs>().size(), 12u);

    // Every licence but the last is the minimum of some cargo, so each promotion opens new work.
    const GameOptions* options = DataCatalogue::gameOptions();
    ASSERT_NE(options, nullptr);
    ASSERT_GE(options->Licenses.size(), 3u);
    for (size_t i = 0; i + 1 < options->Licenses.size(); ++i) {
        const LicenseSpecs* license = options->Licenses[i].get();
        const auto& loads = DataCatalogue::All<LoadSpecs>();
        EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), [&](const LoadSpecs* load) {
            return load->minimumLicense.get() == license;
        })) << license->name();
        EXPECT_LT(license->maxPriceXkm, options->Licenses[i + 1]->maxPriceXkm) << "a promotion must pay more";
    }
}

// Real diesels: the torque plateau sits in the middle of the range and falls towards the limiter,
// so power peaks well above the torque peak.
TEST_F(ShippedCatalogue, EnginesHaveDieselTorqueCurvesFrom300To750Hp) {
    int lowest = 100000, highest = 0;
    for (const EngineSpecs* engine : DataCatalogue::All<EngineSpecs>()) {
        SCOPED_TRACE(engine->name());
        lowest = std::min(lowest, engine->horsePower);
        highest = std::max(highest, engine->horsePower);
        const auto& points = engine->engineCurve;
        ASSERT_GE(points.size(), 5u);
        const auto peak =
            std::max_element(points.begin(), points.end(),
                             [](const EngineCurve& a, const EngineCurve& b) { return a.value < b.value; });
        EXPECT_GE(peak->rpm, 900);
        EXPECT_LE(peak->rpm, 1500);
        EXPECT_LT(points.front().value, 0.8f * peak->value);
        EXPECT_LT(points.back().value, 0.7f * peak->value);
        // The power the engine derives from the points matches the rated power within 2 %.
        const float scale = engine->hp / 360.0f;
        float maxHp = 0;
        int rpmMaxHp = 0;
        for (const EngineCurve& p : points) {
            const float hp = scale * p.value * 0.737f * static_cast<float>(p.rpm) / 5252.0f;
            if (hp > maxHp) maxHp = hp, rpmMaxHp = p.rpm;
        }
        EXPECT_NEAR(maxHp, static_cast<float>(engine->horsePower), 0.02f * engine->horsePower);
        EXPECT_GT(rpmMaxHp, peak->rpm + 200);
        EXPECT_LE(static_cast<float>(rpmMaxHp), engine->RPMMax + 100);
    }
    EXPECT_LE(lowest, 300);
    EXPECT_GE(highest, 750);
}

// The refill of a truck's engine oil is priced per litre of its sump, without multipliers.
TEST_F(ShippedCatalogue, RefillPriceOfATrucksEngineOilAndCoolant) {
    const TruckSpecs* truck = DataCatalogue::Find<TruckSpecs>("Kordane_K420");
    ASSERT_NE(truck, nullptr);
    const EngineSpecs& engine = *truck->stockEngine;
    ASSERT_TRUE(engine.stockEngineLubricant && engine.stockRefrigerant);
    EXPECT_EQ(engine.stockEngineLubricant->GetRefillPrice(engine.carterCapacity),
              engine.carterCapacity * engine.stockEngineLubricant->priceXLiter);
    EXPECT_EQ(engine.stockEngineLubricant->GetRefillPrice(36), 36 * 6);
    EXPECT_EQ(engine.stockRefrigerant->GetRefillPrice(engine.radiatorCapacity), engine.radiatorCapacity * 5);
}

TEST_F(ShippedCatalogue, IconsAndModelsLoadByAddress) {
    const TruckSpecs* truck = DataCatalogue::Find<TruckSpecs>("Halvorn_Ridgeback_750");
    const TrailerSpecs* trailer = DataCatalogue::Find<TrailerSpecs>("Ferrant_Curtainline");
    ASSERT_TRUE(truck && trailer);

    auto icon = truck->LoadIcon();
    EXPECT_NE(dynamic_cast<engine::Sprite*>(icon.WaitForCompletion()), nullptr) << icon.operationException();
    engine::AssetLoader::Release(icon);
    for (const LoadSpecs* load : DataCatalogue::All<LoadSpecs>()) {
        auto handle = load->LoadIcon();
        EXPECT_NE(handle.WaitForCompletion(), nullptr) << load->name();
        engine::AssetLoader::Release(handle);
    }
    auto healthIcon = DataCatalogue::gameIcons()->hearth.LoadAsync();
    EXPECT_NE(healthIcon.WaitForCompletion(), nullptr);
    engine::AssetLoader::Release(healthIcon);

    // Made in the same frame, truck and trailer start apart, high above the map.
    engine::GameObject* truckGo = truck->InstantiateForGame();
    engine::GameObject* trailerGo = trailer->InstantiateForGame();
    ASSERT_TRUE(truckGo && trailerGo);
    EXPECT_FLOAT_EQ(truckGo->transform()->position().y, 200.0f);
    EXPECT_FLOAT_EQ(trailerGo->transform()->position().y, 300.0f);
    // One axle object per stock axle, each carrying the wheel names the vehicle code looks for.
    for (size_t i = 0; i < truck->stockAxles.size(); ++i) {
        EXPECT_NE(
            truckGo->transform()->Find("Axles/Axle" + std::to_string(i) + "/WheelL/WheelModelContainer"),
            nullptr);
    }
    EXPECT_EQ(truckGo->transform()->Find("Axles/Axle" + std::to_string(truck->stockAxles.size())), nullptr);
    EXPECT_NE(truck->InstantiateForMenu(), nullptr);

    engine::GameObject* bay = engine::GameObject::Create("EngineBay");
    engine::GameObject* engineGo = truck->stockEngine->Instantiate(bay->transform());
    ASSERT_NE(engineGo, nullptr);
    EXPECT_EQ(engineGo->transform()->parent(), bay->transform());
    EXPECT_TRUE(engine::AssetLoader::ReleaseInstance(engineGo));
}

// Lives that a generated used or lent vehicle of the catalogue would already have used up (or, for a
// gearbox and a clutch, left under the health at which they fail) are refused, naming the field.
TEST_F(ShippedCatalogue, RefusesUsefulLivesThatAGeneratedVehicleWouldAlreadyUseUp) {
    GameOptions* options = DataCatalogue::gameOptions();
    ASSERT_NE(options, nullptr);
    struct Case {
        float GameOptions::*field;
        float life;
        const char* expected;
    };
    const Case cases[] = {
        {&GameOptions::ringsUL, 40.0f, "ringsUL 40 lasts 256000 km"},  // the oldest used engine: 810 000 km
        {&GameOptions::connectingRodsUL, 120.0f, "connectingRodsUL"},
        {&GameOptions::gearBoxUL, 40.0f, "gearBoxUL"},
        {&GameOptions::gearBoxUL, 130.0f, "gearBoxUL"},  // 19 % left: under the jump-out health
        {&GameOptions::differentialUL, 100.0f, "differentialUL"},
        {&GameOptions::clutchUL, 120.0f, "clutchUL"},
        {&GameOptions::airFilterUL, 0.0f, "airFilterUL is 0"},
        {&GameOptions::waterPumpUL, 0.0f, "waterPumpUL is 0"},
        {&GameOptions::gearBoxOilUL, -1.0f, "gearBoxOilUL is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const float shipped = options->*c.field;
        options->*c.field = c.life;
        const std::vector<std::string> problems = DataCatalogue::Check();
        options->*c.field = shipped;
        ASSERT_FALSE(problems.empty());
        for (const std::string& problem : problems)
            EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
    // Just long enough: the oldest used gearbox keeps more than a fifth of a box that lasts 1.28 Mkm.
    const float shipped = options->gearBoxUL;
    options->gearBoxUL = 140.0f;
    EXPECT_TRUE(DataCatalogue::Check().empty()) << Joined(DataCatalogue::Check());
    options->gearBoxUL = shipped;
}

// A tyre too short for the generator's used or lent tyres is refused, naming it.
TEST_F(ShippedCatalogue, RefusesTyreLivesThatAGeneratedTyreWouldWearThrough) {
    TyreSpecs* tyre = DataCatalogue::Find<TyreSpecs>("Tyre_Ostrel_TR3_Trailer");
    ASSERT_NE(tyre, nullptr);
    const float shipped = tyre->usefulLife;
    tyre->usefulLife = 9000.0f;
    const std::vector<std::string> problems = DataCatalogue::Check();
    tyre->usefulLife = shipped;
    ASSERT_FALSE(problems.empty());
    for (const std::string& problem : problems)
        EXPECT_NE(problem.find("tyre 'Tyre_Ostrel_TR3_Trailer' lasts 9000 km"), std::string::npos) << problem;
}

}  // namespace
