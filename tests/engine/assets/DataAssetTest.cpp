/*
 * Checks that JSON files become typed records, found by key, by the label of their type folder,
 * through a base class or by resource path. The fixture writes a small tree in which the folder
 * under data/ carries the name of the struct, and then scans it; the cases only load and compare.
 * Good, partial, broken and same-named records stand side by side, so a change to one file can
 * alter what several cases expect. The last test needs no files and works on JSON text alone.
 */
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace engine::test {

// Shaped like the game's records: data assets read from data/<Type>/<name>.json.
struct EngineSpecs : DataAsset {
    std::string Name;
    float hp = 0;
    AssetReference assetIcon;
    HV_FIELDS(Name, hp, assetIcon)
};
struct TruckSpecs : DataAsset {
    std::string Brand;
    int defaultPrice = 0;
    std::vector<int> axles;
    AssetReference assetIcon;
    // The order given here is the order of the fields in the written JSON, which
    // JsonFormIsTheKeyText compares as exact text.
    HV_FIELDS(Brand, defaultPrice, axles, assetIcon)
};
// Its only file lies in resources/, not under data/, so it serves both as a fixed record and as
// the wrong type to ask of a data key.
struct ContentManifest : DataAsset {
    int version = 0;
    HV_FIELDS(version)
};

namespace {

class DataAssetTest : public AssetsTest {
  protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The member "unknown" matches no field and must not make the record fail.
        Write(
            "data/TruckSpecs/Scania.json",
            R"({"Brand":"Scania","defaultPrice":120000,"axles":[2,4],"assetIcon":"Scania_Icon","unknown":1})");
        // Only Brand is given; the other fields keep their initial values.
        Write("data/TruckSpecs/Volvo.json", R"({"Brand":"Volvo"})");
        // The text ends where a value is due, so it cannot be parsed, but its name still gives it
        // a key and a type.
        Write("data/TruckSpecs/Broken.json", R"({"Brand": )");
        Write("data/EngineSpecs/V8.json", R"({"Name":"V8","hp":500.5,"assetIcon":null})");
        // Same file name as the truck above, in another type folder: one key, two records.
        Write("data/EngineSpecs/Scania.json", R"({"Name":"DC13","hp":450})");
        Write("textures/Scania_Icon.png", "PIC 2 2");
        Write("resources/ContentManifest.json", R"({"version":7})");
        // Comes last, so that the files are on disk when the folder is read.
        Scan();
    }
};

TEST_F(DataAssetTest, JsonRecordLoadsAsItsTypeNamedAfterItsKey) {
    auto handle = AssetLoader::LoadAssetAsync<TruckSpecs>("Scania");
    TruckSpecs* scania = handle.WaitForCompletion();
    ASSERT_NE(scania, nullptr);
    EXPECT_EQ(scania->name(), "Scania");
    EXPECT_EQ(scania->Brand, "Scania");
    EXPECT_EQ(scania->defaultPrice, 120000);
    EXPECT_EQ(scania->axles, (std::vector<int>{2, 4}));

    // The icon reference loads by its key.
    ASSERT_TRUE(scania->assetIcon.RuntimeKeyIsValid());
    EXPECT_EQ(scania->assetIcon.ToString(), "[Scania_Icon]");
    // A reference is accepted in place of a key. The width of 2 comes from "PIC 2 2", read by the
    // fake sprite loader.
    auto icon = AssetLoader::LoadAssetAsync<FakeSprite>(scania->assetIcon);
    ASSERT_NE(icon.WaitForCompletion(), nullptr);
    EXPECT_EQ(icon.result()->width, 2);

    EngineSpecs* v8 = AssetLoader::LoadAssetAsync<EngineSpecs>("V8").WaitForCompletion();
    ASSERT_NE(v8, nullptr);
    EXPECT_FLOAT_EQ(v8->hp, 500.5f);
    // A null in the JSON reads as a reference without a key, which prints as empty brackets.
    EXPECT_FALSE(v8->assetIcon.RuntimeKeyIsValid());
    EXPECT_EQ(v8->assetIcon.ToString(), "[]");
}

TEST_F(DataAssetTest, LabelOfTheTypeFolderLoadsEveryRecordOfIt) {
    LogCapture capture;
    auto handle = AssetLoader::LoadAssetsAsync<TruckSpecs>("TruckSpecs");
    std::vector<std::string> brands;
    // The expected order follows the keys, Broken, Scania, Volvo, and not the order in which SetUp
    // wrote the files. Name and brand are joined so that the broken record shows up as "Broken:"
    // with nothing after the colon.
    for (TruckSpecs* t : handle.WaitForCompletion()) brands.push_back(t->name() + ":" + t->Brand);
    // One bad record does not fail the whole group; a single load of the same key does, as
    // BrokenRecordIsAFailedLoadWithTheDefaults shows.
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Succeeded);
    // The broken file stands as an empty record, with an error naming it.
    EXPECT_EQ(brands, (std::vector<std::string>{"Broken:", "Scania:Scania", "Volvo:Volvo"}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not load key 'Broken' (data)"), 1);

    // Once the type is known, its records load through a base class too.
    EXPECT_EQ(AssetLoader::LoadAssetsAsync<DataAsset>("TruckSpecs").WaitForCompletion().size(), 3u);
}

TEST_F(DataAssetTest, RecordsOfTwoTypesMayShareAName) {
    TruckSpecs* truck = AssetLoader::LoadAssetAsync<TruckSpecs>("Scania").WaitForCompletion();
    // The key alone is ambiguous here; the requested type picks the record, so the two loads must
    // not share a cached result.
    EngineSpecs* engine = AssetLoader::LoadAssetAsync<EngineSpecs>("Scania").WaitForCompletion();
    ASSERT_TRUE(truck && engine);
    EXPECT_EQ(truck->Brand, "Scania");
    EXPECT_EQ(engine->Name, "DC13");
}

TEST_F(DataAssetTest, WrongRecordTypeFailsWithoutReadingTheFile) {
    LogCapture capture;
    // The folder name already tells that Volvo is a TruckSpecs, so the request can be refused by
    // type, and the message names what was found instead.
    auto handle = AssetLoader::LoadAssetAsync<ContentManifest>("Volvo");
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(
        capture.Contains("Key 'Volvo' has no asset of type ContentManifest (found: data TruckSpecs)"));
    EXPECT_FALSE(AssetLoader::IsLoaded("Volvo"));
}

TEST_F(DataAssetTest, BrokenRecordIsAFailedLoadWithTheDefaults) {
    auto handle = AssetLoader::LoadAssetAsync<TruckSpecs>("Broken");
    // A failed load still yields an object, so the status, not a null test, tells failure apart
    // from success.
    TruckSpecs* broken = handle.WaitForCompletion();
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Failed);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->name(), "Broken");
    EXPECT_EQ(broken->defaultPrice, 0);
    EXPECT_NE(handle.operationException().find("not a valid JSON record"), std::string::npos);
}

TEST_F(DataAssetTest, FixedRecordLoadsFromResourcesByName) {
    ContentManifest* manifest = Resources::Load<ContentManifest>("ContentManifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->version, 7);
    EXPECT_EQ(manifest->name(), "ContentManifest");
    // The same file read as plain text.
    TextAsset* text = Resources::Load<TextAsset>("ContentManifest");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), R"({"version":7})");
}

TEST(AssetReferenceTest, JsonFormIsTheKeyText) {
    TruckSpecs specs;
    specs.assetIcon = AssetReference("Icon");
    // Fields at their initial values are written as well, and the reference appears as a bare
    // string, not as an object.
    EXPECT_EQ(ToJsonString(specs), R"({"Brand":"","defaultPrice":0,"axles":[],"assetIcon":"Icon"})");
    TruckSpecs read;
    LogCapture capture;
    // A number is no key, yet the read as a whole succeeds: the reference stays empty and the log
    // tells of it.
    EXPECT_TRUE(FromJsonString(R"({"assetIcon": 12})", read));
    EXPECT_TRUE(read.assetIcon.runtimeKey().empty());
    EXPECT_TRUE(capture.Contains("expects an asset key"));
    EXPECT_TRUE(FromJsonString(R"({"assetIcon": "Other"})", read));
    EXPECT_EQ(read.assetIcon, AssetReference("Other"));
}

}  // namespace
}  // namespace engine::test
