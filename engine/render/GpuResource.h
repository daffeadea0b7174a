#pragma once

#include <cstdint>

namespace engine {

// What a mesh, texture or shader keeps for the back end: a slot in the back end's tables (0: none
// yet) and a revision bumped on every change, so uploads happen only when something changed.
class GpuResource {
  public:
    GpuResource() = default;
    GpuResource(const GpuResource&) : GpuResource() {}
    GpuResource& operator=(const GpuResource&) {
        MarkChanged();
        return *this;
    }

    uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    // Back-end bookkeeping; the generation tells slots of an earlier back end from live ones.
    uint32_t gpuSlot() const { return gpuSlot_; }
    uint32_t gpuGeneration() const { return gpuGeneration_; }
    void SetGpuSlot(uint32_t generation, uint32_t slot) const {
        gpuGeneration_ = generation;
        gpuSlot_ = slot;
    }

  protected:
    ~GpuResource();

  private:
    uint64_t revision_ = 1;
    mutable uint32_t gpuSlot_ = 0;
    mutable uint32_t gpuGeneration_ = 0;
};

}  // namespace engine
