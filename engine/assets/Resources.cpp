/*
 * Turns a resource path into a loaded asset. FindResource gathers matching files from the
 * catalogue's folders as candidate locations, one per kind a file can load as; LoadUntyped lets
 * AssetStore choose the one that fits the wanted type and acquires it. Each failed step logs its
 * reason and gives null.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetFolderScanner.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The kinds a resource file can load as, judged by its extension.
void AddCandidates(const std::string& key, const fs::path& file, std::vector<AssetLocation>& out) {
    const std::string path = file.string();
    auto add = [&](std::string_view kind) {
        out.push_back({.key = key, .kind = std::string(kind), .path = path});
    };
    // An image is offered as both sprite and texture, since only the requested type can decide
    // between them.
    if (AssetFolderScanner::IsImageFile(path)) {
        add(AssetKind::Sprite);
        add(AssetKind::Texture);
    } else if (AssetFolderScanner::IsAudioFile(path)) {
        add(AssetKind::Audio);
    } else {
        // A .json file is offered as data and as text, so it can be read either way.
        if (file.extension() == ".json") add(AssetKind::Data);
        add(AssetKind::Text);
    }
}

// Files under each folder's resources/ whose path without extension is `path` (or is it exactly).
std::vector<AssetLocation> FindResource(std::string_view path) {
    std::vector<AssetLocation> out;
    const fs::path wanted(path);
    for (const std::string& root : AssetCatalog::folders()) {
        const fs::path dir = fs::path(root) / "resources" / wanted.parent_path();
        std::error_code ec;
        std::vector<fs::path> matches;
        // A folder without this directory sets `ec`, which ends the loop at once and moves on to
        // the next root.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const fs::path& file = it->path();
            // stem() drops only the last extension: "maps/a.b" finds a.b.json in maps.
            if (file.filename() == wanted.filename() || file.stem() == wanted.filename())
                matches.push_back(file);
        }
        // Directory order is unspecified; sorting keeps the candidates in the same order on every
        // run.
        std::sort(matches.begin(), matches.end());
        for (const auto& file : matches) AddCandidates(std::string(path), file, out);
    }
    return out;
}

}  // namespace

Object* Resources::LoadUntyped(std::string_view path, const detail::AssetType& type) {
    const std::vector<AssetLocation> candidates = FindResource(path);
    if (candidates.empty()) {
        Log::Warningf("[Resources] No file 'resources/{}' in the assets folders", path);
        return nullptr;
    }
    std::string whyNot;
    const AssetStore::Choice choice = AssetStore::Choose(candidates, type, &whyNot);
    if (!choice) {
        Log::Errorf("[Resources] 'resources/{}' is no {} (found: {})", path, type.name, whyNot);
        return nullptr;
    }
    AssetStore::Acquired acquired = AssetStore::Acquire(choice);
    if (!acquired.error.empty()) {
        Log::Error("[Resources] " + acquired.error);
        return nullptr;
    }
    AssetStore::MarkResource(choice.location->id());
    // Checked on the object itself; a mismatch gives null without a message.
    return type.isInstance(acquired.asset.get()) ? acquired.asset.get() : nullptr;
}

int Resources::UnloadUnusedAssets() {
    return AssetLoader::ReleaseUnused();
}

}  // namespace engine
