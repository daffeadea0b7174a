/*
 * Keeps the loaded assets in one table by location id and counts their users as weak pointers to
 * operation states. A load runs Choose to pick a location and then Acquire to load and store its
 * asset. Hold has to come after Acquire, because it ignores an id with no entry and Acquire itself
 * records no holder. LetGo and ReleaseOne drop one holder and free the asset with the last; Sweep
 * collects what neither of them reached. Pinned entries outlast all three.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// One element of holders is one reference. The pointers are weak, so the table never keeps an
// operation alive, and an expired element still counts until Sweep removes it.
struct Entry {
    std::shared_ptr<Object> asset;
    std::vector<std::weak_ptr<detail::AsyncOperationState>> holders;
    bool pinned = false;
    bool resource = false;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

// Whether a kind's class is the requested one; asked once per pair since it throws.
bool Accepts(const detail::AssetType& type, detail::TypeThrower thrower) {
    // The addresses can serve as the key because AssetTypeOf returns one static object per class.
    static std::map<std::pair<const detail::AssetType*, std::uintptr_t>, bool> known;
    const auto key = std::make_pair(&type, reinterpret_cast<std::uintptr_t>(thrower));
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, type.accepts(thrower)).first;
    return it->second;
}

// Makes every Ref to the asset read null, then drops the catalogue's share of it.
void Free(Entry& entry) {
    // Destroy comes before the reset, which may delete the object.
    if (!entry.asset) return;
    Object::DestroyImmediate(entry.asset.get());
    entry.asset.reset();
}

// Tests for an empty list, not for live holders: an asset whose handle was dropped without a
// release stays loaded until Sweep.
bool Unused(const Entry& entry) {
    return !entry.pinned && !entry.resource && entry.holders.empty();
}

// Each failure also decodes "{}", so the caller gets the error together with a record of default
// values. The error of that second decode goes to `ignored` to keep the first reason.
AssetLoadResult LoadData(const AssetLocation& location, detail::DataDecoder decode) {
    std::string ignored;
    if (!Files::FileExists(location.path)) {
        return AssetLoadResult::Failed("the file does not exist", decode("{}", location, ignored));
    }
    auto text = Files::ReadAllText(location.path);
    if (!text) return AssetLoadResult::Failed("the file cannot be read", decode("{}", location, ignored));
    std::string error;
    auto asset = decode(*text, location, error);
    if (!error.empty()) return AssetLoadResult::Failed(error, decode("{}", location, ignored));
    return AssetLoadResult::Loaded(std::move(asset));
}

}  // namespace

// A loaded asset is judged by its real class, an unloaded one by what its kind or record type
// declares. The Choice points into `locations`, so that vector must outlive it.
AssetStore::Choice AssetStore::Choose(const std::vector<AssetLocation>& locations,
                                      const detail::AssetType& type, std::string* whyNot) {
    std::string found;
    auto note = [&found](const std::string& what) { found += (found.empty() ? "" : ", ") + what; };
    for (const auto& location : locations) {
        auto it = Entries().find(location.id());
        if (it != Entries().end() && it->second.asset) {
            const Object* asset = it->second.asset.get();
            // No decoder is passed on, since Acquire will find this asset in the table; the entry
            // must not be freed in between.
            if (type.isInstance(asset)) return {&location};
            note(location.kind + " " + ShortTypeName(typeid(*asset)));
            continue;
        }
        if (location.kind == AssetKind::Data) {
            // The requested class decodes the file itself when the folder names that class or
            // names none.
            if (type.decodeData && (location.dataType.empty() || location.dataType == type.name)) {
                return {&location, type.decodeData};
            }
            const detail::DataTypeEntry* dataType = detail::FindDataType(location.dataType);
            // Serves requests for a base class: DataAsset has no decoder of its own, so for a
            // "TruckSpecs" file the registered thrower throws a TruckSpecs pointer, DataAsset
            // catches it, and the TruckSpecs decoder is used.
            if (dataType && Accepts(type, dataType->thrower)) return {&location, dataType->decode};
            note("data " + (location.dataType.empty() ? std::string("record") : location.dataType));
            continue;
        }
        const AssetCatalog::LoaderEntry* loader = AssetCatalog::FindLoader(location.kind);
        if (loader && Accepts(type, loader->thrower)) return {&location};
        note(loader ? location.kind : location.kind + " (no module registered a loader for it)");
    }
    if (whyNot) *whyNot = found;
    return {};
}

// Needs a non-empty Choice. A failed load returns before the table is touched, so the next request
// for the id tries again.
AssetStore::Acquired AssetStore::Acquire(const Choice& choice) {
    const AssetLocation& location = *choice.location;
    const std::string id = location.id();
    auto it = Entries().find(id);
    if (it != Entries().end() && it->second.asset) return {it->second.asset, {}};

    AssetLoadResult loaded;
    try {
        if (choice.decodeData) {
            loaded = LoadData(location, choice.decodeData);
        } else if (const AssetCatalog::LoaderEntry* loader = AssetCatalog::FindLoader(location.kind)) {
            loaded = loader->load(location);
        } else {
            loaded = AssetLoadResult::Failed("no module registered a loader for its kind");
        }
    } catch (const std::exception& e) {
        loaded = AssetLoadResult::Failed(std::string("its loader threw: ") + e.what());
    } catch (...) {
        loaded = AssetLoadResult::Failed("its loader threw");
    }
    // A null asset without an error becomes a failure here, because the success path below
    // dereferences the asset.
    if (loaded.error.empty() && !loaded.asset) loaded.error = "its loader made nothing";
    if (!loaded.error.empty()) {
        const std::string from =
            location.path.empty() ? std::string() : fmt::format(" from '{}'", location.path);
        return {std::move(loaded.asset), fmt::format("Could not load key '{}' ({}){}: {}", location.key,
                                                     location.kind, from, loaded.error)};
    }
    // Only an empty name is filled, so when two keys share a file the asset keeps the name from
    // its first load.
    if (loaded.asset->name().empty()) loaded.asset->SetName(location.key);
    Entries()[id].asset = loaded.asset;
    return {std::move(loaded.asset), {}};
}

// Holding twice with one operation adds two references, and each needs its own LetGo.
void AssetStore::Hold(const std::string& id, const std::shared_ptr<detail::AsyncOperationState>& holder) {
    auto it = Entries().find(id);
    if (it != Entries().end()) it->second.holders.push_back(holder);
}

void AssetStore::LetGo(const std::string& id, const detail::AsyncOperationState* holder) {
    auto it = Entries().find(id);
    if (it == Entries().end()) return;
    auto& holders = it->second.holders;
    auto found =
        std::find_if(holders.begin(), holders.end(), [&](const auto& w) { return w.lock().get() == holder; });
    if (found != holders.end()) holders.erase(found);
    if (Unused(it->second)) {
        // Erasing the entry alone would only drop this share; an operation could still keep the
        // object alive and Refs would not read null.
        Free(it->second);
        Entries().erase(it);
    }
}

// Scans the whole table because the caller has only the pointer. Pinned or resource assets without
// holders give false.
bool AssetStore::ReleaseOne(const Object* asset) {
    if (!asset) return false;
    for (auto it = Entries().begin(); it != Entries().end(); ++it) {
        Entry& entry = it->second;
        if (entry.asset.get() != asset) continue;
        if (entry.holders.empty()) return false;
        if (auto state = entry.holders.back().lock()) {
            // The id must leave the operation's own list along with the holder, or the same
            // reference could be given back twice.
            if (auto held = std::find(state->held.begin(), state->held.end(), it->first);
                held != state->held.end()) {
                state->held.erase(held);
            }
            auto in = std::find_if(state->assets.begin(), state->assets.end(),
                                   [&](const auto& a) { return a.get() == asset; });
            if (in != state->assets.end()) state->assets.erase(in);
            // A label load holding three assets stays valid after one is released; its handle
            // turns invalid when the third goes.
            if (state->held.empty()) state->released = true;
        }
        entry.holders.pop_back();
        if (Unused(entry)) {
            Free(entry);
            Entries().erase(it);
        }
        return true;
    }
    return false;
}

int AssetStore::HolderCount(const std::string& id) {
    auto it = Entries().find(id);
    return it == Entries().end() ? 0 : static_cast<int>(it->second.holders.size());
}

bool AssetStore::IsLoaded(const std::string& id) {
    auto it = Entries().find(id);
    return it != Entries().end() && it->second.asset;
}

// Pinning an id again swaps the asset but keeps the holders; the earlier object loses this share
// and is not destroyed here.
void AssetStore::Pin(const std::string& id, std::shared_ptr<Object> asset) {
    Entry& entry = Entries()[id];
    entry.asset = std::move(asset);
    entry.pinned = true;
}

void AssetStore::Unpin(const std::string& id) {
    auto it = Entries().find(id);
    if (it == Entries().end()) return;
    it->second.pinned = false;
    // The object belongs to the code that registered it: drop the share, do not destroy it.
    if (it->second.holders.empty()) Entries().erase(it);
}

// Call after Acquire, as an unknown id is ignored. The flag stays for the life of the entry.
void AssetStore::MarkResource(const std::string& id) {
    auto it = Entries().find(id);
    if (it != Entries().end()) it->second.resource = true;
}

int AssetStore::Sweep() {
    int freed = 0;
    for (auto it = Entries().begin(); it != Entries().end();) {
        Entry& entry = it->second;
        std::erase_if(entry.holders, [](const auto& w) { return w.expired(); });
        // A Ref is a holder too: the Object keeps one share of its life record, each Ref another.
        const bool referenced = entry.asset && entry.asset->life().use_count() > 1;
        // The resource flag is left out on purpose of this test: it blocks freeing at the last
        // release, not here.
        if (!entry.pinned && entry.holders.empty() && !referenced) {
            Free(entry);
            it = Entries().erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

// Pinned objects lose only the table's share. A LetGo that arrives later finds no entry and does
// nothing.
void AssetStore::Clear() {
    for (auto& [id, entry] : Entries()) {
        if (!entry.pinned) Free(entry);
    }
    Entries().clear();
}

}  // namespace engine
