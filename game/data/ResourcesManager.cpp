/*
 * Finds data assets by name or kind in the lists of the live GameOptions. Each accessor and lookup
 * asks Live() again, which takes the registered source's options, then the catalogue's, then an
 * empty static set, so a changed source takes effect on the next call. The named lookups all run
 * through one linear search and differ in list, case rule and the word used in the error line.
 */
#include "game/data/ResourcesManager.h"

#include "engine/core/Log.h"
#include "game/data/DataCatalogue.h"

namespace game {

namespace {

// Only ASCII letters fold, whatever the system's language: asset names are ASCII, and a folding
// by language rules would make "TIRE" and "tire" differ under a Turkish locale ("I" -> dotless i).
char FoldAscii(char c) {
    // For example 'T' (84) becomes 84 - 65 + 97 = 116, 't'. Bytes outside A to Z, including those
    // of UTF-8 sequences, pass unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Folding never changes a length, so unequal sizes cannot match; the check also keeps b[i] in
    // range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

enum class Match { Exact, IgnoringCase };

// Scans the list from the front, so a search costs time in proportion to its length. The result is
// null when nothing matches.
template <class T>
T* Lookup(const std::vector<DataRef<T>>& list, std::string_view name, Match match, const char* what) {
    // An empty name means nothing was asked for, so it gives null without the error line.
    if (name.empty()) return nullptr;
    for (const DataRef<T>& entry : list) {
        T* asset = entry.get();
        // Unset references in a list are skipped, since the name is read through the pointer.
        if (!asset) continue;
        const bool found =
            match == Match::Exact ? asset->name() == name : EqualsIgnoringCase(asset->name(), name);
        if (found) return asset;
    }
    engine::Log::Errorf("[ResourcesManager] No {} named '{}'", what, name);
    return nullptr;
}

// The lists of an empty catalogue, so that the accessors always have something to return.
GameOptions& EmptyOptions() {
    // One shared, writable object: anything a caller adds through an accessor stays here and shows
    // up in later calls while no options are live.
    static GameOptions empty;
    return empty;
}

GameOptions& Live() {
    if (GameOptions* options = ResourcesManager::Options()) return *options;
    return EmptyOptions();
}

}  // namespace

GameOptions* ResourcesManager::Options() {
    if (optionsSource_) {
        // A source may be registered before it has options; its null falls through to the
        // catalogue.
        if (GameOptions* options = optionsSource_()) return options;
    }
    return DataCatalogue::gameOptions();
}

const GameOptions& ResourcesManager::OptionsOrDefaults() {
    // Kept apart from the set in EmptyOptions(), which callers can change, so these stay as
    // constructed.
    static const GameOptions defaults;
    const GameOptions* options = Options();
    return options ? *options : defaults;
}

// Hands out the live list itself, not a copy: changes reach every later lookup, and the reference
// belongs to the options that were live at the time of the call.
std::vector<DataRef<TruckSpecs>>& ResourcesManager::GetTrucks() {
    return Live().trucks;
}
std::vector<DataRef<TrailerSpecs>>& ResourcesManager::GetTrailers() {
    return Live().trailers;
}
std::vector<DataRef<LicenseSpecs>>& ResourcesManager::GetLicenses() {
    return Live().Licenses;
}
std::vector<DataRef<LoadSpecs>>& ResourcesManager::GetLoads() {
    return Live().loads;
}
std::vector<DataRef<LubricantSpecs>>& ResourcesManager::GetLubricants() {
    return Live().lubricants;
}
std::vector<DataRef<RefrigerantSpecs>>& ResourcesManager::Getrefrigerants() {
    return Live().refrigerants;
}

TruckSpecs* ResourcesManager::GetTruckSpec(std::string_view name) {
    return Lookup(Live().trucks, name, Match::Exact, "truck");
}
TrailerSpecs* ResourcesManager::GetTrailerSpec(std::string_view name) {
    return Lookup(Live().trailers, name, Match::Exact, "trailer");
}
LicenseSpecs* ResourcesManager::GetLicenseSpec(std::string_view name) {
    return Lookup(Live().Licenses, name, Match::Exact, "licence");
}
LoadSpecs* ResourcesManager::GetLoadSpec(std::string_view name) {
    return Lookup(Live().loads, name, Match::IgnoringCase, "cargo");
}
LubricantSpecs* ResourcesManager::GetLubricant(std::string_view name) {
    return Lookup(Live().lubricants, name, Match::IgnoringCase, "lubricant");
}
RefrigerantSpecs* ResourcesManager::GetRefrigerant(std::string_view name) {
    return Lookup(Live().refrigerants, name, Match::IgnoringCase, "refrigerant");
}
EngineSpecs* ResourcesManager::GetEngine(std::string_view name) {
    return Lookup(Live().engines, name, Match::IgnoringCase, "engine");
}
AxleSpecs* ResourcesManager::GetAxle(std::string_view name) {
    return Lookup(Live().axles, name, Match::IgnoringCase, "axle");
}
TyreSpecs* ResourcesManager::GetTyre(std::string_view name) {
    return Lookup(Live().tyres, name, Match::IgnoringCase, "tyre");
}
RimSpecs* ResourcesManager::GetRim(std::string_view name) {
    return Lookup(Live().rims, name, Match::IgnoringCase, "rim");
}
BattSpecs* ResourcesManager::GetBattery(std::string_view name) {
    return Lookup(Live().batteries, name, Match::IgnoringCase, "battery");
}
DifferentialSpecs* ResourcesManager::GetDifferential(std::string_view name) {
    return Lookup(Live().differentials, name, Match::IgnoringCase, "differential");
}
GearBoxSpecs* ResourcesManager::GetGearbox(std::string_view name) {
    return Lookup(Live().gearboxes, name, Match::IgnoringCase, "gearbox");
}
EngineSoundSpecs* ResourcesManager::GetEngineSound(std::string_view name) {
    return Lookup(Live().engineSounds, name, Match::IgnoringCase, "engine sound");
}

// Several cargoes may share a kind; the first in list order is returned, so the order of the list
// decides.
LoadSpecs* ResourcesManager::GetLoadSpec(LoadItem item) {
    for (const DataRef<LoadSpecs>& entry : Live().loads) {
        if (entry && entry->item == item) return entry.get();
    }
    engine::Log::Errorf("[ResourcesManager] No cargo of kind {}", static_cast<int>(item));
    return nullptr;
}

}  // namespace game
