#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace game {

// The part meshes of one world build: while a store is in use, a part mesh built again with the
// same name and the same geometry is the one made first. A map repeats its parts thousands of
// times, and each copy of its own costs the memory and the time of the whole mesh. Painting copies
// a mesh before it changes it, so sharing changes nothing a part shows.
class SharedPartMeshes {
  public:
    // Puts a store in use for as long as it lives (within one frame: the builder's loop); null
    // puts none in use.
    class Use {
      public:
        explicit Use(SharedPartMeshes* store);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        SharedPartMeshes* previous_;
    };

    // The store in use, or null.
    static SharedPartMeshes* Current();
    void Clear() { meshes_.clear(); }

    // The mesh kept under `name` and `contentHash`, or null.
    std::shared_ptr<engine::Mesh> Find(const std::string& name, uint64_t contentHash) const;
    void Keep(const std::string& name, uint64_t contentHash, std::shared_ptr<engine::Mesh> mesh);
    int shared = 0;  // meshes handed out again

  private:
    std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
};

}  // namespace game
