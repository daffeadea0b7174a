/*
 * Maps a record type's name to its thrower and decoder. AssetTypeOf adds a concrete record type on
 * first use, and registering a name again replaces its entry.
 */
#include "engine/assets/AssetType.h"

#include <map>

namespace engine::detail {

namespace {
std::map<std::string, DataTypeEntry>& DataTypes() {
    static std::map<std::string, DataTypeEntry> types;
    return types;
}
}  // namespace

void RegisterDataType(const std::string& name, TypeThrower thrower, DataDecoder decoder) {
    DataTypes()[name] = {thrower, decoder};
}

const DataTypeEntry* FindDataType(const std::string& name) {
    auto it = DataTypes().find(name);
    return it == DataTypes().end() ? nullptr : &it->second;
}

}  // namespace engine::detail
