/*
 * Looks for straight lanes of a station forecourt that end close beside another lane's way into
 * the same merge node, and gives each a yield line with trigger boxes. Build groups the nodes by
 * the site above them. BuildOne then indexes the straight links by the node they lead to, measures
 * the ways into a merge against each other, and creates the barrier, the detectors and the
 * MergeYield that holds them. Detectors are created under the site first and move under the
 * yield's own root once there is one.
 */
#include "game/traffic/MergeYieldBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/MergeYield.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

using engine::Vector3;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

Vector3 At(const WaypointGame* w) { return w->transform()->position(); }

// A trigger box along the way from `a` to `b`.
CrossDetector* Watch(engine::Transform* parent, const Vector3& a, const Vector3& b) {
    // The flat length is divided by below, so the two points must lie apart on the ground; the
    // calls in BuildOne check their distances before they come here.
    const Vector3 along = Flat(b - a);
    const float length = along.magnitude();
    engine::GameObject* go = engine::GameObject::Create("MergeDetector", parent);
    go->transform()->SetPosition((a + b) * 0.5f);
    go->transform()->SetRotation(engine::Quaternion::LookRotation(along / length));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Raised by half its height, the box stands on the midpoint of the way: 0 to 4 m above it, not
    // 2 m below and 2 m above.
    box->SetCenter(Vector3(0, MergeYieldBuilder::kHeight / 2, 0));
    box->SetSize(Vector3(MergeYieldBuilder::kWidth, MergeYieldBuilder::kHeight, length));
    return go->AddComponent<CrossDetector>();
}

}  // namespace

std::vector<MergeYield*> MergeYieldBuilder::Build(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    std::map<engine::Transform*, std::vector<WaypointGame*>> sites;
    // The map sorts by pointer, so this list keeps the sites in the order their first nodes came
    // in.
    std::vector<engine::Transform*> order;
    for (const auto& ref : nodes) {
        WaypointGame* node = ref.get();
        if (!node) continue;
        const EdificioGame* site = node->GetComponentInParent<EdificioGame>(true);
        // rfind from position 0 can match only at the very start: a name must begin with kStation,
        // merely containing it is not enough.
        if (!site || site->gameObject()->name().rfind(TrafficManager2::kStation, 0) != 0) continue;
        auto [it, fresh] = sites.try_emplace(site->transform());
        if (fresh) order.push_back(site->transform());
        it->second.push_back(node);
    }
    std::vector<MergeYield*> built;
    for (engine::Transform* site : order)
        for (MergeYield* m : BuildOne(site, sites[site])) built.push_back(m);
    return built;
}

std::vector<MergeYield*> MergeYieldBuilder::BuildOne(engine::Transform* site, const std::vector<WaypointGame*>& nodes) {
    std::vector<MergeYield*> built;
    if (!site) return built;
    // The straight ways into each node, by the node they lead into.
    std::map<const WaypointGame*, std::vector<WaypointGame*>> into;
    // Curves are left out as sources, so a node reached only by a curve has no entry here. The
    // nodes led to need not be among `nodes`.
    for (WaypointGame* w : nodes)
        if (!w->isCurve)
            for (const auto& next : w->connectedWaypoints)
                if (next) into[next.get()].push_back(w);
    // The first straight way into a node, or null where there is none; with several ways in, the
    // others are not looked at.
    auto before = [&](const WaypointGame* w) -> WaypointGame* {
        auto it = into.find(w);
        return it == into.end() || it->second.empty() ? nullptr : it->second.front();
    };
    for (const auto& [merge, ways] : into) {
        if (ways.size() < 2) continue;
        // Each way into the merge is tried in turn as the one that yields, against all the others.
        for (WaypointGame* yielding : ways) {
            WaypointGame* from = before(yielding);
            // Without a straight node before it there is no heading to set the yield line across.
            if (!from) continue;
            std::vector<CrossDetector*> watched;
            float nearest = kNear;
            for (WaypointGame* other : ways) {
                if (other == yielding) continue;
                // How close the yielding lane's end lies beside the other's way into the merge.
                const Vector3 a = At(other), b = At(merge), p = At(yielding);
                const Vector3 ab = Flat(b - a);
                const float length = ab.magnitude();
                if (length < 1.0f) continue;
                const Vector3 dir = ab / length;
                // Distance along the other's way to the point beside the yielding end. On a 10 m
                // way, an end 4 m along and 1.8 m aside gives t = 4 and side = 1.8: it yields, and
                // the watched box runs from 0 to min(4 + 4, 10) = 8 m.
                const float t = Vector3::Dot(Flat(p - a), dir);
                // An end beside the first or last twentieth of the way, or beyond either end, does
                // not count as lying next to it.
                if (t <= 0.05f * length || t >= 0.95f * length) continue;
                const float side = (Flat(p - a) - dir * t).magnitude();
                if (side >= kNear) continue;
                nearest = std::min(nearest, side);
                watched.push_back(Watch(site, a, a + dir * std::min(t + kBeyond, length)));
                // And the run-up to the other lane's node, clear of one standing at a pump or bay before it.
                if (WaypointGame* runFrom = before(other)) {
                    const Vector3 up = Flat(At(other) - At(runFrom));
                    const float upLength = up.magnitude();
                    // With 9 m between the nodes and a pump at the first, reach is min(7, 9 - 3.5)
                    // = 5.5 m; without the pump it is the full 7 m. Under half a metre no box is
                    // made.
                    const float start = runFrom->chargeFuel || runFrom->isParking ? kStopClear : 0.0f;
                    const float reach = std::min(kRunUp, upLength - start);
                    if (reach > 0.5f) watched.push_back(Watch(site, At(other) - up / upLength * reach, At(other)));
                }
            }
            if (watched.empty()) continue;
            const Vector3 in = Flat(At(yielding) - At(from));
            const float inLength = in.magnitude();
            if (inLength < 0.5f) continue;
            const Vector3 dir = in / inLength;
            engine::GameObject* root = engine::GameObject::Create("MergeYield", site);
            engine::GameObject* go = engine::GameObject::Create("MergeBarrier", root->transform());
            // Set back by what the closest lane lacks to kClear: 1.8 m aside gives 1.2 m back. The
            // second limit keeps the line at least half a metre past the node before, however
            // short the lane is.
            const Vector3 at = At(yielding) - dir * std::min(kClear - nearest, inLength - 0.5f);
            go->transform()->SetPosition(at);
            go->transform()->SetRotation(engine::Quaternion::LookRotation(dir));
            auto* line = go->AddComponent<TrafficBarrier>();
            line->onlyFor = yielding;
            for (CrossDetector* d : watched) d->transform()->SetParent(root->transform(), true);
            auto* manager = root->AddComponent<MergeYield>();
            for (CrossDetector* d : watched) manager->watched.emplace_back(d);
            // Its own way in, from the node before up to its end.
            CrossDetector* own = Watch(site, At(from), At(yielding));
            own->transform()->SetParent(root->transform(), true);
            manager->approach = own;
            manager->line = line;
            manager->end = yielding;
            built.push_back(manager);
        }
    }
    return built;
}

}  // namespace game
