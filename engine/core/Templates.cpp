/*
 * Keeps named builder functions and runs one for each Instantiate, so an instance comes from
 * running code, not from copying a stored object. An unknown name, a builder that throws and one
 * that returns null all end in a report and a null result, which callers must check.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> r;
    return r;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool Templates::Exists(std::string_view name) {
    return Registry().count(name) > 0;
}

void Templates::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) Registry().erase(it);
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent, bool worldPositionStays) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Errorf("[Templates] No template named '{}'", name);
        return nullptr;
    }
    // A copy, because the builder may register or remove templates, even its own, while it runs.
    Builder build = it->second;
    GameObject* go = nullptr;
    try {
        go = build();
    } catch (...) {
        ReportException(nullptr, "template builder");
        return nullptr;
    }
    if (!go) {
        Log::Errorf("[Templates] Template '{}' built nothing", name);
        return nullptr;
    }
    go->SetName(std::string(name) + "(Clone)");
    if (parent) go->transform()->SetParent(parent, worldPositionStays);
    return go;
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    // Parented first and posed afterwards, so position and rotation are world values, whatever the
    // parent's pose.
    GameObject* go = Instantiate(name, parent, false);
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
