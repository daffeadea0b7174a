// The GPS's route search on the shipped USA-WEST map: the longest route between two road nodes that
// may end a route, with the game's heap queue, and the same search with a plain list scanned for the
// smallest priority on every take (the baseline), in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchTiming.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "game/data/SaveEscenario.h"
#include "game/world/AStar.h"
#include "game/world/AStarNode.h"
#include "game/world/GameMapManager.h"
#include "game/world/MapPartTemplates.h"
#include "game/world/PathSearch.h"

using Clock = std::chrono::steady_clock;
using engine::Vector3;

namespace {

// The open queue as a plain list: the first pair of smallest priority is taken by a scan.
template <class Item>
class ListQueue {
  public:
    void Enqueue(Item item, double priority) { elements_.emplace_back(std::move(item), priority); }
    Item Dequeue() {
        std::size_t best = 0;
        for (std::size_t i = 1; i < elements_.size(); ++i)
            if (elements_[i].second < elements_[best].second) best = i;
        Item item = elements_[best].first;
        elements_.erase(elements_.begin() + std::ptrdiff_t(best));
        return item;
    }
    int Count() const { return int(elements_.size()); }

  private:
    std::vector<std::pair<Item, double>> elements_;
};

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::AssetCatalog::AddDefaultFolders();
    game::MapPartTemplates::Register();
    game::SaveEscenario world;
    {
        auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("USA-WEST_Data");
        const engine::TextAsset* text = handle.WaitForCompletion();
        if (!text || !engine::FromJsonString(text->text(), world, "USA-WEST")) {
            std::printf("USA-WEST is not built\n");
            return 1;
        }
        engine::AssetLoader::Release(handle);
    }
    auto* builder = engine::GameObject::Create("MapManager")->AddComponent<game::GameMapManager>();
    builder->StartCoroutine(builder->CreateEscenarioFromJson(engine::ToJsonString(world)));
    for (int i = 0; i < 200 && !builder->escenarioLoaded; ++i) engine::PlayerLoop::RunFrame(0.02f);
    const auto& nodes = builder->roadGraph.nodes();
    std::vector<game::AStarNode*> ends;
    for (const auto& node : nodes)
        if (node && node->canBeChoosenByCheckpoint) ends.push_back(node.get());
    if (ends.size() < 2) {
        std::printf("no road nodes\n");
        return 1;
    }
    // The longest route: from the node farthest from an arbitrary one, to the node farthest from it
    // along the roads (found by trying the farthest in a straight line first).
    auto position = [](game::AStarNode* n) { return n->transform()->position(); };
    auto farthestFrom = [&](game::AStarNode* from) {
        game::AStarNode* best = from;
        for (game::AStarNode* n : ends)
            if (Vector3::Distance(position(n), position(from)) >
                Vector3::Distance(position(best), position(from)))
                best = n;
        return best;
    };
    game::AStarNode* start = farthestFrom(ends.front());
    game::AStarNode* goal = farthestFrom(start);
    game::AStar search;
    const game::AStar::Route route = search.SearchAStar(start, goal);
    if (route.empty()) {
        std::printf("no route between the two farthest nodes\n");
        return 1;
    }
    auto successors = [](game::AStarNode* n, auto&& visit) {
        for (const auto& next : n->connections) visit(next.get());
    };
    auto nothing = [](game::AStarNode*) {};
    std::size_t baselineNodes = 0;
    const double heapMs = bench::BestMs(20, [&] { search.SearchAStar(start, goal); });
    const double listMs = bench::BestMs(20, [&] {
        baselineNodes =
            game::PathSearch<game::AStarNode, ListQueue>::Find(start, goal, successors, position, nothing)
                .route.size();
    });
    std::printf("road nodes %zu, route %zu nodes (baseline %zu), %.0f m, straight %.0f m\n", nodes.size(),
                route.size(), baselineNodes, search.pathLength,
                Vector3::Distance(position(start), position(goal)));
    std::printf("figure route_search_ms %.3f\n", heapMs);
    std::printf("figure route_search_list_queue_ms %.3f\n", listMs);
    std::printf("figure route_nodes %zu\n", route.size());
    game::MapPartTemplates::Unregister();
    engine::Runtime::Reset();
    return 0;
}
