/*
 * Turns the roads of a map-part shape into nodes and directed links in two stages. First each
 * road, or each carriageway of a divided highway, is laid as a chain of linked nodes, with roads
 * that touch sharing a node. Then the loose tips of the chains are linked to nearby roads, which
 * needs all chains to be in place. Nodes are known by their index, so `nodes` and `links` have to
 * grow together.
 */
#include "game/world/RoadNodePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/world/MapPartCatalog.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kSameSpot = 0.1f;  // m: points of two roads of a piece this near are one node

// One road as laid: indexes into the plan's nodes, in path order. One-way chains are driven in
// that order.
struct Chain {
    std::vector<std::size_t> nodes;
    bool oneWay = false, closed = false, highway = false;
};

}  // namespace

bool RoadNodePlan::Links(std::size_t from, std::size_t to) const {
    // Tests one direction only; callers that want either direction ask twice.
    return std::find(links[from].begin(), links[from].end(), to) != links[from].end();
}

RoadNodePlan RoadNodePlan::Of(const MapPartShape& shape) {
    RoadNodePlan plan;
    auto link = [&](std::size_t a, std::size_t b) {
        if (a != b && !plan.Links(a, b)) plan.links[a].push_back(b);
    };
    std::vector<Chain> chains;
    auto lay = [&](const RoadPath& path, const std::vector<bool>& ends, bool highway) {
        Chain chain{{}, path.oneWay || highway, path.closed, highway};
        // The offset counts from the node, not from the road's centreline. Highway nodes already
        // stand 5.6 m to the right, so that much comes off, and on a one-way ring the driver keeps
        // to the node line itself.
        const float laneOffset =
            highway ? MapPartCatalog::LaneOffsets(RoadClass::Highway).back() - kCarriageway
                    : (path.closed && path.oneWay ? 0.0f : MapPartCatalog::LaneOffsets(path.roadClass).front());
        const std::size_t n = path.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& point = path.points[i];
            std::size_t node = plan.nodes.size();
            // Looks through the nodes of earlier roads and of this one. A reused node keeps the
            // flags, facing and lane offset of the road that made it first.
            for (std::size_t k = 0; k < plan.nodes.size(); ++k)
                if ((plan.nodes[k].position - point).magnitude() < kSameSpot) node = k;
            if (node == plan.nodes.size()) {
                Node made;
                made.position = point;
                made.isEnd = ends[i];
                made.oneWay = chain.oneWay;
                made.onHighway = highway;
                made.laneOffset = laneOffset;
                if (chain.oneWay && n > 1) {
                    // The facing points at the next point; the last point of an open road has none
                    // and takes the direction it was reached by. A way along +X gives 90 degrees.
                    const Vector3 along = i + 1 < n ? path.points[i + 1] - point
                                                    : (path.closed ? path.points[0] - point : point - path.points[i - 1]);
                    made.yawDegrees = std::atan2(along.x, along.z) * 180.0f / float(std::numbers::pi);
                }
                plan.nodes.push_back(made);
                plan.links.emplace_back();
            }
            if (chain.nodes.empty() || chain.nodes.back() != node) chain.nodes.push_back(node);
        }
        for (std::size_t i = 0; i + 1 < chain.nodes.size(); ++i) {
            link(chain.nodes[i], chain.nodes[i + 1]);
            if (!chain.oneWay) link(chain.nodes[i + 1], chain.nodes[i]);
        }
        // With just two nodes the closing link would be the first link reversed, which would open
        // a one-way chain to both directions.
        if (chain.closed && chain.nodes.size() > 2) {
            link(chain.nodes.back(), chain.nodes.front());
            if (!chain.oneWay) link(chain.nodes.front(), chain.nodes.back());
        }
        chains.push_back(std::move(chain));
    };
    for (const RoadPath& path : shape.roads) {
        std::vector<bool> ends;
        // The flags are taken on the centreline before any offset, and are matched to the laid
        // points by index.
        for (const Vector3& point : path.points)
            ends.push_back(std::any_of(shape.ends.begin(), shape.ends.end(), [&](const RoadEnd& end) {
                return (end.position - point).magnitude() < 0.01f;
            }));
        if (path.roadClass == RoadClass::Highway && !path.oneWay) {
            // Each carriageway on the right of its way, its ends where the neighbour's carriageway ends.
            lay(path.Offset(kCarriageway, false), ends, true);
            // The second carriageway's points run the opposite way, so the flags are turned round
            // to stay with their points.
            std::reverse(ends.begin(), ends.end());
            lay(path.Offset(kCarriageway, true), ends, true);
        } else {
            lay(path, ends, false);
        }
    }

    // A branch that starts beside another road of the piece joins it: a one-way branch its way
    // only, at the nearest node; a two-way one both ways at the nearest node of each road it meets
    // (a slip road off a divided highway serves both carriageways). A node shared by two roads is
    // already their junction; an end joins the next piece instead.
    auto onChain = [&](const Chain& chain, std::size_t node) {
        return std::find(chain.nodes.begin(), chain.nodes.end(), node) != chain.nodes.end();
    };
    auto joined = [&](std::size_t a, std::size_t b) { return plan.Links(a, b) || plan.Links(b, a); };
    // Returns the node count when nothing qualifies. The tip itself lies at distance 0 and would
    // win, so `take` has to refuse it.
    auto nearest = [&](std::size_t tip, float reach, auto&& take) {
        std::size_t best = plan.nodes.size();
        float bestDistance = reach;
        for (std::size_t k = 0; k < plan.nodes.size(); ++k) {
            if (!take(k)) continue;
            const Vector3 d = plan.nodes[k].position - plan.nodes[tip].position;
            const float distance = d.magnitude();
            if (distance < bestDistance && std::fabs(d.y) < kLevel) bestDistance = distance, best = k;
        }
        return best;
    };
    // One-way chains go first, so the later pass sees their links: a pair already tied in one
    // direction is left that way instead of being opened to both.
    for (const bool oneWayPass : {true, false}) {
        for (const Chain& chain : chains) {
            if (chain.oneWay != oneWayPass || chain.closed || chain.nodes.empty()) continue;
            for (const bool front : {true, false}) {
                const std::size_t tip = front ? chain.nodes.front() : chain.nodes.back();
                const bool shared = std::count_if(chains.begin(), chains.end(),
                                                  [&](const Chain& c) { return onChain(c, tip); }) > 1;
                if (plan.nodes[tip].isEnd || shared) continue;
                if (chain.oneWay) {
                    const std::size_t to = nearest(tip, kBranchReach, [&](std::size_t k) {
                        return !onChain(chain, k) && !joined(tip, k);
                    });
                    if (to == plan.nodes.size()) continue;
                    // Traffic enters a one-way branch at its front and leaves at its back, so the
                    // road leads to the front tip and the back tip leads to the road.
                    if (front)
                        link(to, tip);
                    else
                        link(tip, to);
                    continue;
                }
                for (const Chain& other : chains) {
                    // One-way chains other than carriageways are passed over, since a link both
                    // ways would let traffic turn against them.
                    if (&other == &chain || (other.oneWay && !other.highway)) continue;
                    // A tip 9 m right of the centreline is 3.4 m from the near carriageway but
                    // 14.6 m from the far one, which lies beyond 12 m and within 16 m.
                    const float reach = other.highway ? kCrossingReach : kBranchReach;
                    const std::size_t to = nearest(tip, reach, [&](std::size_t k) { return onChain(other, k); });
                    if (to == plan.nodes.size() || joined(tip, to)) continue;
                    link(tip, to);
                    link(to, tip);
                }
            }
        }
    }
    return plan;
}

}  // namespace game
