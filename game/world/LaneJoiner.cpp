#include "game/world/LaneJoiner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/truck/TruckLayers.h"
#include "game/world/WaypointGame.h"

namespace game {

using engine::Vector3;

namespace {

// A box in the world: centre, unit axes and half sizes along them, m.
struct Box {
    Vector3 centre;
    std::array<Vector3, 3> axis;
    Vector3 half;
};

// One collider of a lane node the sweep could meet.
struct Entry {
    Box box;
    float reach = 0;  // m, radius of a sphere round the box's centre holding it
    int colliderId = 0;
    WaypointGame* node = nullptr;
    bool plain = true;  // a box the grid can test; else only the physics knows its shape
};

float Along(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Box Oriented(const Vector3& centre, const engine::Quaternion& rotation, const Vector3& half) {
    return {centre, {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()}, half};
}

float Radius(const Box& box, const Vector3& axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += Along(box.half, i) * std::fabs(Vector3::Dot(box.axis[i], axis));
    return r;
}

// The widest gap between the two boxes over the separating axes of two boxes, m: above 0 they are
// apart by at least that much, below 0 they overlap by at least that much on every axis.
float Gap(const Box& a, const Box& b) {
    const Vector3 between = b.centre - a.centre;
    float widest = -1e9f;
    auto test = [&](const Vector3& axis) {
        const float length = axis.magnitude();
        if (length < 1e-4f) return;
        const Vector3 unit = axis * (1.0f / length);
        widest = std::max(widest, std::fabs(Vector3::Dot(between, unit)) - Radius(a, unit) - Radius(b, unit));
    };
    for (const Vector3& axis : a.axis) test(axis);
    for (const Vector3& axis : b.axis) test(axis);
    for (const Vector3& u : a.axis)
        for (const Vector3& v : b.axis) test(Vector3::Cross(u, v));
    return widest;
}

int64_t SquareKey(int x, int z) {
    return (int64_t(x) << 32) ^ int64_t(uint32_t(z));
}

int SquareOf(float v) {
    return int(std::floor(v / LaneJoiner::kSquare));
}

class Grid {
  public:
    void Add(int index, const Vector3& centre, float reach) {
        for (int x = SquareOf(centre.x - reach); x <= SquareOf(centre.x + reach); ++x)
            for (int z = SquareOf(centre.z - reach); z <= SquareOf(centre.z + reach); ++z)
                squares_[SquareKey(x, z)].push_back(index);
    }

    // Every entry in a square the sphere touches, each once, in no particular order.
    void Near(const Vector3& centre, float reach, std::vector<int>& out) const {
        out.clear();
        for (int x = SquareOf(centre.x - reach); x <= SquareOf(centre.x + reach); ++x)
            for (int z = SquareOf(centre.z - reach); z <= SquareOf(centre.z + reach); ++z) {
                auto found = squares_.find(SquareKey(x, z));
                if (found != squares_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

  private:
    std::unordered_map<int64_t, std::vector<int>> squares_;
};

// The colliders of the nodes that the connectors' sweep over the lane nodes' layer can meet.
std::vector<Entry> Entries(const std::vector<engine::Ref<WaypointGame>>& nodes, int layer) {
    std::vector<Entry> entries;
    const bool triggers = engine::Physics::queriesHitTriggers();
    for (const auto& node : nodes) {
        if (!node) continue;
        const engine::GameObject& go = *node->gameObject();
        if (!go.CompareTag(WaypointGame::kTag) || go.layer() != layer || !go.activeInHierarchy()) continue;
        const engine::Transform& at = *node->transform();
        for (engine::Collider* collider : go.GetComponents<engine::Collider>()) {
            if (!collider->isActiveAndEnabled() || (collider->isTrigger() && !triggers)) continue;
            Entry entry;
            entry.colliderId = collider->GetInstanceID();
            entry.node = node.get();
            const auto* box = dynamic_cast<const engine::BoxCollider*>(collider);
            const Vector3 scale = at.lossyScale();
            const bool even = std::max({scale.x, scale.y, scale.z}) < 1.0001f * std::min({scale.x, scale.y, scale.z});
            if (box && scale.x > 0 && even && !collider->attachedRigidbody()) {
                entry.box = Oriented(at.TransformPoint(box->center()), at.rotation(),
                                     Vector3::Scale(box->size(), scale) * 0.5f);
                entry.reach = entry.box.half.magnitude();
            } else {
                const engine::Bounds bounds = collider->bounds();
                entry.box = Oriented(bounds.center, engine::Quaternion::identity(), bounds.extents);
                entry.reach = bounds.extents.magnitude();
                entry.plain = false;
            }
            entries.push_back(entry);
        }
    }
    return entries;
}

}  // namespace

LaneJoiner::Result LaneJoiner::Join(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    Result result;
    const int layer = TruckLayers::Layer(WaypointGame::kName);
    const std::vector<Entry> entries = Entries(nodes, layer);
    Grid grid;
    for (int i = 0; i < int(entries.size()); ++i) grid.Add(i, entries[i].box.centre, entries[i].reach);

    const float h = WaypointConnectorGame::kHalfExtent;
    const float sweep = WaypointConnectorGame::kSweepDistance;
    std::vector<int> near;
    std::vector<const Entry*> met;
    for (const auto& node : nodes) {
        if (!node || !node->wpConnectorGame) continue;
        WaypointConnectorGame& connector = *node->wpConnectorGame;
        const engine::Transform& at = *connector.transform();
        // The box where the sweep starts, and the one it covers on its way (it moves along its own
        // forward axis).
        const Box start = Oriented(at.position(), at.rotation(), Vector3(h, h, h));
        const Box swept = Oriented(at.position() + at.forward() * (0.5f * sweep), at.rotation(),
                                   Vector3(h, h, h + 0.5f * sweep));
        grid.Near(swept.centre, swept.half.magnitude(), near);
        met.clear();
        bool sure = connector.GetComponentInParent<WaypointGame>(true) == node.get();
        for (int index : near) {
            if (!sure) break;
            const Entry& entry = entries[index];
            if (!entry.plain) {
                sure = false;
                break;
            }
            const float along = Gap(swept, entry.box);
            if (along > kUnsure) continue;
            // Met only on the way, or only just: the physics orders those by distance.
            if (Gap(start, entry.box) > -kUnsure) {
                sure = false;
                break;
            }
            met.push_back(&entry);
        }
        if (!sure || met.empty()) {
            // A dead end warns as before, after its own look at every layer.
            connector.ConectarWaypoint();
            ++result.asked;
        } else {
            // The physics lists the boxes a sweep starts in by their colliders' age.
            std::sort(met.begin(), met.end(),
                      [](const Entry* a, const Entry* b) { return a->colliderId < b->colliderId; });
            for (const Entry* entry : met) node->AgregarConexionWaypoint(entry->node);
        }
        result.joins += int(node->connectedWaypoints.size());
        result.deadEnds += node->connectedWaypoints.empty() ? 1 : 0;
    }
    return result;
}

}  // namespace game
