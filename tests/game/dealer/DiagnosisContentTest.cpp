// What the diagnosis tabs show for a part of a shipped truck: the levels against their capacities,
// the remaining lives, the specifications, and nothing for a tyre gone to the rim.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/VehicleGenerator.h"
#include "game/data/BattSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/dealer/DiagnosisContent.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/truck/Wheel.h"
#include "tests/ShippedCatalogue.h"

namespace game::test {
namespace {

// Stands in for the text lookup and marks each id it is given, so an expected label shows which
// words were looked up: "<status>: <flat>" has two, while a bare "oil" was never passed through
// it.
std::string Echo(const char* id) {
    return std::string("<") + id + ">";
}

// The vehicle a stage wheel belongs to.
class StageModel : public engine::Behaviour {};

// Works on the save data of a truck generated from the first specs of the catalogue. Each test
// overwrites the records it needs, asks Part for a selection and compares the rows built from it.
class DiagnosisContentTest : public ShippedCatalogue<> {
  protected:
    void SetUp() override {
        ShippedCatalogue<>::SetUp();
        truck = VehicleGenerator::GenerateNewTruck(*ResourcesManager::GetTrucks().front().get());
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // the engine and its specs without checking again.
        ASSERT_TRUE(truck && truck->engineData && truck->engineData->GetSpecs());
    }
    // Fills in the truck's records whatever the type, so the type alone decides what is shown. No
    // wheel is set here, which makes a tyre part read its record.
    DiagnosisPart Part(PointPartSelectorType type) const {
        DiagnosisPart part;
        part.type = type;
        part.engine = truck->engineData;
        part.chasis = truck->chasisData;
        part.battery = truck->batteryData;
        part.gearbox = truck->gearboxData;
        part.clutch = truck->clutchData;
        part.differential = truck->differentialData;
        part.tyre = truck->axles().front()->tyreL;
        part.rim = truck->axles().front()->rimL;
        return part;
    }
    // A tyre part that reads `wheel` of a model standing on the stage as `go`.
    DiagnosisPart StageTyre(Wheel& wheel, engine::GameObject*& go) const {
        // The caller owns the model and has to destroy it. The wheel belongs to the caller too and
        // must outlive the reads made through the part.
        go = engine::GameObject::Create("Stage model");
        DiagnosisPart part = Part(PointPartSelectorType::Tyre);
        part.wheel = &wheel;
        // The owner, not the wheel pointer, tells whether the model still stands.
        part.wheelOwner = go->AddComponent<StageModel>();
        return part;
    }
    std::shared_ptr<TruckSaveData> truck;
};

TEST_F(DiagnosisContentTest, LevelsReadTheRecordsAgainstTheirCapacities) {
    const EngineSpecs& engine = *truck->engineData->GetSpecs();
    truck->engineData->lubricantLevel = 50;
    truck->engineData->refrigerantLevel = 25;
    truck->chasisData->fuelLeft = 123.5f;
    truck->batteryData->battTension = 23.6f;
    auto rows = DiagnosisContent::Levels(Part(PointPartSelectorType::Engine));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "oil");
    // Engine levels are stored as percentages and shown in litres: a capacity of 40 at a level of
    // 50 would read 20 of 40. Fuel, further down, is already stored in litres and passes through
    // unchanged.
    EXPECT_FLOAT_EQ(rows[0].max, float(engine.carterCapacity));
    EXPECT_FLOAT_EQ(rows[0].current, engine.carterCapacity * 0.5f);
    EXPECT_EQ(rows[1].label, "refrigerant");
    EXPECT_FLOAT_EQ(rows[1].current, engine.radiatorCapacity * 0.25f);
    EXPECT_EQ(rows[1].unit, "Lts");
    rows = DiagnosisContent::Levels(Part(PointPartSelectorType::Fuel));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].max, float(truck->chasisData->fuelCapacity));
    EXPECT_FLOAT_EQ(rows[0].current, 123.5f);
    rows = DiagnosisContent::Levels(Part(PointPartSelectorType::Battery));
    ASSERT_EQ(rows.size(), 1u);
    // The battery's bar has a fixed top of 25 V.
    EXPECT_FLOAT_EQ(rows[0].max, 25.0f);
    EXPECT_EQ(rows[0].unit, "V");
    // Kinds without anything to measure give an empty list, not a bar at zero.
    EXPECT_TRUE(DiagnosisContent::Levels(Part(PointPartSelectorType::Gearbox)).empty());
    EXPECT_TRUE(DiagnosisContent::Levels(Part(PointPartSelectorType::Limiter)).empty());
}

TEST_F(DiagnosisContentTest, ATyresPressureComesFromItsAirVolumeOnceItKeepsOne) {
    // The migrated flag picks the source, airVolume when set and airPressure otherwise. The unused
    // one is 0 in each case, so reading the wrong one would show as 0 PSI. At 20 x 0.275 = 5.5 PSI
    // per unit of volume, 20 units give 110 and 10 give 55.
    struct Case {
        bool migrated;
        float volume, pressure;
        WheelStatus status;
        size_t rows;
        float psi;
    };
    const Case cases[] = {
        {true, 20, 0, WheelStatus::Normal, 1, 110},     // 20 x 20 x 0.275
        {false, 0, 95, WheelStatus::Normal, 1, 95},      // an older record's pressure
        {true, 10, 0, WheelStatus::Pinchada, 1, 55},     // a puncture still has a pressure
        {true, 20, 0, WheelStatus::SoloLlanta, 0, 0},    // on the rim: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pressure " << c.pressure);
        TyreSaveData& tyre = *truck->axles().front()->tyreL;
        tyre.hasMigredFromPressureToVolume = c.migrated;
        tyre.airVolume = c.volume;
        tyre.airPressure = c.pressure;
        tyre.status = c.status;
        const auto rows = DiagnosisContent::Levels(Part(PointPartSelectorType::Tyre));
        ASSERT_EQ(rows.size(), c.rows);
        // A tyre on the rim has no row, so there is no rows[0] to look at.
        if (rows.empty()) continue;
        EXPECT_NEAR(rows[0].current, c.psi, 1e-3);
        // The top of the bar is 170 PSI in each case, whichever source the pressure came from.
        EXPECT_FLOAT_EQ(rows[0].max, 170.0f);
        EXPECT_TRUE(rows[0].useAlternativeGradient);
    }
}

// The levels tab and the stage's inflator show a tyre's pressure by one rule, whole PSI cut towards
// zero, so the two side by side never read apart (95.7 PSI read 96 in the tab and 95 in the
// inflator); the other bars keep whole units to the nearest.
TEST_F(DiagnosisContentTest, ATyresPressureReadsAsTheInflatorReadsItOtherBarsToTheNearestUnit) {
    // Declared outside the loop and only pointed to by the part, so each new pressure is picked up
    // by the next call to Levels without building the part again.
    Wheel wheel;
    engine::GameObject* go = nullptr;
    DiagnosisPart part = StageTyre(wheel, go);
    struct Case {
        float pressure;
        const char* shown;
        int inflator;
    };
    // 95.7, 99.5 and 69.99 would each read one higher if rounded to the nearest. Cutting alone
    // would leave -2 as it is, so its 0 shows that negative pressures are also held at zero.
    for (const Case& c : {Case{95.7f, "95 PSI", 95}, Case{99.5f, "99 PSI", 99}, Case{70.0f, "70 PSI", 70},
                          Case{69.99f, "69 PSI", 69}, Case{0.4f, "0 PSI", 0}, Case{-2.0f, "0 PSI", 0}}) {
        SCOPED_TRACE(testing::Message() << c.pressure << " PSI");
        wheel.airPressure = c.pressure;
        const auto rows = DiagnosisContent::Levels(part);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(DiagnosisContent::ValueText(rows[0]), c.shown);
        EXPECT_EQ(BarComponentUI::WholePsi(c.pressure), c.inflator);
    }
    engine::Object::DestroyImmediate(go);
    // ValueText needs nothing but the row, so these are filled in by hand without a part behind
    // them.
    DiagnosisRow coolant;
    coolant.isBar = true;
    coolant.current = 23.6f;
    coolant.unit = "Lts";
    EXPECT_EQ(DiagnosisContent::ValueText(coolant), "24 Lts");
    DiagnosisRow life = coolant;
    // A half rounds up, 86.5 to 87, and the percent sign follows the number directly where the
    // other units are set off by a space.
    life.current = 86.5f;
    life.unit = "%";
    EXPECT_EQ(DiagnosisContent::ValueText(life), "87%");
}

// A tyre of the model on the stage reads that wheel's air while the model stands there, whatever
// the record says; once the model is gone the record's pressure is read again.
TEST_F(DiagnosisContentTest, ATyreOnTheStageReadsItsWheelWhileItsModelStands) {
    // The record is given 110 PSI, a pressure none of the stage cases has, so the value shown
    // tells which source was read.
    TyreSaveData& tyre = *truck->axles().front()->tyreL;
    tyre.hasMigredFromPressureToVolume = true;
    tyre.airVolume = 20;  // 110 PSI
    tyre.status = WheelStatus::Normal;
    Wheel wheel;
    engine::GameObject* go = nullptr;
    DiagnosisPart part = StageTyre(wheel, go);
    struct Case {
        float pressure;
        WheelStatus status;
        size_t rows;
    };
    // The status comes from the wheel as well: the last case has no row although the record still
    // says Normal.
    for (const Case& c : {Case{64.4f, WheelStatus::Normal, 1}, Case{31.0f, WheelStatus::Pinchada, 1},
                          Case{0.0f, WheelStatus::SoloLlanta, 0}}) {
        SCOPED_TRACE(testing::Message() << "stage tyre at " << c.pressure << " PSI");
        wheel.airPressure = c.pressure;
        wheel.status = c.status;
        const auto rows = DiagnosisContent::Levels(part);
        ASSERT_EQ(rows.size(), c.rows);
        if (!rows.empty()) EXPECT_FLOAT_EQ(rows[0].current, c.pressure);
    }
    engine::Object::DestroyImmediate(go);
    // The wheel itself still exists and part.wheel still points to it; the end of its owner is
    // what makes LiveWheel return null.
    EXPECT_EQ(part.LiveWheel(), nullptr);
    // The same part now falls back to the record, 20 x 5.5 = 110 PSI, and to the record's Normal
    // status, so the row returns although the wheel was last on the rim.
    const auto rows = DiagnosisContent::Levels(part);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].current, 110.0f, 1e-3);
}

TEST_F(DiagnosisContentTest, StatusRowsAreWhatLifeIsLeftOfEachPart) {
    GameOptions& o = *ResourcesManager::Options();
    EngineSaveData& engine = *truck->engineData;
    // Nothing used leaves a full life, so these parts are expected at 100.
    engine.lubricantHs = engine.alternatorHs = engine.radiatorHs = engine.waterPumpHs = 0;
    engine.bielasHs = engine.airCompressorHs = 0;
    // The carter and the fan store their health as a percentage, which is shown as it is.
    engine.carterHealth = 40;
    engine.engineFanHealth = 70;
    // The rings at the end of their life, the air filter half way.
    engine.ringsHs = o.ringsUL / 80.0f;
    // A life is used up when the Hs value reaches the UL option divided by 80. With a UL of 160000
    // that is 2000, and dividing by 160 gives 1000, which leaves 50%.
    engine.airFilterHs = o.airFilterUL / 160.0f;
    const auto rows = DiagnosisContent::Status(Part(PointPartSelectorType::Engine), &Echo);
    const char* labels[] = {"air_filter", "oil",     "alternator", "radiator",        "cooling_fan",
                            "water_pump", "carter",  "rings",      "connecting_rods", "air_compressor"};
    // In the order of the labels above; the loop compares both by index, so the order of the rows
    // is part of what is checked.
    const float expected[] = {50, 100, 100, 100, 70, 100, 40, 0, 100, 100};
    ASSERT_EQ(rows.size(), std::size(labels));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(rows[i].label, labels[i]);
        EXPECT_NEAR(rows[i].current, expected[i], 0.01);
        EXPECT_EQ(rows[i].unit, "%");
    }
    EXPECT_FLOAT_EQ(DiagnosisContent::LifePercent(10, 0), 0.0f) << "a life of 0 leaves nothing";
    // 150 used of 100 would be -50% and is held at 0.
    EXPECT_FLOAT_EQ(DiagnosisContent::LifePercent(150, 100), 0.0f) << "past its life";

    TyreSaveData& tyre = *truck->axles().front()->tyreL;
    tyre.status = WheelStatus::Pinchada;
    const auto tyreRows = DiagnosisContent::Status(Part(PointPartSelectorType::Tyre), &Echo);
    // A bar for the remaining life, then a text row for the status. A punctured tyre keeps both,
    // while one on the rim has neither.
    ASSERT_EQ(tyreRows.size(), 2u);
    EXPECT_EQ(tyreRows[0].label, "useful_life");
    EXPECT_FALSE(tyreRows[1].isBar);
    EXPECT_EQ(tyreRows[1].label, "<status>: <flat>");
    tyre.status = WheelStatus::SoloLlanta;
    EXPECT_TRUE(DiagnosisContent::Status(Part(PointPartSelectorType::Tyre), &Echo).empty());
}

TEST_F(DiagnosisContentTest, SpecificationsNameThePartAndItsFigures) {
    const EngineSpecs& engine = *truck->engineData->GetSpecs();
    // Specs reads the part's specifications, not its wear, so the records need no preparation
    // here.
    auto specs = DiagnosisContent::Specs(Part(PointPartSelectorType::Engine), &Echo);
    EXPECT_EQ(specs.partType, "engine");
    EXPECT_EQ(specs.partName, engine.Name);
    ASSERT_EQ(specs.lines.size(), 6u);
    EXPECT_EQ(specs.lines[2].label, "<power>: " + std::to_string(engine.horsePower) + " Hp");

    const GearBoxSpecs& gearbox = *truck->gearboxData->GetSpecs();
    specs = DiagnosisContent::Specs(Part(PointPartSelectorType::Gearbox), &Echo);
    ASSERT_EQ(specs.lines.size(), 2u);
    // High and low gears are counted together: 8 and 4 would read 12 speeds.
    EXPECT_EQ(specs.lines[0].label,
              "<speeds>: " + std::to_string(gearbox.gearsRatioHi.size() + gearbox.gearsRatioLo.size()));
    // The range spans both lists, largest ratio first. Searching the joined list avoids relying on
    // how the ratios are ordered, but needs at least one of them.
    std::vector<float> all = gearbox.gearsRatioHi;
    all.insert(all.end(), gearbox.gearsRatioLo.begin(), gearbox.gearsRatioLo.end());
    EXPECT_EQ(specs.lines[1].label, "<ratioRange>: " + DiagnosisContent::Number(*std::max_element(all.begin(), all.end())) +
                                        " / " + DiagnosisContent::Number(*std::min_element(all.begin(), all.end())));

    specs = DiagnosisContent::Specs(Part(PointPartSelectorType::Fuel), &Echo);
    EXPECT_EQ(specs.partType, "fuel_tank");
    // The tank shows no name of its own; its capacity goes into the alternative text instead of a
    // line.
    EXPECT_TRUE(specs.partName.empty());
    EXPECT_EQ(specs.partAlternativeText,
              "<capacity>: " + std::to_string(truck->chasisData->fuelCapacity) + " Lts");

    specs = DiagnosisContent::Specs(Part(PointPartSelectorType::Limiter), &Echo);
    // Nothing of the fuel tank's result carries over into this one, although the variable is
    // reused.
    EXPECT_EQ(specs.partType, "specs") << "a kind without specifications leaves the header cleared";
    EXPECT_TRUE(specs.lines.empty());
    EXPECT_FALSE(specs.showIcon);

    // Number writes no trailing zeros, which the ratio line above depends on for its exact text.
    EXPECT_EQ(DiagnosisContent::Number(14.8), "14.8");
    EXPECT_EQ(DiagnosisContent::Number(1.0), "1");
}

}  // namespace
}  // namespace game::test
