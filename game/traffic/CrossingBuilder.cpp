#include "game/traffic/CrossingBuilder.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/traffic/CrossDetector.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

using engine::Vector3;

// The stop lines lie two road half-widths from the middle.
constexpr float kStopRadiusMin = 5.5f, kStopRadiusMax = 9.0f;  // m

TrafficBarrier* StopLine(engine::Transform* parent, const Vector3& at, const Vector3& forward) {
    engine::GameObject* go = engine::GameObject::Create("CruceBarrier", parent);
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
    return go->AddComponent<TrafficBarrier>();
}

}  // namespace

bool CrossingBuilder::IsCrossing(const std::string& partName) {
    const std::string_view base = MapPartCatalog::KeyOf(partName);
    return base == "ruta_t" || base == "ruta_cruce";
}

std::vector<CrossManager*> CrossingBuilder::Build(const std::vector<engine::Ref<WaypointGame>>& nodes) {
    std::map<engine::Transform*, std::vector<WaypointGame*>> parts;
    std::vector<engine::Transform*> order;
    for (const auto& ref : nodes) {
        WaypointGame* node = ref.get();
        if (!node) continue;
        RutaGame* road = node->GetComponentInParent<RutaGame>(true);
        if (!road || !IsCrossing(road->gameObject()->name())) continue;
        auto [it, fresh] = parts.try_emplace(road->transform());
        if (fresh) order.push_back(road->transform());
        it->second.push_back(node);
    }
    std::vector<CrossManager*> built;
    for (engine::Transform* part : order)
        if (CrossManager* m = BuildOne(part, parts[part])) built.push_back(m);
    return built;
}

CrossManager* CrossingBuilder::BuildOne(engine::Transform* part, const std::vector<WaypointGame*>& nodes) {
    if (!part) return nullptr;
    engine::GameObject* root = engine::GameObject::Create("cruce", part);
    root->transform()->SetLocalPosition(Vector3::zero());
    root->transform()->SetLocalRotation(engine::Quaternion::identity());
    // Stop lines of the approaches, one per place: the through road's south one also holds traffic
    // back for a vehicle coming from the north that turns across it.
    std::vector<TrafficBarrier*> side, turn, yield, rig;
    std::vector<WaypointGame*> sideTurns;
    std::vector<Vector3> taken;
    for (WaypointGame* w : nodes) {
        const Vector3 p = part->InverseTransformPoint(w->transform()->position());
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        if (r < kStopRadiusMin || r > kStopRadiusMax || w->connectedWaypoints.empty()) continue;
        const bool through = std::fabs(p.z) > std::fabs(p.x);
        // Inbound lanes keep to the right: on the through road west of the middle line going south.
        const bool inbound = through ? p.x * (p.z > 0 ? 1.0f : -1.0f) < 0 : p.z * (p.x > 0 ? 1.0f : -1.0f) > 0;
        if (!inbound) continue;
        // The turn from the north across the oncoming lane into the side road yields at its start
        // to a vehicle already past the turn line; the way straight on does not.
        if (through && p.z > 0 && w->wpConnector && part->InverseTransformPoint(w->wpConnector->position()).x > 1.0f) {
            TrafficBarrier* line = StopLine(root->transform(), w->transform()->position(), part->TransformDirection(Vector3(0, 0, -1)));
            line->onlyFor = w;
            yield.push_back(line);
        }
        if (through && w->wpConnector && std::fabs(part->InverseTransformPoint(w->wpConnector->position()).z) < 4.0f)
            sideTurns.push_back(w);
        bool seen = false;
        for (const Vector3& t : taken)
            if ((t - p).sqrMagnitude() < 1.0f) seen = true;
        if (seen) continue;
        taken.push_back(p);
        const Vector3 out = through ? Vector3(0, 0, p.z > 0 ? 1.0f : -1.0f) : Vector3(p.x > 0 ? 1.0f : -1.0f, 0, 0);
        const Vector3 in = part->TransformDirection(-out);
        if (!through) {
            // A bus or a rig turning into the side road swings its front over the side road's
            // inbound lane as it comes out of the turn: the side road waits further back, clear of it.
            TrafficBarrier* line = StopLine(root->transform(), w->transform()->position() - in * kSideLineSetback, in);
            // Set back this far, a car that stops just over it is still clear of the through road.
            line->holdOver = kSideLineHoldOver;
            side.push_back(line);
        } else {
            if (p.z < 0) turn.push_back(StopLine(root->transform(), w->transform()->position(), in));
            // The through road waits for the player's rig well back from its stop node: pulling out of
            // the side road, a rig's trailer cuts across the near lane of the through road's mouth.
            rig.push_back(StopLine(root->transform(), w->transform()->position() - in * kRigLineSetback, in));
        }
    }
    if (side.empty()) {
        engine::Object::DestroyImmediate(root);
        return nullptr;
    }
    const float half = MapPartCatalog::HalfRoadWidth(RoadClass::TwoLane);
    std::vector<CrossDetector*> detectors;
    for (float sign : {1.0f, -1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("CrossDetector", root->transform());
        go->transform()->SetLocalPosition(Vector3(-sign * half / 2, 0, sign * kDetectorLength / 2));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(Vector3(0, kDetectorHeight / 2, 0));
        box->SetSize(Vector3(half, kDetectorHeight, kDetectorLength));
        auto* detector = go->AddComponent<CrossDetector>();
        detector->shouldCheckTurns = sign > 0 && !turn.empty();
        detectors.push_back(detector);
    }
    auto* manager = root->AddComponent<CrossManager>();
    manager->SetUp(detectors, side, turn);
    manager->SetRigLines(rig);
    for (WaypointGame* w : sideTurns) manager->sideTurns.emplace_back(w);
    if (!yield.empty() && !turn.empty()) {
        // The box: the oncoming lane from just past its turn line across the side road's mouth.
        const float from = -2 * half + kYieldBoxPastLine, to = half;  // the turn line stands two half-widths out
        engine::GameObject* go = engine::GameObject::Create("CrossYieldBox", root->transform());
        go->transform()->SetLocalPosition(Vector3(half / 2, 0, (from + to) / 2));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(Vector3(0, kDetectorHeight / 2, 0));
        box->SetSize(Vector3(half, kDetectorHeight, to - from));
        manager->SetYield(go->AddComponent<CrossDetector>(), yield);
    }
    return manager;
}

}  // namespace game
