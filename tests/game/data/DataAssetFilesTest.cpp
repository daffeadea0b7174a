/*
 * Writes small JSON catalogues into a folder per test and checks what loading, reference
 * resolution and the content check make of them. The fixture clears the static runtime, catalogue
 * and asset loader, then writes four minimal global assets; a test adds or replaces files, calls
 * Load once and afterwards looks at the catalogue, the captured log or the result of Check. The
 * log capture has to exist before Load, because the messages appear during loading. The plain
 * tests at the end need no folder: they build specs in memory and cover prices, JSON round trips
 * and the reference counts of sounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/data/DataCatalogue.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// A catalogue of data files written by the test into a folder of its own.
class DataFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the running test, so tests of this fixture never see each
        // other's files. HV_TEST_TMP moves the whole tree; without it the tree lies under /tmp.
        const char* base = std::getenv("HV_TEST_TMP");
        root = fs::path(base ? base : "/tmp") / "game-core-data" / info->name();
        // TearDown leaves the files on disk, so a rerun has to clear them here or stale assets
        // would be loaded along with the new ones. A folder that does not exist yet is no error.
        fs::remove_all(root);
        // The first test reads rutaScale back as 20 to prove that this file was used. The many
        // fields left out are deliberate too: each missing one gives a warning.
        Write("GameOptions", "GameOptions", R"({"trucks": [], "rutaScale": 20})");
        Write("GameSounds", "GameSounds", "{}");
        Write("GameIcons", "GameIcons", "{}");
        Write("GameColors", "GameColors", "{}");
    }
    void TearDown() override {
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }

    // Folder and file name decide how the asset is found: type "TruckSpecs" and name "Broken"
    // answer to Find<TruckSpecs>("Broken"). A second call with the same pair replaces the file.
    // The returned path is the text to look for in messages.
    std::string Write(const std::string& type, const std::string& name, const std::string& json) {
        const fs::path file = root / "data" / type / (name + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before Load can run.
        std::ofstream(file) << json;
        return file.string();
    }
    // Call it after the last Write. The folder added is the parent of "data", not "data" itself.
    // Tests that plant faults on purpose may ignore the result and look at the messages instead.
    bool Load() {
        engine::AssetCatalog::AddFolder(root.string());
        return DataCatalogue::Load();
    }
    // Matches any part of a message, so tests pin just the wording they quote. An empty list
    // reports nothing.
    static bool Reports(const std::vector<std::string>& problems, const std::string& text) {
        for (const auto& p : problems) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    }

    fs::path root;
};

TEST_F(DataFilesTest, AWrongTypeOrAMissingFieldKeepsTheDefaultAndNamesFileAndField) {
    const std::string file =
        Write("TruckSpecs", "Broken", R"({"Brand": "Kordane", "fuelCapacity": "a lot"})");
    LogCapture capture;
    EXPECT_TRUE(Load());
    const TruckSpecs* truck = DataCatalogue::Find<TruckSpecs>("Broken");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->Brand, "Kordane");
    EXPECT_EQ(truck->fuelCapacity, 0);
    int wrongType = 0, missingModel = 0;
    for (const auto& line : capture.Lines()) {
        // The sparse global assets warn about their own missing fields, so only lines carrying the
        // path of Broken.json may count.
        if (line.level != LogLevel::Warning || line.text.find(file) == std::string::npos) continue;
        // Each comparison adds 0 or 1. Expecting a total of exactly 1 also catches a fault that is
        // reported twice.
        wrongType += line.text.find("'fuelCapacity'") != std::string::npos;
        missingModel += line.text.find("'Model' is missing") != std::string::npos;
    }
    EXPECT_EQ(wrongType, 1);
    EXPECT_EQ(missingModel, 1);
    // The global tuning asset was read; the fields it leaves out are reported the same way.
    EXPECT_EQ(DataCatalogue::gameOptions()->rutaScale, 20);
    EXPECT_TRUE(capture.Contains("field 'peaje' is missing"));
}

TEST_F(DataFilesTest, MalformedFilesAndAMissingTuningAssetStillLetTheGameStart) {
    fs::remove(root / "data" / "GameOptions" / "GameOptions.json");
    Write("TyreSpecs", "Tyre_Torn", R"({"Name": "half a file", )");
    LogCapture capture;
    EXPECT_FALSE(Load());
    // Although Load returned false, a GameOptions object with the defaults from the code stands in
    // and the catalogue counts as loaded, so code that reads the options still gets an object.
    ASSERT_NE(DataCatalogue::gameOptions(), nullptr);
    EXPECT_EQ(DataCatalogue::gameOptions()->profileScrambleKey, GameOptions::kDefaultProfileScrambleKey);
    EXPECT_TRUE(capture.Contains("No GameOptions asset"));
    EXPECT_TRUE(capture.Contains("Tyre_Torn"));
    EXPECT_TRUE(DataCatalogue::isLoaded());
}

TEST_F(DataFilesTest, ReferencesResolveByAssetNameAndDanglingOnesAreReported) {
    Write("LubricantSpecs", "Oil_A", R"({"priceXLiter": 7})");
    Write("EngineSpecs", "Engine_A",
          R"({"stockEngineLubricant": "Oil_A", "stockRefrigerant": "Coolant_Gone"})");
    LogCapture capture;
    Load();
    const EngineSpecs* engine = DataCatalogue::Find<EngineSpecs>("Engine_A");
    ASSERT_NE(engine, nullptr);
    // A resolved reference points at the very object that Find returns, not at a copy. The
    // dangling one stays null but keeps its name, which lets the message say what was looked for.
    EXPECT_EQ(engine->stockEngineLubricant.get(), DataCatalogue::Find<LubricantSpecs>("Oil_A"));
    EXPECT_EQ(engine->stockRefrigerant.get(), nullptr);
    EXPECT_EQ(engine->stockRefrigerant.name(), "Coolant_Gone");
    EXPECT_EQ(capture.Count(LogLevel::Error, "'stockRefrigerant' names RefrigerantSpecs 'Coolant_Gone'"), 1);
    EXPECT_TRUE(Reports(DataCatalogue::Check(), "Coolant_Gone"));
}

// The check is what keeps the shipped content sound; each rule has to catch its fault.
TEST_F(DataFilesTest, TheContentCheckCatchesEachKindOfFault) {
    // "Hard" needs 900 points and is listed before "Easy" with 100, so the second step asks for no
    // more than the first. The trailing space in "Easy " is a fault of its own.
    Write("LicenseSpecs", "Hard",
          R"({"LicenseName": "Hard", "requieredPoints": 900, "nextLicense": "Easy"})");
    Write("LicenseSpecs", "Easy", R"({"LicenseName": "Easy ", "requieredPoints": 100})");
    // Names no licence, and neither a vehicle nor GameOptions refers to it, so this one file has
    // to yield three separate findings.
    Write("LoadSpecs", "Cargo_Orphan", R"({"item": 12})");
    // The step from 5.0 to 6.0 goes up where ratios should fall. The reverse ratio is left out and
    // reads as 0, which is reported as well.
    Write("GearBoxSpecs", "GB_Odd", R"({"gearsRatioHi": [9.0, 5.0, 6.0]})");
    // A reverse ratio written as a magnitude drives the truck forwards in reverse.
    Write("GearBoxSpecs", "GB_ForwardReverse", R"({"gearsRatioHi": [9.0, 5.0], "reverseGearRatio": 14.9})");
    // The counterpart that must pass: a negative reverse ratio. The last expectation looks for
    // this field's message alone, since the box is also missing from GameOptions.gearboxes.
    Write("GearBoxSpecs", "GB_Sound", R"({"gearsRatioHi": [9.0, 5.0], "reverseGearRatio": -14.9})");
    Write("DifferentialSpecs", "Diff_A", R"({"ratio": 3.0})");
    Write("TruckSpecs", "Truck_Lonely",
          R"({"type": 1, "stockGearbox": "GB_Odd", "stockDifferential": "Diff_A",
        "guardaBarrosHeightCurve": {"keys": [{"time": 1, "value": 0.1}, {"time": 0, "value": 0}]}})");
    // Replaces the file from SetUp. Loads and gearboxes are left out so that the findings about
    // unlisted assets can arise.
    Write("GameOptions", "GameOptions", R"({"Licenses": ["Hard", "Easy"], "trucks": ["Truck_Lonely"]})");
    LogCapture capture;
    Load();
    // Keys typed out of order are sorted on reading, with a warning naming the field.
    EXPECT_TRUE(capture.Contains("field 'guardaBarrosHeightCurve.keys' has keys out of time order"));
    const TruckSpecs* truck = DataCatalogue::Find<TruckSpecs>("Truck_Lonely");
    ASSERT_NE(truck, nullptr);
    // After sorting, the key at time 1 comes last and still holds its own value, 0.1; times and
    // values moved together.
    EXPECT_FLOAT_EQ(truck->guardaBarrosHeightCurve.Evaluate(1.0f), 0.1f);

    // Check gathers all faults in one list instead of stopping at the first, which is why a single
    // load can serve every rule below.
    const std::vector<std::string> problems = DataCatalogue::Check();
    EXPECT_TRUE(Reports(problems, "TruckSpecs 'Truck_Lonely': lacks a stock part")) << problems.size();
    EXPECT_TRUE(Reports(problems, "TruckSpecs 'Truck_Lonely': has no trailer it can pull"));
    EXPECT_TRUE(Reports(problems, "do not step up"));
    EXPECT_TRUE(Reports(problems, "LoadSpecs 'Cargo_Orphan': has no licence"));
    EXPECT_TRUE(Reports(problems, "LoadSpecs 'Cargo_Orphan': is carried by no truck or trailer"));
    EXPECT_TRUE(Reports(problems, "LoadSpecs 'Cargo_Orphan': is not in GameOptions.loads"));
    EXPECT_TRUE(Reports(problems, "LicenseSpecs 'Easy': needs no more experience"));
    EXPECT_TRUE(Reports(problems, "LicenseSpecs 'Easy': is saved by its name 'Easy '"));
    EXPECT_TRUE(Reports(problems, "GearBoxSpecs 'GB_Odd': is not in GameOptions.gearboxes"));
    EXPECT_TRUE(Reports(problems, "GB_ForwardReverse.json: field 'reverseGearRatio' is 14.9"));
    EXPECT_TRUE(Reports(problems, "GB_Odd.json: field 'reverseGearRatio' is 0"));
    EXPECT_FALSE(Reports(problems, "GB_Sound.json: field 'reverseGearRatio'"));
}

TEST(DataAssetOperations, RefillPricesArePlainLitresTimesPrice) {
    LubricantSpecs oil;
    RefrigerantSpecs coolant;
    EXPECT_EQ(oil.priceXLiter, 4);
    EXPECT_EQ(coolant.priceXLiter, 5);
    EXPECT_EQ(oil.GetRefillPrice(0), 0);
    EXPECT_EQ(oil.GetRefillPrice(10), 40);
    EXPECT_EQ(coolant.GetRefillPrice(12), 60);
    // Nothing clamps the amount: -3 litres at 4 each give -12, so a caller that must not pay out
    // has to keep the litres at zero or above.
    EXPECT_EQ(oil.GetRefillPrice(-3), -12);
}

TEST(DataAssetOperations, ReferencesAreWrittenAsAssetNames) {
    TruckSpecs truck;
    EngineSpecs engine;
    engine.SetName("Engine_KD13");
    // The reference does not own its target, here a local object that has to outlive its use.
    truck.stockEngine = &engine;
    const engine::Json json = engine::ToJson(truck);
    EXPECT_EQ(json["stockEngine"], "Engine_KD13");
    EXPECT_TRUE(json["stockBattery"].is_null());
    TruckSpecs read;
    ASSERT_TRUE(engine::FromJson(json, read, "test"));
    EXPECT_EQ(read.stockEngine.name(), "Engine_KD13");
    EXPECT_EQ(read.stockEngine.get(), nullptr);  // resolved by the catalogue, not by the reader
    EXPECT_TRUE(read.stockBattery.empty());
}

TEST(DataAssetOperations, CurvesAndGradientsKeepTheirKeysThroughJson) {
    GameOptions written;
    written.tyreTempVsPressCurve =
        engine::AnimationCurve({{-20, 17.3f, 0.07f, 0.07f}, {20, 20, 0.07f, 0.07f}});
    written.exhaustSmokeColor.SetKeys(
        {{engine::Color(0.1f, 0.1f, 0.1f), 0}, {engine::Color(0.8f, 0.8f, 0.8f), 1}}, {{0.9f, 0}, {0.2f, 1}});
    GameOptions read;
    {
        LogCapture capture;
        ASSERT_TRUE(engine::FromJsonString(engine::ToJsonString(written), read, "GameOptions.json"));
        // The reader warns about missing fields, so no warning at all means the writer put out
        // every field the reader asks for.
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    }
    EXPECT_EQ(read.tyreTempVsPressCurve, written.tyreTempVsPressCurve);
    EXPECT_EQ(read.exhaustSmokeColor, written.exhaustSmokeColor);

    LogCapture capture;
    engine::AnimationCurve curve;
    // Two keys share time 1. The first one wins, so the curve keeps one key and evaluates to 2,
    // not 5; the read still succeeds.
    ASSERT_TRUE(engine::FromJsonString(R"({"keys": [{"time": 1, "value": 2}, {"time": 1, "value": 5}]})",
                                       curve, "c"));
    EXPECT_EQ(curve.length(), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    EXPECT_TRUE(capture.Contains("field 'keys' has keys of equal time"));
}

// An engine's sound sets load every clip they name and skip the unset ones.
TEST(DataAssetOperations, EngineSoundsLoadAndUnloadEveryNamedClip) {
    engine::Runtime::Reset();
    engine::AssetLoader::Reset();
    // Clips registered in memory under these keys let the loader find them without sound files.
    for (const char* key : {"idle", "load", "start"}) {
        const float silence[4] = {};
        engine::AssetCatalog::RegisterObject(key, engine::AudioClip::FromSamples(key, silence, 1, 44100));
    }
    EngineSoundSpecs sounds;
    sounds.engineSound.resize(1);
    sounds.engineSound[0].clip = AssetReferenceAudioClip("idle");
    sounds.engineSoundLoad.resize(1);
    sounds.engineSoundLoad[0].clip = AssetReferenceAudioClip("load");
    sounds.startStopSound.startClip = AssetReferenceAudioClip("start");
    EngineSpecs engine;
    engine.engineSoundSpecs = &sounds;

    LogCapture capture;
    engine.LoadSounds();
    // stopClip was left unset; no warning shows that it is passed over and not looked up.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
    EXPECT_NE(sounds.engineSound[0].clip.clip(), nullptr);
    EXPECT_NE(sounds.startStopSound.startClip.clip(), nullptr);
    EXPECT_FALSE(sounds.startStopSound.stopClip.isLoaded());
    EXPECT_EQ(engine::AssetLoader::ReferenceCount("idle"), 1);
    engine.LoadSounds();  // loaded already: no second reference
    EXPECT_EQ(engine::AssetLoader::ReferenceCount("idle"), 1);
    // Two calls of LoadSounds took a single reference, so one unload brings the count from 1 to 0
    // and clears the clip pointers.
    engine.UnloadSounds();
    EXPECT_EQ(engine::AssetLoader::ReferenceCount("idle"), 0);
    EXPECT_EQ(sounds.engineSoundLoad[0].clip.clip(), nullptr);
    engine::AssetLoader::Reset();
}

}  // namespace
