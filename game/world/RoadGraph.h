#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace game {

class AStarNode;
class WaypointGame;

// One point of a route: the node and where it stood when the route was searched.
struct RoutePoint {
    engine::Vector3 position;  // m, world
    engine::Ref<engine::Transform> node;
};

// The built world's road and lane graphs for route finding: joins the road-node chains of
// neighbouring map parts into one graph and finds nodes near a position. Positions are indexed
// relative to the map's root, so the index stays right when the floating origin shifts the world.
class RoadGraph {
  public:
    // Nodes of two parts closer than this are one node.
    static constexpr float kJoinDistance = 0.5f;  // m

    // Takes every road node under `mapRoot` (initialising it), joins the end nodes that neighbouring
    // parts share and indexes road and lane nodes. `lanes` are the world's connected lane nodes.
    void Build(engine::Transform& mapRoot, const std::vector<engine::Ref<WaypointGame>>& lanes);
    void Clear();

    const std::vector<engine::Ref<AStarNode>>& nodes() const { return nodes_; }
    int mergedNodes() const { return merged_; }

    // The nearest road node within `radius` of `position` (world), optionally only the nodes that
    // may start or end a route; the first of equally near ones. Null when none.
    AStarNode* NearestNode(const engine::Vector3& position, float radius, bool choosableOnly) const;
    // Every road node within `radius`, nearest first.
    std::vector<AStarNode*> NodesInRadius(const engine::Vector3& position, float radius) const;

    // The nearest lane node within `radius` whose lane leads on; with a non-zero `heading`, only
    // nodes whose lane runs within 90 degrees of it.
    WaypointGame* NearestLaneNode(const engine::Vector3& position, float radius,
                                  const engine::Vector3& heading = engine::Vector3::zero()) const;

    // The lane nodes within `radius`, nearest first; with `leadingOn` only those whose lane leads on
    // (along `heading` when given).
    std::vector<WaypointGame*> LaneNodesInRadius(const engine::Vector3& position, float radius,
                                                 const engine::Vector3& heading = engine::Vector3::zero(),
                                                 bool leadingOn = true) const;

    // The road route between the nodes nearest two positions (within 200 m), start to goal; empty
    // when either has no node or no route joins them.
    std::vector<RoutePoint> RoadRoute(const engine::Vector3& from, const engine::Vector3& to) const;
    // The road route as a driver keeps to the right: each point moved onto the lane route along it
    // (through the junctions' turning lanes), or, where the lanes do not join all the way, from the
    // road's centre to the middle of the right-hand lane for the direction of travel.
    std::vector<RoutePoint> DriveRoute(const engine::Vector3& from, const engine::Vector3& to) const;
    // The lane route a driver follows, in driving order: from the nearest lane node to `from`
    // (running along `heading` when given) that leads to a lane within 200 m of `to`, to the nearest
    // such lane node; empty when none.
    std::vector<RoutePoint> LaneRoute(const engine::Vector3& from, const engine::Vector3& to,
                                      const engine::Vector3& heading = engine::Vector3::zero()) const;
    // The same between two lane nodes.
    static std::vector<WaypointGame*> LaneRoute(WaypointGame* start, WaypointGame* goal);

  private:
    std::vector<WaypointGame*> LanePath(
        const engine::Vector3& from, const engine::Vector3& to, const engine::Vector3& heading,
        const std::function<bool(const engine::Vector3&)>& allowed = {}) const;
    // Lanes a driver may change between: both this fast, side by side within the reach, running
    // within this cosine of one way.
    static constexpr int kLaneChangeSpeed = 90;        // km/h
    static constexpr float kLaneChangeReach = 4.5f;    // m
    static constexpr float kLaneChangeAlong = 0.97f;
    template <class Visitor>
    void WaysOn(WaypointGame* node, Visitor&& visit) const;
    static constexpr float kCell = 32.0f;  // m, side of an index cell
    static int64_t Key(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }
    template <class Node>
    using Index = std::unordered_map<int64_t, std::vector<Node*>>;
    template <class Node>
    void Add(Index<Node>& index, Node* node);
    template <class Node, class Visit>
    void Visit(const Index<Node>& index, const engine::Vector3& position, float radius, Visit&& visit) const;
    void Join();
    engine::Vector3 Local(const engine::Vector3& world) const;

    engine::Ref<engine::Transform> root_;
    std::vector<engine::Ref<AStarNode>> nodes_;
    Index<AStarNode> roadIndex_;
    Index<WaypointGame> laneIndex_;
    int merged_ = 0;
};

}  // namespace game
