/*
 * Turns a folder on disk into a ResourceLocator in three passes over one sorted file list: the
 * catalogue manifests, the sound list, then conventions that derive key, kind and labels from a
 * file's place in the tree. The passes share the locator, where the first entry for a key is kept,
 * and a set of paths already listed. Manifests therefore have to run first: a file they name is
 * left alone by the conventions. Bad entries are logged and skipped one at a time.
 */
#include "engine/assets/AssetFolderScanner.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Gives the extension with its dot, in lower case, so 'Hero.PNG' compares as '.png'. The lambda
// takes unsigned char because std::tolower is undefined for negative values.
std::string LowerExtension(std::string_view path) {
    std::string ext = Files::GetExtension(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool IsPictureKind(std::string_view kind) {
    return kind == AssetKind::Texture || kind == AssetKind::Sprite;
}

// Good for one scan only: Run moves the locator out of the object.
class FolderScan {
  public:
    explicit FolderScan(const std::string& root) : root_(Files::GetFullPath(root)), locator_(root_) {}

    ResourceLocator Run() {
        // A missing folder is no error: the result is an empty locator that still carries the
        // folder's path as its id.
        if (!Files::DirectoryExists(root_)) return std::move(locator_);
        std::vector<fs::path> files = ListFiles();
        for (const auto& file : files) {
            const std::string name = file.filename().string();
            // At the top of the folder any 'catalog*.json' is a manifest, for example
            // 'catalog_extra.json'; deeper down only the exact name 'catalog.json' counts.
            const bool rootManifest = file.parent_path() == fs::path(root_) && name.starts_with("catalog") &&
                                      LowerExtension(name) == ".json";
            if (rootManifest || (name == "catalog.json")) ReadManifest(file);
        }
        ReadSoundManifest(fs::path(root_) / "sounds" / "sounds.json");
        // Runs last, when covered_ holds every path the manifests have named.
        for (const auto& file : files) ApplyConventions(file);
        return std::move(locator_);
    }

  private:
    std::vector<fs::path> ListFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.starts_with(".")) {
                // Keeps the walk out of hidden folders; skipping the entry alone would still list
                // the files beneath it.
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(ec)) files.push_back(it->path());
        }
        // An error ends the walk early, but the files collected so far are still used.
        if (ec) Log::Warningf("[AssetLoader] Could not list all of '{}': {}", root_, ec.message());
        // Directory order differs between file systems. Sorting makes the winner of a duplicate
        // key the same on every machine.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Marks the path as covered even if the key then turns out to be a duplicate, so a file whose
    // entry was refused does not come back under its conventional key. One picture becomes two
    // locations with the same key, path and labels: 'hero' as a texture and 'hero' as a sprite,
    // whichever of the two kinds was given.
    void Add(AssetLocation location, std::string_view from) {
        if (!location.path.empty()) covered_.insert(location.path);
        if (IsPictureKind(location.kind)) {
            // A picture loads as a texture or as a sprite of the whole picture.
            AssetLocation other = location;
            other.kind = location.kind == AssetKind::Texture ? AssetKind::Sprite : AssetKind::Texture;
            AddOne(std::move(location), from);
            AddOne(std::move(other), from);
            return;
        }
        AddOne(std::move(location), from);
    }

    void AddOne(AssetLocation location, std::string_view from) {
        // Copied because the warning needs them after the location has been moved away.
        const std::string key = location.key;
        const std::string kind = location.kind;
        if (!locator_.Add(std::move(location))) {
            Log::Warningf("[AssetLoader] Key '{}' ({}) is listed twice in '{}'; keeping the first ({})", key,
                          kind, root_, from);
        }
    }

    // Goes by the extension alone; whatever is neither picture nor audio becomes text.
    static std::string InferKind(std::string_view file) {
        if (AssetFolderScanner::IsImageFile(file)) return std::string(AssetKind::Texture);
        if (AssetFolderScanner::IsAudioFile(file)) return std::string(AssetKind::Audio);
        return std::string(AssetKind::Text);
    }

    // A missing field and one of another JSON type both read as empty, so callers need only one
    // check.
    static std::string StringField(const nlohmann::json& entry, const char* name) {
        auto it = entry.find(name);
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // A manifest names files inside its own folder: an absolute path or one that climbs out with
    // ".." is refused (a downloaded content pack must not make the game read other files).
    static std::optional<std::string> InsideFolder(const fs::path& dir, const std::string& relative) {
        const fs::path named(relative);
        // The three tests differ on Windows, where 'C:x' has a root name and '\x' a root directory
        // although neither path is absolute.
        if (named.is_absolute() || named.has_root_name() || named.has_root_directory()) return std::nullopt;
        // Normalising first settles inner '..' parts: 'a/../b.png' becomes 'b.png' and is
        // accepted, while 'a/../../b.png' becomes '../b.png' and is refused.
        const fs::path normal = named.lexically_normal();
        if (normal.empty() || *normal.begin() == "..") return std::nullopt;
        return Files::GetFullPath((dir / normal).string());
    }

    static void WarnOutside(const fs::path& manifest, size_t entry, const std::string& relative) {
        Log::Warningf(
            "[AssetLoader] Manifest '{}': entry {} names '{}', outside the manifest's folder; skipped",
            manifest.string(), entry, relative);
    }

    // The entries of a manifest: a JSON array, or an object holding one under one of `members`.
    static std::optional<nlohmann::json> ReadEntries(const fs::path& file,
                                                     std::initializer_list<const char*> members) {
        auto text = Files::ReadAllText(file.string());
        if (!text) return std::nullopt;
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
        // instead.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) {
            Log::Errorf("[AssetLoader] Manifest '{}' is not valid JSON; its entries are skipped",
                        file.string());
            return std::nullopt;
        }
        if (doc.is_array()) return doc;
        // Members are tried in the order given, and the first that holds an array wins. An empty
        // array is a valid list.
        for (const char* member : members) {
            if (doc.is_object() && doc.contains(member) && doc[member].is_array()) return doc[member];
        }
        Log::Errorf("[AssetLoader] Manifest '{}' holds no list of entries", file.string());
        return std::nullopt;
    }

    // Paths are taken relative to the manifest's own folder, not to the scanned root, so a
    // manifest in a subfolder names its neighbours directly. An entry that is not an object leaves
    // the location blank and is refused by the key check below.
    void ReadManifest(const fs::path& file) {
        const auto entries = ReadEntries(file, {"entries", "assets"});
        if (!entries) return;
        const fs::path dir = file.parent_path();
        for (size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            AssetLocation location;
            if (entry.is_object()) {
                location.key = StringField(entry, "key");
                location.kind = StringField(entry, "kind");
                location.dataType = StringField(entry, "type");
                const std::string relative = StringField(entry, "file");
                if (!relative.empty()) {
                    const auto inside = InsideFolder(dir, relative);
                    if (!inside) {
                        WarnOutside(file, i, relative);
                        continue;
                    }
                    location.path = *inside;
                }
                if (auto labels = entry.find("labels"); labels != entry.end() && labels->is_array()) {
                    for (const auto& label : *labels) {
                        if (label.is_string()) location.labels.push_back(label.get<std::string>());
                    }
                }
                // The whole entry is kept, so fields not read here remain available through the
                // location.
                location.metadata = entry;
            }
            // A template is built by code and has no file to name; each other kind needs one.
            const bool codeKind = location.kind == AssetKind::Template;
            if (location.key.empty() || (location.path.empty() && !codeKind)) {
                Log::Warningf("[AssetLoader] Manifest '{}': entry {} needs a \"key\" and a \"file\"; skipped",
                              file.string(), i);
                continue;
            }
            // Only an entry without a kind gets a guessed one. A kind that is given is taken as
            // written, even if no loader knows it.
            if (location.kind.empty()) location.kind = InferKind(location.path);
            Add(std::move(location), file.filename().string());
        }
    }

    // Written by the sound generator: entries {name, file, length, loop}.
    void ReadSoundManifest(const fs::path& file) {
        if (!Files::FileExists(file.string())) return;
        const auto entries = ReadEntries(file, {"sounds", "entries"});
        if (!entries) return;
        for (size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            const std::string name = entry.is_object() ? StringField(entry, "name") : std::string();
            const std::string relative = entry.is_object() ? StringField(entry, "file") : std::string();
            if (name.empty() || relative.empty()) {
                Log::Warningf(
                    "[AssetLoader] Sound list '{}': entry {} needs a \"name\" and a \"file\"; skipped",
                    file.string(), i);
                continue;
            }
            const auto inside = InsideFolder(file.parent_path(), relative);
            if (!inside) {
                WarnOutside(file, i, relative);
                continue;
            }
            // The entry stays as metadata, which is where length and loop can be read from. The
            // label is the same one the conventions give, so listed and unlisted sounds are found
            // together under 'sounds'.
            AssetLocation location{.key = name,
                                   .kind = std::string(AssetKind::Audio),
                                   .path = *inside,
                                   .labels = {"sounds"},
                                   .metadata = entry};
            Add(std::move(location), "sounds.json");
        }
    }

    // The first folder below the root decides the rules. Files in folders not handled here become
    // assets only when a manifest names them.
    void ApplyConventions(const fs::path& file) {
        const std::string path = file.string();
        // Compared as text, so both sides have to be full paths built from root_.
        if (covered_.count(path)) return;
        const fs::path rel = file.lexically_relative(root_);
        std::vector<std::string> parts;
        for (const auto& part : rel) parts.push_back(part.string());
        if (parts.size() < 2) return;  // files at the top are manifests and notes
        const std::string& folder = parts[0];
        const std::string name = file.filename().string();
        const std::string stem = file.stem().string();
        // Manifests are not assets: without this test 'text/catalog.json' would become a text
        // named 'catalog'.
        if (name == "catalog.json" || (folder == "sounds" && name == "sounds.json")) return;

        AssetLocation location;
        location.path = path;
        if (folder == "data") {
            if (LowerExtension(name) != ".json") return;
            location.kind = AssetKind::Data;
            location.key = stem;
            // 'data/items/sword.json' has three parts and gives key 'sword' with 'items' as data
            // type and label; 'data/levels.json' has two and gets neither. In a deeper tree still
            // only the first subfolder counts.
            if (parts.size() >= 3) {
                location.dataType = parts[1];
                location.labels = {parts[1]};
            }
        } else if (folder == "lang") {
            location.kind = AssetKind::Text;
            location.key = "Lang/" + stem;
        } else if (folder == "text") {
            location.kind = AssetKind::Text;
            // Text keys keep their subfolders but lose the extension: 'text/intro/day1.txt'
            // becomes 'intro/day1', with forward slashes on every platform.
            location.key = (rel.lexically_relative("text").parent_path() / stem).generic_string();
        } else if (folder == "textures") {
            if (!AssetFolderScanner::IsImageFile(name)) return;
            location.kind = AssetKind::Texture;
            location.key = stem;
            // Here the subfolder becomes a label and is not part of the key:
            // 'textures/ui/icons/ok.png' is 'ok' with the label 'ui/icons'. Two pictures of the
            // same name in different subfolders thus claim the same key.
            const std::string sub = rel.lexically_relative("textures").parent_path().generic_string();
            if (!sub.empty()) location.labels = {sub};
        } else if (folder == "sounds") {
            if (!AssetFolderScanner::IsAudioFile(name)) return;
            location.kind = AssetKind::Audio;
            location.key = stem;
            location.labels = {"sounds"};
        } else if (folder == "maps") {
            location.key = stem;
            if (AssetFolderScanner::IsImageFile(name)) {
                location.kind = AssetKind::Texture;
            } else {
                location.kind = AssetKind::Text;
                // 'maps/town.png' becomes the texture 'town', and 'maps/town_Meta.json' the text
                // 'town_Meta', which the label 'map_metadata' finds along with those of the other
                // maps.
                if (stem.ends_with("_Meta")) location.labels = {"map_metadata"};
            }
        } else {
            return;
        }
        Add(std::move(location), rel.generic_string());
    }

    // Must stay declared before locator_: members are initialised in this order, and the locator's
    // id is made from root_.
    std::string root_;
    ResourceLocator locator_;
    // Full paths of the files that already have an entry, whatever key they were given.
    std::set<std::string> covered_;
};

}  // namespace

ResourceLocator AssetFolderScanner::Scan(const std::string& root) {
    return FolderScan(root).Run();
}

// Looks at the name only; the file is not opened and need not exist.
bool AssetFolderScanner::IsImageFile(std::string_view path) {
    const std::string ext = LowerExtension(path);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga" || ext == ".bmp";
}

bool AssetFolderScanner::IsAudioFile(std::string_view path) {
    const std::string ext = LowerExtension(path);
    return ext == ".wav" || ext == ".ogg" || ext == ".flac" || ext == ".mp3";
}

}  // namespace engine
