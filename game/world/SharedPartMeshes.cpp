/*
 * Keeps meshes by name and content hash, and holds one process-wide pointer to the store in use,
 * which Use sets and puts back.
 */
#include "game/world/SharedPartMeshes.h"

#include "engine/render/Mesh.h"

namespace game {

namespace {

SharedPartMeshes*& Open() {
    static SharedPartMeshes* open = nullptr;
    return open;
}

// The hash is digits only, so the last '#' ends the name: "a#1" with 2 gives "a#1#2".
std::string Key(const std::string& name, uint64_t contentHash) {
    return name + '#' + std::to_string(contentHash);
}

}  // namespace

SharedPartMeshes::Use::Use(SharedPartMeshes* store) : previous_(Open()) {
    Open() = store;
}

SharedPartMeshes::Use::~Use() {
    // Restoring the previous store lets uses nest, provided they end in reverse order.
    Open() = previous_;
}

SharedPartMeshes* SharedPartMeshes::Current() {
    return Open();
}

std::shared_ptr<engine::Mesh> SharedPartMeshes::Find(const std::string& name, uint64_t contentHash) const {
    const auto found = meshes_.find(Key(name, contentHash));
    return found == meshes_.end() ? nullptr : found->second;
}

void SharedPartMeshes::Keep(const std::string& name, uint64_t contentHash, std::shared_ptr<engine::Mesh> mesh) {
    meshes_[Key(name, contentHash)] = std::move(mesh);
}

}  // namespace game
