/*
 * Adapts the generic PathSearch to road nodes and reports the outcome through static events as
 * well as the return value.
 */
#include "game/world/AStar.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/AStarNode.h"
#include "game/world/PathSearch.h"

namespace game {

AStar::Route AStar::SearchAStar(AStarNode* start, AStarNode* end) {
    pathLength = 0;
    auto successors = [](AStarNode* node, auto&& visit) {
        for (const auto& next : node->connections) visit(next.get());
    };
    auto position = [](AStarNode* node) { return node->transform()->position(); };
    auto analysing = [this](AStarNode* node) {
        // Checked for each node the search analyses, so a search without listeners skips the call.
        if (!onNodeAnalizing.empty()) onNodeAnalizing.Invoke(this, node);
    };
    PathSearch<AStarNode>::Result result =
        PathSearch<AStarNode>::Find(start, end, successors, position, analysing);
    if (!result.reached) {
        // Reported as such rather than as an empty route, which the GPS would show as arrival.
        engine::Log::Info("************************** No hay camino posible **************************");
        onPathNotFound.Invoke(this);
        return {};
    }
    // The length is set before the event, so listeners can already read it from the search. They
    // get the route by reference and must copy what they keep, as it is moved out to the caller
    // next.
    pathLength = result.length;
    onPathFound.Invoke(this, result.route);
    return std::move(result.route);
}

engine::Routine AStar::SearchAStarCoroutine(AStarNode* start, AStarNode* end) {
    engine::Log::Info("[AStar] Searching new Path...");
    SearchAStar(start, end);
    co_await engine::NextFrame();
}

}  // namespace game
