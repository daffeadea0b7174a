/*
 * Builds small asset folders on disk, scans them and checks which keys, kinds, labels and types
 * the catalogue lists. Entries come from the folder layout, from JSON manifests, from the
 * generated sound list and from registrations in code, and the cases cover how these sources
 * override or hide one another. Most checks compare a short text made from the located entries,
 * and some load the asset to see which source won. Files have to be written before the scan, or be
 * picked up by a refresh.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Files.h"

namespace engine::test {
namespace {

// Puts commas between the items only; an empty list gives an empty string, which is why an entry
// without labels reads as "data[]".
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

// "kind[labels]" of every location of a key, in catalogue order.
std::string Describe(std::string_view key) {
    std::vector<std::string> out;
    for (const auto& location : AssetCatalog::Locate(key)) {
        // A location counts only under its own key; one that merely carries the word as a label is
        // left out.
        if (location.key != key) continue;
        std::string text = location.kind + "[" + Join(location.labels) + "]";
        if (!location.dataType.empty()) text += "<" + location.dataType + ">";
        out.push_back(text);
    }
    return Join(out);
}

class AssetCatalogTest : public AssetsTest {};

TEST_F(AssetCatalogTest, FolderLayoutGivesKeysKindsAndLabels) {
    struct Case {
        const char* file;
        const char* key;
        const char* expected;
    };
    // Under data/ the first folder gives both label and type and deeper ones are ignored, so
    // EngineSpecs/deep/V8.json is still EngineSpecs, while a loose file gets neither. Under
    // textures/ the whole subfolder path is one label, the extension matches in either case, and
    // each picture is listed twice, texture before sprite. Language keys gain the prefix "Lang/",
    // and text keys keep their subfolder.
    const Case cases[] = {
        {"data/TruckSpecs/Scania113.json", "Scania113", "data[TruckSpecs]<TruckSpecs>"},
        {"data/EngineSpecs/deep/V8.json", "V8", "data[EngineSpecs]<EngineSpecs>"},
        {"data/Loose.json", "Loose", "data[]"},
        {"lang/english.json", "Lang/english", "text[]"},
        {"text/Stereo/README.txt", "Stereo/README", "text[]"},
        {"textures/Tyre_Front_Destroyed.png", "Tyre_Front_Destroyed", "texture[],sprite[]"},
        {"textures/icons/parts/Battery.PNG", "Battery", "texture[icons/parts],sprite[icons/parts]"},
        {"sounds/Horn.ogg", "Horn", "audio[sounds]"},
        {"maps/Ruta/Ruta_Meta.json", "Ruta_Meta", "text[map_metadata]"},
        {"maps/Ruta/Ruta_Data.json", "Ruta_Data", "text[]"},
        {"maps/Ruta/Ruta_Jobs.json", "Ruta_Jobs", "text[]"},
        {"maps/Ruta_Preview.png", "Ruta_Preview", "texture[],sprite[]"},
    };
    // The content is a bare "x" even for pictures and sounds: these entries come from the path,
    // without decoding the file.
    for (const auto& c : cases) Write(c.file, "x");
    // Not part of the catalogue: fixed resources, stray files, files the layout does not cover.
    Write("resources/ContentManifest.json", "{}");
    Write("notes.txt", "x");
    Write("textures/readme.txt", "x");
    Write("models/truck.obj", "x");
    Write(".hidden/secret.json", "x");
    Scan();
    for (const auto& c : cases) EXPECT_EQ(Describe(c.key), c.expected) << c.file;
    // The keys these files would have if they were listed under their bare names.
    for (const char* key : {"ContentManifest", "notes", "readme", "truck", "secret"}) {
        EXPECT_FALSE(AssetCatalog::KeyExists(key)) << key;
    }
}

TEST_F(AssetCatalogTest, ManifestEntriesNameFilesAndOverrideTheLayout) {
    // The last two entries are the incomplete ones, one without a file and one without a key, and
    // they account for the two warnings counted below. The template has no file either but is
    // accepted, since its content comes from a builder in code.
    Write("catalog.json", R"({"entries": [
        {"key": "Settings/Help", "file": "docs/help.md", "kind": "text", "labels": ["help", "docs"]},
        {"key": "Flag", "file": "textures/flag.png", "kind": "sprite", "labels": ["flags"]},
        {"key": "Specs", "file": "misc/specs.json", "kind": "data", "type": "TruckSpecs"},
        {"key": "Settings/ControlUI", "kind": "template", "labels": ["ui"]},
        {"key": "NoFile", "kind": "text"},
        {"file": "docs/help.md"}
    ]})");
    // A manifest may also be a bare array, and an entry that names no kind becomes text here. File
    // paths count from the manifest's own folder, so "custom.meta" in the next manifest means
    // maps/custom.meta.
    Write("catalog.extra.json", R"([{"key": "Extra", "file": "docs/extra.txt"}])");
    Write("maps/catalog.json",
          R"([{"key": "Custom_Meta", "file": "custom.meta", "labels": ["map_metadata"]}])");
    for (const char* file :
         {"docs/help.md", "textures/flag.png", "misc/specs.json", "docs/extra.txt", "maps/custom.meta"}) {
        Write(file, "x");
    }
    LogCapture capture;
    Scan();
    EXPECT_EQ(Describe("Settings/Help"), "text[help,docs]");
    // The kind named in the manifest comes first, but the picture can still be loaded as a
    // texture; the layout alone would list texture first.
    EXPECT_EQ(Describe("Flag"), "sprite[flags],texture[flags]");
    EXPECT_FALSE(AssetCatalog::KeyExists("flag"));  // the manifest took the file over
    EXPECT_EQ(Describe("Specs"), "data[]<TruckSpecs>");
    EXPECT_EQ(Describe("Settings/ControlUI"), "template[ui]");
    EXPECT_EQ(Describe("Extra"), "text[]");
    EXPECT_EQ(Describe("Custom_Meta"), "text[map_metadata]");
    EXPECT_FALSE(AssetCatalog::KeyExists("custom"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "needs a \"key\" and a \"file\""), 2);
}

TEST_F(AssetCatalogTest, ManifestPathsThatLeaveTheirFolderAreRefused) {
    // A file beside the asset folder, which no manifest may reach.
    const std::string outside = (std::filesystem::path(dir).parent_path() / "outside-secret.txt").string();
    std::ofstream(outside) << "secret";
    // The limit is the manifest's own folder, not the asset folder: "../docs/note.txt" stays among
    // the assets and is refused all the same. The detour goes into sub and out again, then climbs
    // as far as the first entry does. The last entry also contains "..", but ends up back in maps/
    // and is accepted, though no folder named sub was written.
    Write("maps/catalog.json", R"([
        {"key": "Climbs", "file": "../../outside-secret.txt"},
        {"key": "ClimbsAfterADetour", "file": "sub/../../../outside-secret.txt"},
        {"key": "Absolute", "file": ")" +
                                   outside + R"("},
        {"key": "Sibling", "file": "../docs/note.txt"},
        {"key": "Inside", "file": "sub/../inside.meta"}
    ])");
    Write("sounds/sounds.json", R"({"sounds": [{"name": "Away", "file": "../../outside-secret.txt"}]})");
    Write("maps/inside.meta", "x");
    Write("docs/note.txt", "x");
    LogCapture capture;
    Scan();
    for (const char* key : {"Climbs", "ClimbsAfterADetour", "Absolute", "Sibling", "Away"}) {
        EXPECT_FALSE(AssetCatalog::KeyExists(key)) << key;
    }
    // Four from maps/catalog.json and one from the sound list, which is held to the same rule.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "outside the manifest's folder"), 5);
    ASSERT_TRUE(AssetCatalog::KeyExists("Inside"));
    // The stored path is the full one with the "sub/.." step resolved.
    EXPECT_EQ(AssetCatalog::Locate("Inside").front().path,
              Files::GetFullPath((std::filesystem::path(dir) / "maps" / "inside.meta").string()));
    // This file lies outside the folder the case works in, so the case removes it itself.
    std::filesystem::remove(outside);
}

TEST_F(AssetCatalogTest, BrokenManifestCostsOnlyItsOwnEntries) {
    // Both manifests break off before their brackets close, so neither parses; the language file
    // shows that the scan carries on past them.
    Write("catalog.json", R"({"entries": [ {"key": "A", )");
    Write("sounds/sounds.json", "[1, 2");
    Write("lang/english.json", "{}");
    LogCapture capture;
    Scan();
    EXPECT_TRUE(capture.Contains("catalog.json' is not valid JSON"));
    EXPECT_TRUE(capture.Contains("sounds.json' is not valid JSON"));
    EXPECT_TRUE(AssetCatalog::KeyExists("Lang/english"));
    EXPECT_FALSE(AssetCatalog::KeyExists("A"));
}

TEST_F(AssetCatalogTest, GeneratedSoundListGivesNamesAndLoopFlags) {
    // A listed sound takes its key from "name", which replaces the one its file name would give:
    // engine_idle.wav is found as EngineIdle only.
    Write("sounds/sounds.json", R"({"sounds": [
        {"name": "EngineIdle", "file": "gen/engine_idle.wav", "length": 2.5, "loop": true},
        {"name": "Click", "file": "gen/click.wav", "length": 0.05, "loop": false},
        {"name": "", "file": "gen/nameless.wav"}
    ]})");
    // The number after SND comes back as the sample count of the fake clip.
    Write("sounds/gen/engine_idle.wav", "SND 110250");
    Write("sounds/gen/click.wav", "SND 2205");
    Write("sounds/gen/nameless.wav", "SND 1");
    Write("sounds/Horn.wav", "SND 10");
    Scan();
    EXPECT_EQ(Describe("EngineIdle"), "audio[sounds]");
    EXPECT_FALSE(AssetCatalog::KeyExists("engine_idle"));
    EXPECT_TRUE(AssetCatalog::KeyExists("nameless"));  // skipped in the list, found by the layout
    EXPECT_TRUE(AssetCatalog::KeyExists("Horn"));

    auto idle = AssetLoader::LoadAssetAsync<FakeClip>("EngineIdle");
    auto click = AssetLoader::LoadAssetAsync<FakeClip>("Click");
    Frame();
    ASSERT_NE(idle.result(), nullptr);
    EXPECT_EQ(idle.result()->samples, 110250);
    // The loop flag stands only in the list, not in the sound file, so it has to travel with the
    // location to the loaded clip.
    EXPECT_TRUE(idle.result()->loop);
    EXPECT_FALSE(click.result()->loop);
    // EngineIdle, Click, nameless and Horn: listed or not, all four carry the label "sounds".
    EXPECT_EQ(AssetLoader::LoadAssetsAsync<FakeClip>("sounds").WaitForCompletion().size(), 4u);
}

TEST_F(AssetCatalogTest, EarlierFolderHidesTheSameKeyOfALaterOne) {
    const std::string generated = NewFolder("generated");
    Write("lang/english.json", "source");
    Write("lang/english.json", "generated", generated);
    Write("lang/german.json", "generated", generated);
    LogCapture capture;
    Scan();
    AssetCatalog::AddFolder(generated);
    // Only the English file is in both folders; the German one hides nothing and gives no warning.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Key 'Lang/english' (text)"), 1);
    EXPECT_EQ(AssetLoader::LoadAssetAsync<TextAsset>("Lang/english").WaitForCompletion()->text(), "source");
    EXPECT_EQ(AssetLoader::LoadAssetAsync<TextAsset>("Lang/german").WaitForCompletion()->text(), "generated");

    // Every locator is asked in order: code registrations, then the folders as added.
    const auto locators = AssetCatalog::locators();
    // The code registrations, the folder of the scan and the generated one.
    ASSERT_EQ(locators.size(), 3u);
    EXPECT_EQ(locators[0]->locatorId(), "code");
    EXPECT_EQ(locators[2]->locatorId(), generated);
    // The later file is hidden only from a load by key; both locations stay listed, and their
    // order decides which is used.
    EXPECT_EQ(AssetLoader::GetLocations("Lang/english").size(), 2u);
}

TEST_F(AssetCatalogTest, AddingAFolderTwiceListsItsAssetsOnce) {
    const std::string generated = NewFolder("generated");
    Write("lang/german.json", "generated", generated);
    Scan();
    AssetCatalog::AddFolder(generated);
    AssetCatalog::AddFolder(generated);
    EXPECT_EQ(AssetLoader::GetLocations("Lang/german").size(), 1u);
    // The second call adds no locator either, so the count is the same as after adding the folder
    // once.
    EXPECT_EQ(AssetCatalog::locators().size(), 3u);
}

TEST_F(AssetCatalogTest, RefreshFindsFilesWrittenAfterTheScan) {
    Scan();
    EXPECT_FALSE(AssetCatalog::KeyExists("Lang/french"));
    Write("lang/french.json", "{}");
    // Refresh reads the folders already added once more, so the new file appears without adding
    // its folder again.
    AssetCatalog::Refresh();
    EXPECT_TRUE(AssetCatalog::KeyExists("Lang/french"));
}

TEST_F(AssetCatalogTest, ObjectsMadeInCodeLoadByKeyAndAreNeverFreedByRelease) {
    auto procedural = std::make_shared<FakeTexture>();
    procedural->width = 3;
    AssetCatalog::RegisterObject("Gradient", procedural, {"procedural"});
    // A Ref watches the object without owning it and turns false once the object is destroyed, so
    // it shows whether a release freed the texture.
    Ref<FakeTexture> ref = procedural.get();

    auto handle = AssetLoader::LoadAssetAsync<FakeTexture>("Gradient");
    EXPECT_EQ(handle.WaitForCompletion(), procedural.get());
    // The texture was made without a name and now carries its key as one.
    EXPECT_EQ(procedural->name(), "Gradient");
    EXPECT_EQ(AssetLoader::LoadAssetsAsync<Object>("procedural").WaitForCompletion().size(), 1u);
    AssetLoader::Release(handle);
    // Neither giving back the last handle nor the sweep of unused assets may destroy it, because
    // the shared pointer above still owns it.
    AssetLoader::ReleaseUnused();
    EXPECT_TRUE(ref);

    // Another type under the key is a clear failure, not a crash.
    EXPECT_EQ(AssetLoader::LoadAssetAsync<FakeSprite>("Gradient").WaitForCompletion(), nullptr);

    AssetCatalog::Unregister("Gradient");
    EXPECT_FALSE(AssetCatalog::KeyExists("Gradient"));
    EXPECT_TRUE(ref);  // still owned by the code that made it
}

TEST_F(AssetCatalogTest, TemplatesRegisteredInCodeAreKeys) {
    AssetCatalog::RegisterTemplate("Settings/ControlUI", [] { return GameObject::Create("row"); }, {"ui"});
    EXPECT_TRUE(AssetLoader::KeyExists("Settings/ControlUI"));
    // A label counts as an existing key too.
    EXPECT_TRUE(AssetLoader::KeyExists("ui"));
    auto handle = AssetLoader::LoadAssetAsync<TemplateAsset>("Settings/ControlUI");
    TemplateAsset* row = handle.WaitForCompletion();
    ASSERT_NE(row, nullptr);
    // The builder calls its object "row", but the template and its copies are named after the key.
    EXPECT_EQ(row->name(), "Settings/ControlUI");
    GameObject* instance = row->Instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Settings/ControlUI(Clone)");

    // A catalogued template whose builder is gone fails with a clear error.
    Templates::Unregister("Settings/ControlUI");
    // Giving back the handle first makes the next load start afresh; a template still held would
    // be shared and the absent builder not noticed.
    AssetLoader::Release(handle);
    LogCapture capture;
    auto again = AssetLoader::LoadAssetAsync<TemplateAsset>("Settings/ControlUI");
    EXPECT_EQ(again.WaitForCompletion(), nullptr);
    EXPECT_TRUE(capture.Contains("no template builder"));
}

}  // namespace
}  // namespace engine::test
