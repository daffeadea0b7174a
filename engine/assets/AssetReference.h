#pragma once

#include <string>
#include <string_view>

#include "engine/data/JsonRecord.h"

namespace engine {

// A field that names an asset by its key (an icon, a model, a sound), as data assets hold them.
// Its JSON form is the key text; null or "" is an unset reference.
class AssetReference {
  public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}

    const std::string& runtimeKey() const { return key_; }
    // Set: names a key (whether the catalogue has it is for the load to tell).
    bool RuntimeKeyIsValid() const { return !key_.empty(); }
    // "[key]"; "[]" when unset.
    std::string ToString() const { return "[" + key_ + "]"; }

    bool operator==(const AssetReference&) const = default;

  private:
    std::string key_;
};

void WriteJson(Json& out, const AssetReference& reference);
bool ReadJson(const Json& in, AssetReference& reference, ReadContext& context);

}  // namespace engine
