#include "game/traffic/TrafficLaneIndex.h"

#include <cmath>

#include "game/world/WaypointGame.h"

namespace game {

engine::Vector3 TrafficLaneIndex::Origin() const {
    return reference_ ? reference_->position() : engine::Vector3::zero();
}

void TrafficLaneIndex::Build(const std::vector<engine::Ref<WaypointGame>>& nodes, engine::Transform* reference) {
    Clear();
    reference_ = reference;
    const engine::Vector3 origin = Origin();
    for (const auto& node : nodes) {
        if (!node) continue;
        const engine::Vector3 p = node->transform()->position() - origin;
        cells_[Key(int(std::floor(p.x / kCellSize)), int(std::floor(p.z / kCellSize)))].push_back(node);
        ++count_;
    }
}

void TrafficLaneIndex::Clear() {
    cells_.clear();
    count_ = 0;
}

void TrafficLaneIndex::Query(const engine::Vector3& world, float radius, std::vector<WaypointGame*>& out) const {
    const engine::Vector3 centre = world - Origin();
    const engine::Vector3 origin = Origin();
    const int x0 = int(std::floor((centre.x - radius) / kCellSize)), x1 = int(std::floor((centre.x + radius) / kCellSize));
    const int z0 = int(std::floor((centre.z - radius) / kCellSize)), z1 = int(std::floor((centre.z + radius) / kCellSize));
    const float r2 = radius * radius;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto found = cells_.find(Key(x, z));
            if (found == cells_.end()) continue;
            for (const auto& node : found->second) {
                WaypointGame* w = node.get();
                if (!w) continue;
                const engine::Vector3 d = w->transform()->position() - origin - centre;
                if (d.x * d.x + d.z * d.z <= r2) out.push_back(w);
            }
        }
}

}  // namespace game
