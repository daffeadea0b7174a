/*
 * Loads the data assets type by type, links the references between them and registers placeholders
 * for their pictures and models; Unload undoes all three. Load works in passes over the whole type
 * list, because a reference may name an asset of a type that is read later. CatalogueTypeOps does
 * each pass for one type on that type's static store, and the visitors do the work on single
 * fields as WalkDataFields hands them over. The loaded flag, the problem list and the default-made
 * globals sit in one shared state.
 */
#include "game/data/DataCatalogue.h"

#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/data/DataCatalogueTypes.h"
#include "game/data/DataFieldWalker.h"
#include "game/data/PlaceholderAssets.h"

namespace game {

using namespace catalogue;

namespace {

// The stores hold plain pointers into `fallbacks`, so a fallback must not be freed while its store
// still lists it.
struct CatalogueState {
    bool loaded = false;
    std::vector<std::string> loadProblems;
    // Global assets made of defaults because their file was missing.
    std::vector<std::unique_ptr<GameDataAsset>> fallbacks;
};

CatalogueState& S() {
    static CatalogueState state;
    return state;
}

// The file an asset was read from, for messages and for the check of left-out fields.
template <class T>
std::string FileOf(const T& asset) {
    // Assets of different types may share a name, so the location's kind and data type must match
    // as well. The result is empty when no data file matches.
    for (const engine::AssetLocation& location : engine::AssetLoader::GetLocations(asset.name())) {
        if (location.kind == engine::AssetKind::Data && location.dataType == TypeName<T>())
            return location.path;
    }
    return {};
}

// Reports the fields a file leaves out and ignores the values. It keeps a reference to the file
// name, which must outlive the walk.
struct MissingFieldVisitor {
    const std::string& file;
    template <class L>
    void Leaf(const std::string&, L&) {}
    void Missing(const std::string& path) {
        engine::Log::Warningf("[DataCatalogue] {}: field '{}' is missing; it keeps its default", file, path);
    }
};

// Links asset references by name; leaves of other types compile to nothing.
struct ResolveVisitor {
    const std::string& owner;
    std::vector<std::string>& problems;
    template <class L>
    void Leaf(const std::string& path, L& leaf) {
        if constexpr (detail::IsDataRef<L>::value) {
            using Target = typename L::element_type;
            // An empty name means that no asset was chosen, which is not a problem.
            if (leaf.empty()) return;
            Target* found = DataCatalogue::Find<Target>(leaf.name());
            leaf.Resolve(found);
            if (!found) {
                problems.push_back(fmt::format("{}: '{}' names {} '{}', which is not in the catalogue", owner,
                                               path, TypeName<Target>(), leaf.name()));
                engine::Log::Error("[DataCatalogue] " + problems.back());
            }
        }
    }
    void Missing(const std::string&) {}
};

// Registers a placeholder for the key of each sprite or model reference and passes over other
// leaves.
struct PlaceholderVisitor {
    template <class L>
    void Leaf(const std::string&, L& leaf) {
        if constexpr (std::is_same_v<L, AssetReferenceSprite>) {
            PlaceholderAssets::RegisterSprite(leaf.runtimeKey());
        } else if constexpr (std::is_same_v<L, AssetReferenceGameObject>) {
            PlaceholderAssets::RegisterModel(leaf.runtimeKey());
        }
    }
    void Missing(const std::string&) {}
};

}  // namespace

// Loading and releasing of one type of data asset.
template <class T>
struct CatalogueTypeOps {
    using Store = DataCatalogue::Loaded<T>;

    static void Load() {
        Store::assets.clear();
        const std::string& label = TypeName<T>();
        // A type without files has no label in the loader; its store stays empty and its handle
        // invalid, which Release allows for.
        if (!engine::AssetLoader::KeyExists(label)) return;
        Store::handle = engine::AssetLoader::LoadAssetsAsync<T>(label);
        // Blocks until the whole type is read, so the later passes find complete stores.
        Store::assets = Store::handle.WaitForCompletion();
        for (T* asset : Store::assets) ReportMissingFields(*asset);
    }

    // Reads the asset's file a second time: in the finished record, a field that was left out
    // looks the same as one written with its default value.
    static void ReportMissingFields(T& asset) {
        const std::string file = FileOf(asset);
        if (file.empty()) return;
        const std::optional<std::string> text = engine::Files::ReadAllText(file);
        if (!text) return;
        // The last argument turns exceptions off, so a malformed text comes back as a discarded
        // value instead of throwing.
        const engine::Json json = engine::Json::parse(*text, nullptr, false);
        if (json.is_discarded()) return;  // the reader has said why already
        MissingFieldVisitor visitor{file};
        std::string path;
        // Passing the parsed JSON lets the walk notice absent fields; the other two walks pass
        // none.
        WalkDataFields(visitor, asset, path, &json);
    }

    static void Resolve(std::vector<std::string>& problems) {
        for (T* asset : Store::assets) {
            const std::string owner = Describe(*asset);
            ResolveVisitor visitor{owner, problems};
            std::string path;
            WalkDataFields(visitor, *asset, path);
        }
    }

    static void RegisterPlaceholders() {
        for (T* asset : Store::assets) {
            PlaceholderVisitor visitor;
            std::string path;
            WalkDataFields(visitor, *asset, path);
        }
    }

    // Makes a global asset of defaults when its file is missing, so that the game still starts.
    static T* EnsureGlobal(std::vector<std::unique_ptr<GameDataAsset>>& fallbacks) {
        const std::string& name = TypeName<T>();
        // A global asset is found by its type's name, so its asset name must equal that.
        if (T* found = DataCatalogue::Find<T>(name)) return found;
        engine::Log::Errorf("[DataCatalogue] No {0} asset (\"data/{0}/{0}.json\"); its defaults are used",
                            name);
        auto made = std::make_unique<T>();
        made->SetName(name);
        // The pointer is taken before the move empties `made`. Listing it in the store makes the
        // fallback visible to Find and to the passes that follow, just like an asset read from a
        // file.
        T* raw = made.get();
        fallbacks.push_back(std::move(made));
        Store::assets.push_back(raw);
        return raw;
    }

    static void Release() {
        if (Store::handle.IsValid()) engine::AssetLoader::Release(Store::handle);
        Store::handle = {};
        Store::assets.clear();
    }
};

bool DataCatalogue::Load() {
    CatalogueState& s = S();
    // A repeated call returns true and changes nothing; whether a global was missing is told by
    // the call that did the loading.
    if (s.loaded) return true;
    s.loadProblems.clear();
    ForEachType(DataTypes{}, []<class T>() { CatalogueTypeOps<T>::Load(); });
    bool globalsFound = true;
    ForEachType(TypeList<GameOptions, GameSounds, GameIcons, GameColors>{}, [&]<class T>() {
        // EnsureGlobal returns an asset in either case, so a fallback is recognised by the list
        // having grown.
        const size_t before = s.fallbacks.size();
        CatalogueTypeOps<T>::EnsureGlobal(s.fallbacks);
        if (s.fallbacks.size() != before) globalsFound = false;
    });
    // Runs after every type is loaded and the globals exist, since Find sees just what the stores
    // hold at that moment.
    ForEachType(DataTypes{}, [&]<class T>() { CatalogueTypeOps<T>::Resolve(s.loadProblems); });
    // Vehicle models first, so that their placeholders carry the axles.
    for (TruckSpecs* truck : All<TruckSpecs>()) {
        // A truck with three stock axles registers both of its models with 3. RegisterPlaceholders
        // meets the same keys again below, but without an axle count.
        const int axles = static_cast<int>(truck->stockAxles.size());
        PlaceholderAssets::RegisterModel(truck->assetModelGame.runtimeKey(), axles);
        PlaceholderAssets::RegisterModel(truck->assetModelMenu.runtimeKey(), axles);
    }
    for (TrailerSpecs* trailer : All<TrailerSpecs>()) {
        const int axles = static_cast<int>(trailer->stockAxles.size());
        PlaceholderAssets::RegisterModel(trailer->assetModelGame.runtimeKey(), axles);
        PlaceholderAssets::RegisterModel(trailer->assetModelMenu.runtimeKey(), axles);
    }
    ForEachType(DataTypes{}, []<class T>() { CatalogueTypeOps<T>::RegisterPlaceholders(); });
    s.loaded = true;
    engine::Log::Infof("[DataCatalogue] {} trucks, {} trailers, {} cargo types, {} licences loaded",
                       All<TruckSpecs>().size(), All<TrailerSpecs>().size(), All<LoadSpecs>().size(),
                       All<LicenseSpecs>().size());
    return globalsFound;
}

void DataCatalogue::Unload() {
    CatalogueState& s = S();
    // The stores are emptied before the fallbacks are freed, so that no store is left pointing at
    // a destroyed asset.
    ForEachType(DataTypes{}, []<class T>() { CatalogueTypeOps<T>::Release(); });
    s.fallbacks.clear();
    s.loadProblems.clear();
    PlaceholderAssets::UnregisterAll();
    s.loaded = false;
}

bool DataCatalogue::isLoaded() {
    return S().loaded;
}

// The reference is to the live list, which Unload and the next effective Load clear; copy it to
// keep the lines.
const std::vector<std::string>& DataCatalogue::loadProblems() {
    return S().loadProblems;
}

// The four getters search their store by name on each call. They return null before Load and after
// Unload; in between, EnsureGlobal guarantees an asset.
GameOptions* DataCatalogue::gameOptions() {
    return Find<GameOptions>("GameOptions");
}
GameSounds* DataCatalogue::gameSounds() {
    return Find<GameSounds>("GameSounds");
}
GameIcons* DataCatalogue::gameIcons() {
    return Find<GameIcons>("GameIcons");
}
GameColors* DataCatalogue::gameColors() {
    return Find<GameColors>("GameColors");
}

}  // namespace game
