/*
 * Joins the road nodes of neighbouring map parts into one graph, files road and lane nodes in a
 * grid of cells, and answers nearest-node and route questions from both. Build has to run first:
 * it drops the old state, merges shared end nodes, then fills the two indexes that Visit reads for
 * the lookups. Route searches pick their end nodes through an index and hand them to PathSearch
 * along with the ways on from a node. DriveRoute ties the two graphs together: it takes the road
 * route, looks for a lane route close to it and moves the road points onto those lanes, or shifts
 * them sideways when the lanes don't fit.
 */
#include "game/world/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/AStar.h"
#include "game/world/AStarNode.h"
#include "game/world/PathSearch.h"
#include "game/world/WaypointGame.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kRouteEndRadius = 200.0f;  // m around a position to find its route node

template <class Node>
Vector3 At(Node* node) {
    return node->transform()->position();
}

}  // namespace

void RoadGraph::Clear() {
    root_ = nullptr;
    nodes_.clear();
    roadIndex_.clear();
    laneIndex_.clear();
    merged_ = 0;
}

// Both filing and looking up go through here, so a node keeps its cell when the root and its nodes
// move together. Without a root, as after Clear, the world position is used as it is.
Vector3 RoadGraph::Local(const Vector3& world) const {
    return root_ ? world - root_->position() : world;
}

template <class Node>
void RoadGraph::Add(Index<Node>& index, Node* node) {
    const Vector3 p = Local(At(node));
    // The floor matters below zero: x = -5 m gives -0.16 and so cell -1, where a plain cast would
    // give 0. Visit has to round the same way. Height is not in the key, so a bridge and the road
    // beneath it share a cell.
    index[Key(int(std::floor(p.x / kCell)), int(std::floor(p.z / kCell)))].push_back(node);
}

template <class Node, class Visitor>
void RoadGraph::Visit(const Index<Node>& index, const Vector3& position, float radius,
                      Visitor&& visit) const {
    const Vector3 p = Local(position);
    // Covers the cells under the circle's bounding square: at local x = 30 m with a radius of 4.5
    // m, 25.5 to 34.5 m spans columns 0 and 1. Whole cells are handed over, so nodes beyond the
    // radius come too and each caller must test the distance itself.
    const int x0 = int(std::floor((p.x - radius) / kCell)), x1 = int(std::floor((p.x + radius) / kCell));
    const int z0 = int(std::floor((p.z - radius) / kCell)), z1 = int(std::floor((p.z + radius) / kCell));
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto cell = index.find(Key(x, z));
            if (cell == index.end()) continue;
            for (Node* node : cell->second) visit(node);
        }
}

void RoadGraph::Build(engine::Transform& mapRoot, const std::vector<engine::Ref<WaypointGame>>& lanes) {
    Clear();
    // Set before the first Add, which measures from it.
    root_ = &mapRoot;
    for (AStarNode* node : mapRoot.gameObject()->GetComponentsInChildren<AStarNode>(true)) {
        node->Init();
        nodes_.emplace_back(node);
    }
    // Joining comes before indexing because it destroys the absorbed nodes, and the indexes hold
    // bare pointers that would be left dangling.
    Join();
    for (const auto& node : nodes_)
        if (node) Add(roadIndex_, node.get());
    for (const auto& lane : lanes)
        if (lane) Add(laneIndex_, lane.get());
    engine::Log::Info("[RoadGraph] Nodos GPS: " + std::to_string(nodes_.size()) +
                      ", unidos: " + std::to_string(merged_));
}

// Where the end node of one part and the start node of the next stand on one spot, the first
// becomes the one node both parts lead through, and the other goes.
void RoadGraph::Join() {
    // One-metre cells in world space, for this merge alone. With a join distance of 0.5 m a
    // partner lies at most one cell away, so the 3 by 3 cells around a node are enough.
    auto cell = [](const Vector3& p) { return Key(int(std::floor(p.x)), int(std::floor(p.z))); };
    std::unordered_map<int64_t, std::vector<AStarNode*>> ends;
    for (const auto& node : nodes_)
        if (node->isEnd) ends[cell(At(node.get()))].push_back(node.get());
    // A node stores where it leads, not what leads to it, so the reverse lookup is built here.
    // Without it, absorbing a node would leave others connected to a destroyed one.
    std::unordered_map<AStarNode*, std::vector<AStarNode*>> predecessors;
    for (const auto& node : nodes_)
        for (const auto& next : node->connections)
            if (next) predecessors[next.get()].push_back(node.get());
    std::unordered_set<AStarNode*> gone;
    for (const auto& keep : nodes_) {
        // An absorbed node must not absorb others. A kept node isn't absorbed later either, since
        // its own turn takes out every other end node within the join distance.
        if (!keep->isEnd || gone.contains(keep.get())) continue;
        const Vector3 at = At(keep.get());
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto found = ends.find(cell(at + Vector3(float(dx), 0, float(dz))));
                if (found == ends.end()) continue;
                for (AStarNode* other : found->second) {
                    if (other == keep.get() || gone.contains(other) ||
                        Vector3::Distance(At(other), at) > kJoinDistance)
                        continue;
                    // The other node's ways out become the kept node's, its ways in lead to it.
                    auto leadsTo = [](AStarNode* from, AStarNode* to) {
                        return std::any_of(from->connections.begin(), from->connections.end(),
                                           [to](const engine::Ref<AStarNode>& c) { return c.get() == to; });
                    };
                    for (const auto& next : other->connections)
                        if (next && next.get() != keep.get() && !leadsTo(keep.get(), next.get())) {
                            keep->connections.push_back(next);
                            // Recorded at once, because the next node may itself be absorbed later
                            // and the kept node's connection must then be redirected as well.
                            predecessors[next.get()].push_back(keep.get());
                        }
                    // Given A -> keep and other -> B, the result is A -> keep -> B; a link A ->
                    // other turns into A -> keep. A connection from the kept node to the absorbed
                    // one is just dropped, as it would otherwise lead to itself.
                    for (AStarNode* before : predecessors[other]) {
                        std::erase_if(before->connections,
                                      [other](const engine::Ref<AStarNode>& c) { return c.get() == other; });
                        if (before != keep.get() && !leadsTo(before, keep.get()))
                            before->connections.emplace_back(keep.get());
                    }
                    gone.insert(other);
                    keep->gameObject()->SetName("MergedNode");
                    // Takes the merged node out of NearestNode lookups that ask for choosable
                    // nodes.
                    keep->canBeChoosenByCheckpoint = false;
                }
            }
    }
    merged_ = int(gone.size());
    // Destroyed after the loops, which still read these nodes through nodes_ and the lookup
    // tables. The references in nodes_ then test as null, which is how the next line finds them.
    for (AStarNode* node : gone) engine::Object::DestroyImmediate(node->gameObject());
    std::erase_if(nodes_, [](const engine::Ref<AStarNode>& n) { return !n; });
}

AStarNode* RoadGraph::NearestNode(const Vector3& position, float radius, bool choosableOnly) const {
    AStarNode* best = nullptr;
    float bestDistance = radius;
    Visit(roadIndex_, position, radius, [&](AStarNode* node) {
        if (choosableOnly && !node->canBeChoosenByCheckpoint) return;
        const float d = Vector3::Distance(At(node), position);
        // The strict comparison keeps the first of equally near nodes. The second condition lets
        // in a node at exactly the radius, which could not beat the starting value.
        if (d < bestDistance || (!best && d <= radius)) {
            bestDistance = d;
            best = node;
        }
    });
    return best;
}

std::vector<AStarNode*> RoadGraph::NodesInRadius(const Vector3& position, float radius) const {
    std::vector<std::pair<float, AStarNode*>> found;
    Visit(roadIndex_, position, radius, [&](AStarNode* node) {
        const float d = Vector3::Distance(At(node), position);
        if (d <= radius) found.emplace_back(d, node);
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AStarNode*> nodes;
    for (const auto& [d, node] : found) nodes.push_back(node);
    return nodes;
}

std::vector<WaypointGame*> RoadGraph::LaneNodesInRadius(const Vector3& position, float radius,
                                                        const Vector3& heading, bool leadingOn) const {
    std::vector<std::pair<float, WaypointGame*>> found;
    const Vector3 flatHeading(heading.x, 0, heading.z);
    Visit(laneIndex_, position, radius, [&](WaypointGame* node) {
        // The first connection stands for the lane's direction, here and in the heading test
        // below.
        if (leadingOn && (node->connectedWaypoints.empty() || !node->connectedWaypoints.front())) return;
        // A zero heading turns the direction test off. A node with no way on has no direction to
        // compare, so it passes when leadingOn is false.
        if (flatHeading.sqrMagnitude() > 0 && !node->connectedWaypoints.empty() &&
            node->connectedWaypoints.front()) {
            const Vector3 along = At(node->connectedWaypoints.front().get()) - At(node);
            // Height is left out so that slopes don't matter. A lane at exactly 90 degrees gives 0
            // and is refused.
            if (Vector3::Dot(Vector3(along.x, 0, along.z), flatHeading) <= 0) return;
        }
        const float d = Vector3::Distance(At(node), position);
        if (d <= radius) found.emplace_back(d, node);
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WaypointGame*> nodes;
    for (const auto& [d, node] : found) nodes.push_back(node);
    return nodes;
}

WaypointGame* RoadGraph::NearestLaneNode(const Vector3& position, float radius,
                                         const Vector3& heading) const {
    const std::vector<WaypointGame*> nodes = LaneNodesInRadius(position, radius, heading);
    return nodes.empty() ? nullptr : nodes.front();
}

std::vector<WaypointGame*> RoadGraph::LaneRoute(WaypointGame* start, WaypointGame* goal) {
    auto successors = [](WaypointGame* node, auto&& visit) {
        for (const auto& next : node->connectedWaypoints) visit(next.get());
    };
    auto nothing = [](WaypointGame*) {};
    // Follows the lanes' own connections and never changes lanes, unlike LanePath.
    return PathSearch<WaypointGame>::Find(start, goal, successors, At<WaypointGame>, nothing).route;
}

// Along the lane, and on a highway over into the lane beside it running the same way: a driver
// changes lanes to reach a ramp that leaves from the other one.
template <class Visitor>
void RoadGraph::WaysOn(WaypointGame* node, Visitor&& visit) const {
    for (const auto& next : node->connectedWaypoints)
        if (next) visit(next.get());
    // Below the speed limit, or with no direction to compare against, the plain connections above
    // are the ways on.
    if (node->velocidad < kLaneChangeSpeed || node->connectedWaypoints.empty() || !node->connectedWaypoints.front())
        return;
    const Vector3 from = At(node), ahead = At(node->connectedWaypoints.front().get());
    const Vector3 along = Vector3(ahead.x - from.x, 0, ahead.z - from.z).normalized();
    // The search is centred on the node ahead, not on this one, so a lane change also moves the
    // driver one node forward instead of straight sideways.
    Visit(laneIndex_, ahead, kLaneChangeReach, [&](WaypointGame* beside) {
        if (beside == node || beside->velocidad < kLaneChangeSpeed || beside->connectedWaypoints.empty() ||
            !beside->connectedWaypoints.front())
            return;
        const Vector3 at = At(beside), on = At(beside->connectedWaypoints.front().get());
        const Vector3 way = Vector3(on.x - at.x, 0, on.z - at.z).normalized();
        const Vector3 across = at - ahead;
        // A cosine of 0.97 allows about 14 degrees between the lanes. The node beside must be
        // level with the one ahead to within 1 m along the road and lie 1 to 4.5 m from it: a lane
        // 3.5 m over qualifies, one 4.8 m over doesn't. The lower bound also shuts out the node
        // ahead itself, at distance 0.
        if (Vector3::Dot(way, along) < kLaneChangeAlong || std::fabs(Vector3::Dot(across, along)) > 1.0f ||
            Vector3(across.x, 0, across.z).magnitude() < 1.0f || Vector3(across.x, 0, across.z).magnitude() > kLaneChangeReach)
            return;
        visit(beside);
    });
}

std::vector<WaypointGame*> RoadGraph::LanePath(const Vector3& from, const Vector3& to, const Vector3& heading,
                                               const std::function<bool(const Vector3&)>& allowed) const {
    // The route starts at the nearest lane node from which a lane near the goal can be reached,
    // and ends at the nearest of those; with `allowed`, over the nodes it lets through only.
    auto lets = [&](WaypointGame* node) { return !allowed || allowed(At(node)); };
    // The goal may be the last node of a lane, so lanes that lead nowhere are accepted here, while
    // a start has to lead on.
    std::vector<WaypointGame*> goals = LaneNodesInRadius(to, kRouteEndRadius, Vector3::zero(), false);
    std::erase_if(goals, [&](WaypointGame* node) { return !lets(node); });
    if (goals.empty()) return {};
    for (WaypointGame* start : LaneNodesInRadius(from, kRouteEndRadius, heading)) {
        if (!lets(start)) continue;
        std::unordered_set<WaypointGame*> reached;
        // Floods everything drivable from this start before any route search. One flood shows
        // which goals can be reached, and a start that reaches none gives way to the next nearest.
        std::vector<WaypointGame*> open{start};
        while (!open.empty()) {
            WaypointGame* node = open.back();
            open.pop_back();
            if (!reached.insert(node).second) continue;
            WaysOn(node, [&](WaypointGame* next) {
                if (lets(next)) open.push_back(next);
            });
        }
        for (WaypointGame* goal : goals) {
            if (!reached.contains(goal)) continue;
            auto successors = [&](WaypointGame* node, auto&& visit) {
                WaysOn(node, [&](WaypointGame* next) {
                    // The flood took in permitted nodes alone, so staying within it keeps the
                    // route inside `allowed` without asking again.
                    if (reached.contains(next)) visit(next);
                });
            };
            auto nothing = [](WaypointGame*) {};
            return PathSearch<WaypointGame>::Find(start, goal, successors, At<WaypointGame>, nothing).route;
        }
    }
    return {};
}

std::vector<RoutePoint> RoadGraph::LaneRoute(const Vector3& from, const Vector3& to,
                                             const Vector3& heading) const {
    std::vector<RoutePoint> points;
    for (WaypointGame* node : LanePath(from, to, heading)) points.push_back({At(node), node->transform()});
    return points;
}

std::vector<RoutePoint> RoadGraph::RoadRoute(const Vector3& from, const Vector3& to) const {
    std::vector<RoutePoint> points;
    // Merged nodes may begin or end a route here, so the choosable flag is not asked for.
    AStarNode* start = NearestNode(from, kRouteEndRadius, false);
    AStarNode* goal = NearestNode(to, kRouteEndRadius, false);
    if (!start || !goal) return points;
    auto successors = [](AStarNode* node, auto&& visit) {
        for (const auto& next : node->connections) visit(next.get());
    };
    auto nothing = [](AStarNode*) {};
    for (AStarNode* node : PathSearch<AStarNode>::Find(start, goal, successors, At<AStarNode>, nothing).route)
        points.push_back({At(node), node->transform()});
    return points;
}

namespace {

constexpr float kLaneRouteTolerance = 15.0f;  // m a lane route may stray from the road route
constexpr float kProjectionReach = 80.0f;     // m of lanes ahead searched for each road point
constexpr int kArcSamples = 6;                // points per curved lane segment

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length = ab.sqrMagnitude();
    // Two ends on one spot would mean dividing by zero; either end is then the answer.
    if (length < 1e-8f) return a;
    // The clamp keeps the result on the segment: for a = (0, 0, 0), b = (10, 0, 0) and p = (12, 0,
    // 3) the share is 120 / 100 = 1.2, cut to 1, which gives b.
    return a + ab * std::clamp(Vector3::Dot(p - a, ab) / length, 0.0f, 1.0f);
}

float DistanceToLine(const Vector3& p, const std::vector<Vector3>& line) {
    // An empty line leaves the largest float, so it fails any tolerance test. A line of one point
    // has no segment and is measured separately below.
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, Vector3::Distance(p, ClosestOnSegment(p, line[i], line[i + 1])));
    if (line.size() == 1) best = Vector3::Distance(p, line.front());
    return best;
}

// The lanes as a line a driver follows: curved segments along their arcs. `changes` marks the
// segments where the driver changes lanes, which lie between the lanes.
struct LaneLine {
    std::vector<Vector3> points;
    std::vector<bool> changes;  // per segment from points[i] to points[i + 1]

    explicit LaneLine(const std::vector<WaypointGame*>& lanes) {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            const Vector3 a = At(lanes[i]);
            points.push_back(a);
            if (i + 1 == lanes.size()) continue;
            // Consecutive lane nodes with no connection between them come from the sideways step
            // in WaysOn, so that segment is a lane change.
            const bool along = std::any_of(lanes[i]->connectedWaypoints.begin(), lanes[i]->connectedWaypoints.end(),
                                           [&](const engine::Ref<WaypointGame>& n) { return n.get() == lanes[i + 1]; });
            // `changes` stays one shorter than `points`: this entry covers the segment leaving the
            // node, and each arc point added below brings one more.
            changes.push_back(!along);
            if (!along || !lanes[i]->isCurve || !lanes[i]->wpCurveCenter) continue;
            const Vector3 b = At(lanes[i + 1]), centre = lanes[i]->wpCurveCenter->position();
            Vector3 ra = a - centre, rb = b - centre;
            ra.y = rb.y = 0;
            const float radius = ra.magnitude(), start = std::atan2(ra.x, ra.z);
            // Brings the turn into -180 to 180 degrees so the arc goes the short way round: from
            // 170 to -170 degrees the difference is -340, which becomes 20.
            float sweep = std::atan2(rb.x, rb.z) - start;
            const float pi = float(std::numbers::pi);
            while (sweep > pi) sweep -= 2 * pi;
            while (sweep < -pi) sweep += 2 * pi;
            // Lays 5 points between the ends, which makes 6 segments; b itself is added on the
            // next round. Angles count from +Z towards +X, hence sine for x and cosine for z.
            // Height runs evenly, so k = 3 lies halfway up.
            for (int k = 1; k < kArcSamples; ++k) {
                const float t = float(k) / kArcSamples, angle = start + sweep * t;
                points.push_back(Vector3(centre.x + radius * std::sin(angle), a.y + (b.y - a.y) * t,
                                         centre.z + radius * std::cos(angle)));
                changes.push_back(false);
            }
        }
    }
};

}  // namespace

std::vector<RoutePoint> RoadGraph::DriveRoute(const Vector3& from, const Vector3& to) const {
    std::vector<RoutePoint> points = RoadRoute(from, to);
    // A single point has no direction of travel, so it can't be put on a side of the road.
    if (points.size() < 2) return points;
    // A copy of the road line, because the points are moved below while directions and distances
    // still need the original.
    std::vector<Vector3> centre;
    for (const RoutePoint& point : points) centre.push_back(point.position);
    // Where the lanes join all the way along the road route, each point moves onto the lane a
    // driver takes there, turning lanes through the junctions included. The lanes are searched along the road
    // route only: where two ways are equally short the lane route takes the road route's.
    auto nearRoute = [&](const Vector3& p) { return DistanceToLine(p, centre) < kLaneRouteTolerance; };
    const LaneLine line(LanePath(centre.front(), centre.back(), centre[1] - centre.front(), nearRoute));
    const std::vector<Vector3>& lane = line.points;
    // Closeness is tested both ways. A lane route that begins 60 m along a straight road lies near
    // the road at each of its points, yet the road's first point is 60 m from it, so it is turned
    // down.
    const bool followsRoad = lane.size() > 1 && std::all_of(lane.begin(), lane.end(), nearRoute) &&
                             std::all_of(centre.begin(), centre.end(), [&](const Vector3& p) {
                                 return DistanceToLine(p, lane) < kLaneRouteTolerance;
                             });
    if (followsRoad) {
        // Each point searches from the segment the previous one landed on, so the route can't jump
        // back to an earlier segment where the lanes pass close to themselves.
        std::size_t segment = 0;
        for (RoutePoint& point : points) {
            float best = std::numeric_limits<float>::max(), ahead = 0;
            std::size_t bestSegment = segment;
            Vector3 onLane = point.position;
            // The reach is tested before a segment is measured, so the one that crosses 80 m still
            // counts: with 50 m segments two are searched. If they are all lane changes, the point
            // stays where it is.
            for (std::size_t i = segment; i + 1 < lane.size() && ahead < kProjectionReach; ++i) {
                // A point stays on a lane, not between two where the driver moves over.
                if (line.changes[i]) {
                    ahead += Vector3::Distance(lane[i], lane[i + 1]);
                    continue;
                }
                const Vector3 candidate = ClosestOnSegment(point.position, lane[i], lane[i + 1]);
                const float d = Vector3::Distance(candidate, point.position);
                if (d < best) best = d, onLane = candidate, bestSegment = i;
                ahead += Vector3::Distance(lane[i], lane[i + 1]);
            }
            segment = bestSegment;
            // Only the place on the map comes from the lane; the height stays the road node's.
            point.position = Vector3(onLane.x, point.position.y, onLane.z);
        }
        return points;
    }
    // No lane route: each node moved to the middle of the lane a driver keeps to there.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction runs from the previous point to the next, which halves the corner at a
        // bend; the first and last points use their one neighbour.
        Vector3 along = centre[std::min(i + 1, centre.size() - 1)] - centre[i > 0 ? i - 1 : 0];
        along.y = 0;
        // No direction is left when both neighbours share a spot, as on a route that doubles back,
        // and the point then stays on the centre.
        if (along.sqrMagnitude() < 1e-6f) continue;
        along = along.normalized();
        const auto* node = points[i].node ? points[i].node->GetComponent<AStarNode>() : nullptr;
        // The offset points to the right of travel: heading +Z, (0, 0, 1), gives (1, 0, 0), which
        // is +X. A point without a road node uses 1.75 m.
        points[i].position += Vector3(along.z, 0, -along.x) * (node ? node->laneOffset : 1.75f);
    }
    return points;
}

}  // namespace game
