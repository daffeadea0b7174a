/*
 * A probe object runs ahead of its vehicle in timed bursts and sorts the vehicle roots its trigger
 * box touches by heading. `Send` starts a run and schedules both its end and the next run;
 * `FixedUpdate` moves the probe from node to node while trigger contacts pass through
 * `OnTriggerEnter` to `Meet`. The result lists are static, so every probe shares them and a run
 * started by one clears what another found.
 */
#include "game/traffic/IACarrito.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"

namespace game {

namespace {

using engine::Vector3;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

bool Contains(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const auto& r) { return r.get() == t; });
}

}  // namespace

void InformeCarrito::Reset() {
    vehiculosEnMiDireccion = {};
    vehiculosEnDireccionContraria = {};
}

IACarrito* IACarrito::Attach(IAVehicle& vehicle) {
    // Created under the vehicle from the start, because `Awake` finds its vehicle by searching the
    // parents.
    engine::GameObject* go = engine::GameObject::Create("IACarrito", vehicle.transform());
    go->transform()->SetLocalPosition(Vector3(0, 1.0f, vehicle.halfLength));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(3.0f, 2.0f, 3.0f));
    box->SetIsTrigger(true);
    return go->AddComponent<IACarrito>();
}

void IACarrito::Awake() {
    if (IAVehicle* v = GetComponentInParent<IAVehicle>(true)) myVehicle = v->transform();
}

void IACarrito::Send() {
    // A call during a run returns before scheduling anything, so it can't start a second repeating
    // chain. The repeat comes at 4 s, well after `Finish` has cleared the flag at 1 s.
    if (sending) return;
    Invoke("Finish", kRunSeconds, [this] { Finish(); });
    const IAVehicle* v = myVehicle ? myVehicle->gameObject()->GetComponent<IAVehicle>() : nullptr;
    curWaypoint = v ? v->curWaypoint.get() : nullptr;
    // Out of the vehicle, under the traffic's own object so the floating origin carries it along.
    engine::Transform* home = v && v->trafficManager ? v->trafficManager->transform() : nullptr;
    transform()->SetParent(home, true);
    colisiones = {};
    InformeCarrito::Reset();
    sending = true;
    AimRoundCurve();
    Invoke("Send", kRepeatSeconds, [this] { Send(); });
}

void IACarrito::Finish() {
    if (myVehicle) transform()->SetParent(myVehicle.get(), false);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    sending = false;
}

// Picks the turning sense from the side the curve's centre lies on, ignoring height. A bearing of
// -90 gives -1, while 0 or +90 gives +1. Off a curve the old value stays, unused by the straight
// movement.
void IACarrito::AimRoundCurve() {
    const WaypointGame* w = curWaypoint.get();
    if (!w || !w->isCurve || !w->wpCurveCenter) return;
    const Vector3 to = Flat(w->wpCurveCenter->position() - transform()->position());
    const float bearing = Vector3::SignedAngle(Flat(transform()->forward()), to, Vector3::up());
    dirHelper = bearing < 0 ? -1 : 1;
}

// Among several connected nodes without a turn the last one wins; null means the lane has no way
// straight on, and a probe on a straight segment then stays put.
WaypointGame* IACarrito::StraightOn() const {
    WaypointGame* pick = nullptr;
    if (const WaypointGame* w = curWaypoint.get())
        for (const auto& next : w->connectedWaypoints)
            if (next && next->direccionDeGiro == OpcionDeGiro::None) pick = next.get();
    return pick;
}

void IACarrito::FixedUpdate() {
    WaypointGame* cur = curWaypoint.get();
    if (!cur) return;
    WaypointGame* next = StraightOn();
    // On the next node's crossing line counts as past it: a run stops on the node it aims at.
    if (next && IAVehicle::DistanceToWP(transform()->position(), *cur, *next) <= 0.0f) {
        curWaypoint = next;
        cur = next;
        next = StraightOn();
        AimRoundCurve();
    }
    // Tested only after the node step above, so `curWaypoint` also advances while the probe rides
    // at home.
    if (!sending) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (cur->isCurve && cur->wpCurveCenter) {
        transform()->RotateAround(cur->wpCurveCenter->position(), Vector3::up(), kCurveTurnRate * dt * float(dirHelper));
        return;
    }
    // Straight on to the end of the node's segment, where the next node stands.
    if (next) transform()->SetPosition(Vector3::MoveTowards(transform()->position(), next->transform()->position(), kSpeed * dt));
}

void IACarrito::OnTriggerEnter(engine::Collider& other) {
    // Climbs from the touched collider to the nearest object with an `IAVehicle`, or to the
    // topmost parent if there is none; `Meet` then filters by tag.
    engine::Transform* root = other.transform();
    while (root->parent() && !root->gameObject()->GetComponent<IAVehicle>()) root = root->parent();
    Meet(root);
}

void IACarrito::Meet(engine::Transform* root) {
    if (!sending || !root || root == myVehicle.get()) return;
    // A vehicle with several colliders can enter more than once, so each root counts once per run.
    if (!root->gameObject()->CompareTag(kVehicleTag) || Contains(colisiones, root)) return;
    colisiones.emplace_back(root);
    // The vehicle's heading is the reference, since the probe's own turns as it rounds curves. A
    // root at 60 degrees to it goes in the same-way list, one at 170 in the other.
    const Vector3 mine = myVehicle ? myVehicle->forward() : transform()->forward();
    // Square across counts as the same way; the rounding of a right angle does not tip it.
    if (Vector3::Angle(mine, root->forward()) > 90.0f + 1e-3f)
        InformeCarrito::vehiculosEnDireccionContraria.emplace_back(root);
    else
        InformeCarrito::vehiculosEnMiDireccion.emplace_back(root);
}

}  // namespace game
