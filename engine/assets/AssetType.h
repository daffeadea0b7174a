#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/assets/AssetLocation.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/data/JsonRecord.h"

namespace engine::detail {

// Throws a null pointer of one asset class. A handler `catch (T*)` takes it exactly when T is that
// class or a public base of it, which lets the catalogue ask whether a kind's loader makes a T
// without this module knowing the classes of other modules.
using TypeThrower = void (*)();
template <typename T>
[[noreturn]] void ThrowPointerOf() {
    throw static_cast<T*>(nullptr);
}

template <typename T>
bool CatchesPointerOf(TypeThrower thrower) {
    try {
        thrower();
    } catch (T*) {
        return true;
    } catch (...) {
    }
    return false;
}

// Reads a data asset's JSON into a new record named after its key; `error` is set when the text is
// not a record (the record then keeps its defaults: the empty asset).
using DataDecoder = std::shared_ptr<Object> (*)(const std::string& text, const AssetLocation& location,
                                                std::string& error);

template <typename T>
std::shared_ptr<Object> DecodeData(const std::string& text, const AssetLocation& location,
                                   std::string& error) {
    auto asset = std::make_shared<T>();
    asset->SetName(location.key);
    if (!FromJsonString(text, *asset, location.path)) error = "the file is not a valid JSON record";
    return asset;
}

// What a load asks for: the class T of LoadAssetAsync<T>.
struct AssetType {
    std::string name;
    bool (*isInstance)(const Object*) = nullptr;
    bool (*accepts)(TypeThrower) = nullptr;
    TypeThrower thrower = nullptr;
    DataDecoder decodeData = nullptr;  // for concrete data asset records
};

// Lets a data file of this type be loaded by a base class (LoadAssetsAsync<DataAsset>(label)).
void RegisterDataType(const std::string& name, TypeThrower thrower, DataDecoder decoder);
struct DataTypeEntry {
    TypeThrower thrower = nullptr;
    DataDecoder decode = nullptr;
};
const DataTypeEntry* FindDataType(const std::string& name);

template <typename T>
const AssetType& AssetTypeOf() {
    static_assert(std::is_base_of_v<Object, T>, "assets are Objects");
    static const AssetType type = [] {
        AssetType t;
        t.name = ShortTypeName(typeid(T));
        t.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        t.accepts = &CatchesPointerOf<T>;
        t.thrower = &ThrowPointerOf<T>;
        if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_same_v<DataAsset, T> &&
                      !std::is_abstract_v<T> && std::is_default_constructible_v<T> && JsonRecordType<T>) {
            t.decodeData = &DecodeData<T>;
            RegisterDataType(t.name, t.thrower, t.decodeData);
        }
        return t;
    }();
    return type;
}

}  // namespace engine::detail
