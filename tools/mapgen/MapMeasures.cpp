/*
 * Turns the placed pieces of a world into a directed graph of road nodes and answers distance
 * questions on it. The constructor builds the graph in one pass and sums the centreline length
 * along the way; the queries only read it. Pieces become connected solely by having nodes that
 * fall into the same grid cell, so a gap between two pieces breaks the drive there. A query snaps
 * both points to their nearest nodes and runs a shortest-path search between them.
 */
#include "MapMeasures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>

#include "engine/math/Quaternion.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/RoadNodePlan.h"

namespace mapgen {

using engine::Vector3;

MapMeasures::MapMeasures(const game::SaveEscenario& world) {
    // Nodes where pieces meet share a position to the half metre.
    std::map<std::pair<long, long>, std::size_t> at;
    // Returns the index of the node in the point's cell, adding one if the cell is new. Height is
    // not part of the key, and the first point to claim a cell gives the node its position: x of
    // 9.9 and 10.1 both round to 20.
    auto node = [&](const Vector3& p) {
        const auto key = std::pair{std::lround(p.x * 2), std::lround(p.z * 2)};
        const auto found = at.find(key);
        if (found != at.end()) return found->second;
        nodes_.push_back(p);
        edges_.emplace_back();
        return at[key] = nodes_.size() - 1;
    };
    // Adds a one-way edge, so a two-way road needs a link in each direction. Nodes merged into one
    // cell would give an edge to itself, which is skipped.
    auto link = [&](std::size_t a, std::size_t b) {
        if (a == b) return;
        const bool linked =
            std::any_of(edges_[a].begin(), edges_[a].end(), [&](const Edge& e) { return e.to == b; });
        if (!linked) edges_[a].push_back({b, (nodes_[a] - nodes_[b]).magnitude()});
    };
    // The drive follows the navigator's nodes, one-way where the lanes are; the km of road are the
    // centrelines'.
    auto lay = [&](const std::string& key, const Vector3& pos, const Vector3& euler, bool counts) {
        const game::MapPartShape* shape = game::MapPartCatalog::Find(key);
        if (!shape) return;
        const engine::Quaternion turn = engine::Quaternion::Euler(euler);
        if (counts)
            for (const game::RoadPath& path : shape->roads) {
                const std::size_t n = path.points.size();
                // A closed path has one segment more, from its last point back to the first: four
                // points give four lengths, but three when open.
                for (std::size_t i = 0; i + 1 < n + (path.closed ? 1 : 0); ++i)
                    roadKm_ += (turn * (path.points[(i + 1) % n] - path.points[i])).magnitude() / 1000.0f;
            }
        const game::RoadNodePlan plan = game::RoadNodePlan::Of(*shape);
        std::vector<std::size_t> own;
        for (const game::RoadNodePlan::Node& planned : plan.nodes) own.push_back(node(pos + turn * planned.position));
        for (std::size_t i = 0; i < own.size(); ++i)
            for (std::size_t next : plan.links[i]) link(own[i], own[next]);
    };
    for (const game::SaveRuta& ruta : world.rutas) lay(ruta.gamePrefab, ruta.pos, ruta.eulerRot, true);
    for (const game::SaveEdificio& building : world.edificios)
        lay(building.gamePrefab, building.pos, building.eulerRot, false);
    for (const game::SaveLogistica& yard : world.logisticas) lay(yard.gamePrefab, yard.pos, yard.eulerRot, false);
}

std::size_t MapMeasures::NearestNode(const Vector3& point) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        if ((nodes_[i] - point).sqrMagnitude() < (nodes_[best] - point).sqrMagnitude()) best = i;
    return best;
}

float MapMeasures::DrivingKm(const Vector3& from, const Vector3& to) const {
    // NearestNode answers 0 even with no nodes, so the empty graph has to be caught before it is
    // asked.
    if (nodes_.empty()) return -1;
    const std::size_t start = NearestNode(from), goal = NearestNode(to);
    std::vector<float> metres(nodes_.size(), std::numeric_limits<float>::infinity());
    using Item = std::pair<float, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    metres[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [here, i] = open.top();
        open.pop();
        // Lengths are never negative, so the first time the goal comes off the queue its distance
        // is the shortest.
        if (i == goal) return here / 1000.0f;
        // A node is queued again whenever a shorter way is found; the older, longer entries are
        // dropped here.
        if (here > metres[i]) continue;
        for (const Edge& edge : edges_[i])
            if (here + edge.metres < metres[edge.to]) {
                metres[edge.to] = here + edge.metres;
                open.push({metres[edge.to], edge.to});
            }
    }
    return -1;
}

std::vector<float> MapMeasures::JobKm(const std::vector<game::MapJob>& jobs) const {
    std::vector<float> km;
    for (const game::MapJob& job : jobs) km.push_back(DrivingKm(job.fromGPSPos, job.toGPSPos));
    return km;
}

float MapMeasures::Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 3, 10 gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace mapgen
