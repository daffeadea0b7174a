/*
 * Lets asset tests run without a renderer or an audio device: loaders that read one line of text
 * are registered under the kinds "texture", "sprite" and "audio", and each case gets an emptied
 * folder. A case puts files in with Write, calls Scan so that the catalogue lists them, and then
 * loads through AssetLoader, which comes back to these loaders with the file's location. A fixture
 * built on this one must run the base SetUp first, because that sets the folder Write and Scan
 * use.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"

namespace engine::test {

// Stand-ins for the renderer's and the audio module's classes. Their "files" are one line of text:
// "PIC <width> <height>" or "SND <samples>"; anything else is a broken file.
struct FakeTexture : Object {
    int width = 0;
    int height = 0;
};
struct FakeSprite : Object {
    int width = 0;
};
struct FakeClip : Object {
    int samples = 0;
    bool loop = false;
};

// A file that cannot be opened gives an empty line, so the caller's first extraction fails and a
// missing file takes the same path as a broken one.
inline std::istringstream ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return std::istringstream(line);
}

inline AssetLoadResult LoadFakeTexture(const AssetLocation& location) {
    auto texture = std::make_shared<FakeTexture>();
    std::string magic;
    auto line = ReadLine(location.path);
    if (!(line >> magic >> texture->width >> texture->height) || magic != "PIC") {
        // The failure carries a new texture because the first may be half filled: "PIC 5" sets
        // width to 5 before height fails.
        return AssetLoadResult::Failed("not a picture", std::make_shared<FakeTexture>());
    }
    return AssetLoadResult::Loaded(texture);
}

inline AssetLoadResult LoadFakeSprite(const AssetLocation& location) {
    AssetLoadResult picture = LoadFakeTexture(location);
    auto sprite = std::make_shared<FakeSprite>();
    // An empty error text is the mark of success. The failure hands on a sprite, not the texture,
    // so the asset still has the type registered for "sprite".
    if (!picture.error.empty()) return AssetLoadResult::Failed(picture.error, sprite);
    // The cast holds because LoadFakeTexture puts a FakeTexture in its result.
    sprite->width = static_cast<FakeTexture&>(*picture.asset).width;
    return AssetLoadResult::Loaded(sprite);
}

inline AssetLoadResult LoadFakeClip(const AssetLocation& location) {
    auto clip = std::make_shared<FakeClip>();
    std::string magic;
    auto line = ReadLine(location.path);
    if (!(line >> magic >> clip->samples) || magic != "SND") {
        return AssetLoadResult::Failed("not a sound", std::make_shared<FakeClip>());
    }
    // The object test comes first, so value is asked only of an object; metadata without "loop"
    // leaves the clip not looping.
    clip->loop = location.metadata.is_object() && location.metadata.value("loop", false);
    return AssetLoadResult::Loaded(clip);
}

// Every case starts with an empty engine, an empty catalogue and a folder of its own.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetModules();
        // Only what the case puts in: the default folders stay out.
        AssetLoader::Reset();
        AssetCatalog::RegisterLoader<FakeTexture>("texture", LoadFakeTexture);
        AssetCatalog::RegisterLoader<FakeSprite>("sprite", LoadFakeSprite);
        AssetCatalog::RegisterLoader<FakeClip>("audio", LoadFakeClip);
        dir = NewFolder("root");
    }
    void TearDown() override {
        // These kinds must match the ones registered in SetUp; a loader added there needs its kind
        // here too.
        for (const char* kind : {"texture", "sprite", "audio"}) AssetCatalog::UnregisterLoader(kind);
        ResetModules();
    }

    // Builds <base>/assets/<suite>/<case>/<name>, so cases do not share files. Whatever stood
    // there is deleted, so asking twice for one name within a case empties the first folder. It
    // needs a running test, as current_test_info is null outside one.
    std::string NewFolder(const std::string& name) const {
        const char* base = std::getenv("HV_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path path = std::filesystem::path(base ? base : "/tmp") / "assets" /
                                           info->test_suite_name() / info->name() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path.string();
    }

    // Writes `contents` at `relative` under the case's folder (or `root`).
    void Write(const std::string& relative, const std::string& contents, const std::string& root = {}) const {
        const std::filesystem::path path = std::filesystem::path(root.empty() ? dir : root) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a scan can read it.
        std::ofstream(path, std::ios::binary) << contents;
    }

    void Scan() const { AssetCatalog::AddFolder(dir); }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) PlayerLoop::RunFrame(0.02f);
    }

    std::string dir;
};

}  // namespace engine::test
