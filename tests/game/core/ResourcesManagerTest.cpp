/*
 * Checks the static lookups of ResourcesManager against a small catalogue that reaches them
 * through the globalSettings of a QRN2Manager. The fixture plants twins on purpose: two trucks
 * with one name, two rims whose names differ only in case and two loads of one kind, so that the
 * order of a list decides the result. Tests compare pointers rather than contents, which shows
 * exactly which spec was found. Where a lookup is meant to fail, a LogCapture in a narrow scope
 * counts what was reported.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/core/QRN2Manager.h"
#include "game/data/ResourcesManager.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Creates a named spec, hands its ownership to `owned` and returns a typed pointer for the test to
// compare with. The pointer stays valid as `owned` grows, because only the unique_ptrs move.
template <class T>
T* Make(std::vector<std::unique_ptr<engine::Object>>& owned, const std::string& name) {
    auto asset = std::make_unique<T>();
    asset->SetName(name);
    // Taken before the move, which leaves `asset` null.
    T* raw = asset.get();
    owned.push_back(std::move(asset));
    return raw;
}

// A small catalogue built in code and handed to the bootstrap as its live tuning asset.
class ResourcesManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        options.SetName("GameOptions");
        truck = Make<TruckSpecs>(owned, "Kordane_K420");
        firstTwin = Make<TruckSpecs>(owned, "Twin");
        secondTwin = Make<TruckSpecs>(owned, "Twin");
        // List order matters here: firstTwin stands before secondTwin, and
        // TheFirstOfEqualNamesWins relies on it.
        options.trucks = {truck, firstTwin, secondTwin};
        trailer = Make<TrailerSpecs>(owned, "Ferrant_Curtainline");
        options.trailers = {trailer};
        license = Make<LicenseSpecs>(owned, "Regional");
        options.Licenses = {license};
        tyre = Make<TyreSpecs>(owned, "Tyre_Winter_Front");
        firstRim = Make<RimSpecs>(owned, "Rim_Steel");
        // Differs from firstRim only in case, so a case-blind search sees two rims with one name.
        secondRim = Make<RimSpecs>(owned, "RIM_STEEL");
        options.tyres = {tyre};
        options.rims = {firstRim, secondRim};
        cheese = Make<LoadSpecs>(owned, "Cargo_Cheese");
        cheese->item = LoadItem::Cheese;
        firstSand = Make<LoadSpecs>(owned, "Cargo_Sand");
        firstSand->item = LoadItem::BulkSand;
        secondSand = Make<LoadSpecs>(owned, "Cargo_SandToo");
        secondSand->item = LoadItem::BulkSand;
        options.loads = {cheese, firstSand, secondSand};
        options.lubricants = {Make<LubricantSpecs>(owned, "Oil_Mineral")};
        options.refrigerants = {Make<RefrigerantSpecs>(owned, "Coolant_Water")};
        options.engines = {Make<EngineSpecs>(owned, "Engine_KD13")};
        options.axles = {Make<AxleSpecs>(owned, "Axle_Steer")};
        options.batteries = {Make<BattSpecs>(owned, "Batt_180")};
        options.differentials = {Make<DifferentialSpecs>(owned, "Diff_264")};
        options.gearboxes = {Make<GearBoxSpecs>(owned, "GB_Shift12")};
        options.engineSounds = {Make<EngineSoundSpecs>(owned, "Sound_KD13")};

        engine::GameObject* boot = engine::GameObject::Create("QRN2Manager");
        // The manager gets the address of `options`, so a test can still change the lists after
        // SetUp and have the lookups see it.
        boot->AddComponent<QRN2Manager>()->globalSettings = &options;
    }
    // Runs before the fixture's members are destroyed, so the manager is gone before the options
    // and specs it points at.
    void TearDown() override { engine::Runtime::Reset(); }

    GameOptions options;
    std::vector<std::unique_ptr<engine::Object>> owned;
    TruckSpecs* truck = nullptr;
    TruckSpecs* firstTwin = nullptr;
    TruckSpecs* secondTwin = nullptr;
    TrailerSpecs* trailer = nullptr;
    LicenseSpecs* license = nullptr;
    TyreSpecs* tyre = nullptr;
    RimSpecs* firstRim = nullptr;
    RimSpecs* secondRim = nullptr;
    LoadSpecs* cheese = nullptr;
    LoadSpecs* firstSand = nullptr;
    LoadSpecs* secondSand = nullptr;
};

TEST_F(ResourcesManagerTest, ListAccessorsGiveTheLiveListsThemselves) {
    // Comparing addresses rules out a copy: a change to `options` shows in the returned list at
    // once.
    EXPECT_EQ(&ResourcesManager::GetTrucks(), &options.trucks);
    EXPECT_EQ(&ResourcesManager::GetTrailers(), &options.trailers);
    EXPECT_EQ(&ResourcesManager::GetLicenses(), &options.Licenses);
    EXPECT_EQ(&ResourcesManager::GetLoads(), &options.loads);
    EXPECT_EQ(&ResourcesManager::GetLubricants(), &options.lubricants);
    EXPECT_EQ(&ResourcesManager::Getrefrigerants(), &options.refrigerants);
}

// Trucks, trailers and licences are saved by their exact names; every other kind ignores case.
TEST_F(ResourcesManagerTest, ExactAndCaseBlindLookups) {
    EXPECT_EQ(ResourcesManager::GetTruckSpec("Kordane_K420"), truck);
    EXPECT_EQ(ResourcesManager::GetTrailerSpec("Ferrant_Curtainline"), trailer);
    EXPECT_EQ(ResourcesManager::GetLicenseSpec("Regional"), license);
    {
        LogCapture capture;
        EXPECT_EQ(ResourcesManager::GetTruckSpec("kordane_k420"), nullptr);
        EXPECT_EQ(ResourcesManager::GetTrailerSpec("FERRANT_CURTAINLINE"), nullptr);
        EXPECT_EQ(ResourcesManager::GetLicenseSpec("regional"), nullptr);
        // One error for each of the three failed lookups. The capture ends with this block and
        // doesn't cover the lookups that follow.
        EXPECT_EQ(capture.Count(LogLevel::Error, "[ResourcesManager]"), 3);
    }

    EXPECT_EQ(ResourcesManager::GetTyre("tyre_winter_front"), tyre);
    EXPECT_EQ(ResourcesManager::GetLoadSpec("CARGO_CHEESE"), cheese);
    EXPECT_EQ(ResourcesManager::GetLubricant("oil_MINERAL"), options.lubricants[0].get());
    EXPECT_EQ(ResourcesManager::GetRefrigerant("coolant_water"), options.refrigerants[0].get());
    EXPECT_EQ(ResourcesManager::GetEngine("ENGINE_kd13"), options.engines[0].get());
    EXPECT_EQ(ResourcesManager::GetAxle("axle_steer"), options.axles[0].get());
    EXPECT_EQ(ResourcesManager::GetBattery("BATT_180"), options.batteries[0].get());
    EXPECT_EQ(ResourcesManager::GetDifferential("diff_264"), options.differentials[0].get());
    EXPECT_EQ(ResourcesManager::GetGearbox("gb_shift12"), options.gearboxes[0].get());
    EXPECT_EQ(ResourcesManager::GetEngineSound("SOUND_kd13"), options.engineSounds[0].get());
}

// The match is on the asset name: a display text that happens to equal the query finds nothing.
TEST_F(ResourcesManagerTest, MatchesAssetNamesNotDisplayTexts) {
    // The asset is still named Kordane_K420, so a search that also looked at Model would wrongly
    // find it.
    truck->Model = "K-Line";
    cheese->loadName = "Cheese";
    LogCapture capture;
    EXPECT_EQ(ResourcesManager::GetTruckSpec("K-Line"), nullptr);
    EXPECT_EQ(ResourcesManager::GetLoadSpec("Cheese"), nullptr);
}

// "I" and "i" are the same letter in every language the player may run the game in.
TEST_F(ResourcesManagerTest, CaseBlindMatchFoldsIWhateverTheSystemLanguage) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    // Turkish pairs "I" with the dotless i, so a fold that followed the locale's letter rules
    // would not match "WINTER" to "Winter". Where the locale isn't installed the call returns null
    // and changes nothing, and the checks run under the current one.
    const bool turkish = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
    EXPECT_EQ(ResourcesManager::GetTyre("TYRE_WINTER_FRONT"), tyre);
    EXPECT_EQ(ResourcesManager::GetTyre("Tyre_WInter_Front"), tyre);
    {
        // A dotless i is another letter, not a case of "i".
        LogCapture capture;
        // C4 B1 is the UTF-8 form of the dotless i. The second escape stops at "n", which is no
        // hex digit.
        EXPECT_EQ(ResourcesManager::GetTyre("Tyre_W\xC4\xB1nter_Front"), nullptr);
    }
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // are EXPECTs, which don't return on failure, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
    if (!turkish) GTEST_LOG_(INFO) << "tr_TR.UTF-8 is not installed; checked under the current locale only";
}

TEST_F(ResourcesManagerTest, MissingOrEmptyNamesGiveNull) {
    {
        LogCapture capture;
        EXPECT_EQ(ResourcesManager::GetTyre("Tyre_Nowhere"), nullptr);
        EXPECT_EQ(ResourcesManager::GetEngine("Engine_Nowhere"), nullptr);
        EXPECT_EQ(ResourcesManager::GetLoadSpec(LoadItem::Livestock), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error, "Tyre_Nowhere"), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error, "Engine_Nowhere"), 1);
        // A lookup by kind has no name to report, so the message carries the enum's number, 39 for
        // Livestock.
        EXPECT_EQ(capture.Count(LogLevel::Error, "[ResourcesManager] No cargo of kind 39"), 1);
    }
    // An empty name is what a record with nothing selected holds: null, and nothing to report.
    LogCapture capture;
    EXPECT_EQ(ResourcesManager::GetTruckSpec(""), nullptr);
    EXPECT_EQ(ResourcesManager::GetTyre(""), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesManagerTest, TheFirstOfEqualNamesWins) {
    EXPECT_EQ(ResourcesManager::GetTruckSpec("Twin"), firstTwin);
    EXPECT_EQ(ResourcesManager::GetRim("rim_steel"), firstRim);
    // "RIM_STEEL" is the exact name of secondRim, yet the earlier rim wins: an exact match gets no
    // preference over an earlier case-blind one.
    EXPECT_EQ(ResourcesManager::GetRim("RIM_STEEL"), firstRim);
    EXPECT_EQ(ResourcesManager::GetLoadSpec(LoadItem::BulkSand), firstSand);
    EXPECT_EQ(ResourcesManager::GetLoadSpec(LoadItem::Cheese), cheese);
}

TEST_F(ResourcesManagerTest, LoadItemNoneIsAKindLikeAnyOther) {
    LoadSpecs none;
    none.SetName("Cargo_Nothing");
    {
        LogCapture capture;
        // Null only because no load in the catalogue has this kind yet. Unlike an empty name, None
        // does not cut the search short, as the next lookup shows.
        EXPECT_EQ(ResourcesManager::GetLoadSpec(LoadItem::None), nullptr);
    }
    options.loads.push_back(&none);
    EXPECT_EQ(ResourcesManager::GetLoadSpec(LoadItem::None), &none);
    // `none` is a local, so its pointer must leave the list before the test returns.
    options.loads.pop_back();
}

}  // namespace
