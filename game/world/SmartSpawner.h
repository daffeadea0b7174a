#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"

namespace game {

// Finds free ground near a point by testing boxes on a whole-metre grid around it; the level puts
// the trailer where it fits.
class SmartSpawner : public Singleton<SmartSpawner> {
  public:
    enum class SpawnMode { Truck, Trailer, Other };
    static constexpr int kGridReach = 30;  // m each way
    static constexpr int kRandomProbes = 499;

    uint32_t m_LayerMask = 0xFFFFFFFFu;  // the colliders that count
    std::vector<engine::Vector3> posicionesCandidatas;
    engine::Vector3 currentPosition;
    engine::Quaternion rotation = engine::Quaternion::identity();

    // The free position nearest `initialSpawnPoint` for a box of `spawnAreaSize` (m) centred
    // `spawnAreaCenter` above it, or none when every box is taken.
    std::optional<engine::Vector3> FindEmptySpace(const engine::Vector3& initialSpawnPoint,
                                                  const engine::Vector3& spawnAreaCenter,
                                                  const engine::Vector3& spawnAreaSize,
                                                  const engine::Quaternion& initialRotation, SpawnMode mode);
    // The same with random probes instead of the grid.
    std::optional<engine::Vector3> FindEmptySpaceRandom(const engine::Vector3& initialSpawnPoint,
                                                        const engine::Vector3& spawnAreaCenter,
                                                        const engine::Vector3& spawnAreaSize,
                                                        const engine::Vector3& eulerAngles, SpawnMode mode);

  private:
    bool IsFree(const engine::Vector3& probe, const engine::Vector3& halfExtents, SpawnMode mode) const;
    std::optional<engine::Vector3> Nearest(const engine::Vector3& to) const;
};

}  // namespace game
