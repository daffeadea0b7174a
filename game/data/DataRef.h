#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/data/JsonRecord.h"

namespace game {

// A reference from one data asset to another, written in the JSON files as the other asset's name
// ("stockEngine": "V8-560"). The catalogue resolves it once every file is read; until then, or when
// the name names nothing, it reads as null while still knowing the name it was given.
template <class T>
class DataRef {
  public:
    using element_type = T;

    DataRef() = default;
    DataRef(std::nullptr_t) {}
    // Points at an asset that exists already (tests, code-built catalogues).
    DataRef(T* asset) : asset_(asset) {
        if (asset) name_ = asset->name();
    }
    explicit DataRef(std::string name) : name_(std::move(name)) {}

    // The asset name as authored; empty when the field names no asset.
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }

    T* get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    operator T*() const { return asset_; }

    // Set by the catalogue once the named asset is known.
    void Resolve(T* asset) { asset_ = asset; }

  private:
    std::string name_;
    T* asset_ = nullptr;
};

}  // namespace game

namespace engine {

template <class T>
struct JsonAdapter<game::DataRef<T>> {
    static void Write(Json& out, const game::DataRef<T>& ref) {
        if (ref.empty()) {
            out = nullptr;
        } else {
            out = ref.name();
        }
    }
    static bool Read(const Json& in, game::DataRef<T>& ref, ReadContext& context) {
        std::string name;
        if (!detail::ReadString(in, name, context)) return false;
        ref = game::DataRef<T>(std::move(name));
        return true;
    }
};

}  // namespace engine
