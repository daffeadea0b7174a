#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/world/PriorityQueue.h"

namespace game {

// A* over any node graph whose nodes have a world position: the road nodes of the GPS and the lane
// nodes traffic drives on share it. Edge costs and the estimate are straight-line distances in 3D.
// There is no closed set: a node is queued again whenever a strictly cheaper way to it is found, and
// among equal costs the predecessor found first stays.
template <class Node, template <class> class Queue = PriorityQueue>
class PathSearch {
  public:
    struct Result {
        std::vector<Node*> route;  // start ... end, both included; empty when none
        float length = 0;          // m along the route
        bool reached = false;      // the end was reached (also when start is end)
    };

    // `successors(node, visit)` calls visit(next) for each node that can be driven to next, in order;
    // `position(node)` is the node's world position; `analysing(node)` hears each node taken from
    // the queue.
    template <class Successors, class Position, class Analysing>
    static Result Find(Node* start, Node* end, Successors&& successors, Position&& position,
                       Analysing&& analysing) {
        Result result;
        if (!start || !end) return result;
        Queue<Node*> open;
        std::unordered_map<Node*, Node*> cameFrom;
        std::unordered_map<Node*, double> cost;
        open.Enqueue(start, 0.0);
        cameFrom[start] = start;
        cost[start] = 0.0;
        const engine::Vector3 goal = position(end);
        while (open.Count() > 0) {
            Node* current = open.Dequeue();
            analysing(current);
            if (current == end) break;
            const engine::Vector3 from = position(current);
            const double base = cost[current];
            successors(current, [&](Node* next) {
                if (!next) return;
                const engine::Vector3 at = position(next);
                const double newCost = base + double(engine::Vector3::Distance(from, at));
                auto known = cost.find(next);
                if (known == cost.end() || newCost < known->second) {
                    cost[next] = newCost;
                    open.Enqueue(next, newCost + double(engine::Vector3::Distance(at, goal)));
                    cameFrom[next] = current;
                }
            });
        }
        result.reached = cameFrom.contains(end);
        if (!result.reached || start == end) return result;
        for (Node* node = end; node != start; node = cameFrom[node]) {
            result.route.push_back(node);
            result.length += engine::Vector3::Distance(position(node), position(cameFrom[node]));
        }
        result.route.push_back(start);
        std::reverse(result.route.begin(), result.route.end());
        return result;
    }
};

}  // namespace game
