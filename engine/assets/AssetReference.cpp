/*
 * Converts an asset reference to and from its key text; an unset one is written as "" and reads
 * back equal, while null is accepted on reading only.
 */
#include "engine/assets/AssetReference.h"

namespace engine {

void WriteJson(Json& out, const AssetReference& reference) {
    out = reference.runtimeKey();
}

bool ReadJson(const Json& in, AssetReference& reference, ReadContext& context) {
    if (in.is_null()) {
        reference = AssetReference();
        return true;
    }
    if (!in.is_string()) {
        context.WrongType("an asset key (text)");
        return false;
    }
    reference = AssetReference(in.get<std::string>());
    return true;
}

}  // namespace engine
