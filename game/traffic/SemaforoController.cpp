/*
 * Builds and runs the traffic lights of a crossing whose entries fall into two lanes, A and B,
 * that take turns. Build puts a barrier and a lamp head at each entry; after that a timed
 * coroutine switches lamps and barriers, and WatchRig checks at intervals whether the player's rig
 * is in the crossing or about to enter it. The cycle writes a barrier's `down` and the watch its
 * `heldForRig`, so neither undoes the other. The crossing's square is measured from the barriers,
 * so it can be found only after Build.
 */
#include "game/traffic/SemaforoController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// `at` is the middle of the box and `size` its full extent: the post, at 1.6 m and 3.2 m tall,
// reaches from the ground to 3.2 m.
GameObject* Box(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MaterialPalette::Shared().UnitBox());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace

// The traffic manager's time goes before the light's own, and it is asked again on every cycle, so
// a change there takes effect at the next wait.
float SemaforoController::TimeToChange() const {
    const TrafficManager2* m = TrafficManager2::Existing();
    return m ? m->timeToChange : timeToChange;
}

float SemaforoController::YellowDuration() const {
    const TrafficManager2* m = TrafficManager2::Existing();
    return m ? m->yellowLightDuration : yellowLightDuration;
}

// True if the road piece the node belongs to has a closed path in its catalog shape. Build gives
// such nodes no light; a node outside any road or without a catalog shape is treated as not on a
// ring.
bool SemaforoController::OnRing(const WaypointGame& node) {
    const RutaGame* road = node.GetComponentInParent<RutaGame>(true);
    if (!road) return false;
    const MapPartShape* shape = MapPartCatalog::Find(MapPartCatalog::KeyOf(road->gameObject()->name()));
    return shape && std::any_of(shape->roads.begin(), shape->roads.end(), [](const RoadPath& p) { return p.closed; });
}

void SemaforoController::Build(const std::vector<WaypointGame*>& entries) {
    auto& palette = engine::MaterialPalette::Shared();
    const auto pole = palette.Lit("SemaforoPole", Color(0.15f, 0.16f, 0.17f), 0.4f);
    const auto red = palette.Glowing("SemaforoRed", Color(1.0f, 0.1f, 0.05f), 4.0f);
    const auto yellow = palette.Glowing("SemaforoYellow", Color(1.0f, 0.7f, 0.05f), 4.0f);
    const auto green = palette.Glowing("SemaforoGreen", Color(0.1f, 1.0f, 0.35f), 4.0f);
    // The first entry's heading is lane A; entries across it are lane B.
    Vector3 axisA;
    for (WaypointGame* w : entries) {
        if (!w || w->connectedWaypoints.empty() || !w->connectedWaypoints.front() || OnRing(*w)) continue;
        Vector3 along = w->connectedWaypoints.front()->transform()->position() - w->transform()->position();
        along.y = 0;
        if (along.sqrMagnitude() < 1e-4f) continue;
        along = along.normalized();
        // Set by the first entry that passed the checks above; a skipped one cannot define lane A.
        if (axisA.sqrMagnitude() == 0) axisA = along;
        // The absolute value puts opposite headings in the same lane: 180 degrees apart gives 1,
        // so A; 90 degrees gives 0, so B. The limit of 0.7 lies at about 45 degrees.
        Lane& lane = std::fabs(Vector3::Dot(along, axisA)) > 0.7f ? laneA : laneB;
        GameObject* line = GameObject::Create("SemaforoBarrier", transform());
        line->transform()->SetPosition(w->transform()->position());
        line->transform()->SetRotation(engine::Quaternion::LookRotation(along));
        auto* barrier = line->AddComponent<TrafficBarrier>();
        lane.barriers.emplace_back(barrier);
        // The head on a post at the lane's right edge, facing the traffic.
        GameObject* head = GameObject::Create("Semaforo", line->transform());
        // The line's forward is the driving direction, so this is 2.6 m to the right and half a
        // metre before the line.
        head->transform()->SetLocalPosition(Vector3(2.6f, 0, -0.5f));
        Box(head->transform(), "Poste", Vector3(0, 1.6f, 0), Vector3(0.14f, 3.2f, 0.14f), pole);
        Box(head->transform(), "Caja", Vector3(0, 3.55f, 0), Vector3(0.36f, 1.05f, 0.3f), pole);
        // The lamps sit 0.33 m apart on the side the traffic comes from. The case ends at z =
        // -0.15 and a lamp at -0.18, so it stands out by 3 cm and is not hidden inside.
        lane.red.emplace_back(Box(head->transform(), "Rojo", Vector3(0, 3.88f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), red));
        lane.yellow.emplace_back(Box(head->transform(), "Amarillo", Vector3(0, 3.55f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), yellow));
        lane.green.emplace_back(Box(head->transform(), "Verde", Vector3(0, 3.22f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), green));
    }
}

void SemaforoController::Show(Lane& lane, bool red, bool yellow, bool green) {
    for (auto& go : lane.red) if (go) go->SetActive(red);
    for (auto& go : lane.yellow) if (go) go->SetActive(yellow);
    for (auto& go : lane.green) if (go) go->SetActive(green);
}

void SemaforoController::SetBarriers(Lane& lane, bool down) {
    for (auto& b : lane.barriers) if (b) b->down = down;
}

// Lamps, `state` and barriers have to agree, since ChangeState picks the lane to stop from `state`
// alone.
void SemaforoController::SetInitState() {
    Show(laneA, false, false, true);
    Show(laneB, true, false, false);
    state = SemaforoState::LaneAGreen;
    SetBarriers(laneA, false);
    SetBarriers(laneB, true);
}

void SemaforoController::Start() {
    started_ = true;
    SetInitState();
    StartCoroutine(ProcessSemaforo(), "ProcessSemaforo");
    InvokeRepeating("RigWatch", kRigCheckInterval, kRigCheckInterval, [this] { WatchRig(); });
}

void SemaforoController::OnEnable() {
    // Until Start has run there is nothing to resume; without this check an enabling before Start
    // would set the cycle going twice.
    if (!started_) return;
    // A change cut off halfway may have left both lanes yellow, so the cycle starts over from lane
    // A green.
    StopAllCoroutines();
    SetInitState();
    StartCoroutine(ProcessSemaforo(), "ProcessSemaforo");
    InvokeRepeating("RigWatch", kRigCheckInterval, kRigCheckInterval, [this] { WatchRig(); });
}

void SemaforoController::OnDisable() {
    StopAllCoroutines();
    CancelInvoke("RigWatch");
    // With the watch cancelled nobody would lift a hold, so every barrier is let go here.
    rigInSquare = rigEntering = false;
    for (Lane* lane : {&laneA, &laneB})
        for (auto& b : lane->barriers)
            if (b) b->heldForRig = false;
}

void SemaforoController::FindSquare() {
    // The bounding square of the stop lines, in the frame of lane A's heading.
    hasSquare_ = false;
    // The first barrier gives the origin and the axis; lane A is walked first, so the axis is its
    // heading. A second barrier is needed before there is a square, as one alone has no extent.
    bool first = true;
    for (Lane* lane : {&laneA, &laneB})
        for (auto& b : lane->barriers) {
            if (!b) continue;
            const Vector3 at = b->transform()->position();
            if (first) {
                origin_ = at;
                axis_ = b->transform()->forward();
                axis_.y = 0;
                if (axis_.sqrMagnitude() < 1e-4f) return;
                axis_ = axis_.normalized();
                alongMin_ = alongMax_ = acrossMin_ = acrossMax_ = 0;
                first = false;
                continue;
            }
            const Vector3 rel = at - origin_;
            // Splits the offset into a part along the axis and a part to its right. With the axis
            // at (0, 0, 1), an offset of (5, 0, 12) gives along 12 and across 5. WatchRig uses the
            // same formula and the two must stay alike.
            const float along = rel.x * axis_.x + rel.z * axis_.z, across = rel.x * axis_.z - rel.z * axis_.x;
            alongMin_ = std::min(alongMin_, along);
            alongMax_ = std::max(alongMax_, along);
            acrossMin_ = std::min(acrossMin_, across);
            acrossMax_ = std::max(acrossMax_, across);
            hasSquare_ = true;
        }
}

void SemaforoController::WatchRig() {
    // Tried again at each check until it succeeds; after that the measured square is kept.
    if (!hasSquare_) FindSquare();
    const TrafficManager2* traffic = TrafficManager2::Existing();
    bool inSquare = false, entering = false, holdA = false, holdB = false;
    if (hasSquare_ && traffic) {
        // The test lies inside the stop lines by kSquareInset, so that a rig waiting at a line is
        // not taken to be in the crossing.
        auto inside = [this](const Vector3& p) {
            const Vector3 rel = p - origin_;
            const float along = rel.x * axis_.x + rel.z * axis_.z, across = rel.x * axis_.z - rel.z * axis_.x;
            return along > alongMin_ + kSquareInset && along < alongMax_ - kSquareInset &&
                   across > acrossMin_ + kSquareInset && across < acrossMax_ - kSquareInset;
        };
        // Turns the middle of the ranges back into a world position; (axis_.z, 0, -axis_.x) is the
        // direction in which `across` grows.
        const Vector3 middle = origin_ + axis_ * ((alongMin_ + alongMax_) / 2) +
                               Vector3(axis_.z, 0, -axis_.x) * ((acrossMin_ + acrossMax_) / 2);
        constexpr float kCrawl = 2.0f / 3.6f;  // m/s
        for (const TrafficManager2::PlayerPiece& piece : traffic->playerPieces()) {
            if (!piece.transform) continue;
            Vector3 off = piece.transform->position() - middle;
            off.y = 0;
            if (off.sqrMagnitude() > kRigWatchRange * kRigWatchRange) continue;
            const Vector3 velocity = piece.body ? piece.body->velocity() : Vector3::zero();
            // Below 2 km/h a piece is not projected ahead: it can still be in the square, but it
            // does not count as entering.
            const bool moving = velocity.sqrMagnitude() > kCrawl * kCrawl;
            bool pieceEnters = false;
            piece.ForEachPoint([&](const Vector3& point) {
                if (inside(point)) inSquare = true;
                if (!moving) return;
                // Follows the present velocity in a straight line, half a second at a time: at 10
                // m/s the points tested lie 5 m apart. The 0.01 keeps rounding from losing the
                // last step.
                for (float s = 0.5f; s <= kRigLookAhead + 0.01f; s += 0.5f)
                    if (inside(point + velocity * s)) pieceEnters = true;
            });
            if (!pieceEnters) continue;
            entering = true;
            // Running along lane A's heading it comes across lane B's way, else across lane A's.
            const float along = std::fabs(velocity.x * axis_.x + velocity.z * axis_.z);
            const float across = std::fabs(velocity.x * axis_.z - velocity.z * axis_.x);
            (along >= across ? holdB : holdA) = true;
        }
    }
    rigInSquare = inSquare;
    rigEntering = entering;
    // A rig in the square stops both lanes, one only entering stops the lane it will cross. The
    // value is written at every check, false included, and that is how a hold ends.
    for (auto& b : laneA.barriers)
        if (b) b->heldForRig = inSquare || holdA;
    for (auto& b : laneB.barriers)
        if (b) b->heldForRig = inSquare || holdB;
}

engine::Routine SemaforoController::ProcessSemaforo() {
    while (true) {
        co_await engine::WaitForSeconds(TimeToChange());
        // Started as a coroutine of its own, so the yellow phase runs within the next wait: with
        // 20 s to change and 3 s of yellow, a lane is green for 17 s. The yellow time must stay
        // the shorter one, because `state` flips only at the end of the change.
        StartCoroutine(ChangeState(), "ChangeState");
    }
}

engine::Routine SemaforoController::ChangeState() {
    // Read before the wait, so that both halves of the change work on the same pair of lanes.
    const bool fromA = state == SemaforoState::LaneAGreen;
    Lane& going = fromA ? laneA : laneB;
    Lane& coming = fromA ? laneB : laneA;
    Show(going, false, true, false);
    Show(coming, false, true, false);
    // The lane losing its green is stopped at the start of the yellow, while the other's barrier
    // is lifted only after it. In between both are down, which gives vehicles in the crossing time
    // to clear it.
    SetBarriers(going, true);
    co_await engine::WaitForSeconds(YellowDuration());
    Show(going, true, false, false);
    Show(coming, false, false, true);
    SetBarriers(coming, false);
    state = fromA ? SemaforoState::LaneBGreen : SemaforoState::LaneAGreen;
}

}  // namespace game
