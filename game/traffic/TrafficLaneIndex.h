#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

class WaypointGame;

// The lane nodes of the level in a flat grid of square cells, built once when traffic wakes: the
// spawn search asks for the nodes within a radius without a scene-wide search. The node boxes are
// switched off once the world is built, so no physics query could find them anyway.
class TrafficLaneIndex {
  public:
    static constexpr float kCellSize = 100.0f;  // m

    // Positions are kept relative to `reference` (the map container), so the floating origin's
    // shifts leave the index right.
    void Build(const std::vector<engine::Ref<WaypointGame>>& nodes, engine::Transform* reference);
    void Clear();
    // The nodes whose horizontal distance to `centre` is at most `radius`, appended to `out`.
    void Query(const engine::Vector3& centre, float radius, std::vector<WaypointGame*>& out) const;
    std::size_t size() const { return count_; }

  private:
    static long long Key(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }
    std::unordered_map<long long, std::vector<engine::Ref<WaypointGame>>> cells_;
    std::size_t count_ = 0;
    engine::Ref<engine::Transform> reference_;
    engine::Vector3 Origin() const;
};

}  // namespace game
