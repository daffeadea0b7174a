/*
 * Builds the links between traffic lane nodes from their positions in the world. Init prepares a
 * node's layer, box and height and empties its successors, so it has to run on the nodes before
 * any connector sweeps. ConectarWaypoint then sweeps a small box from the connector and appends
 * the nodes it meets to the owning node. When the world-created event fires, the connectors
 * destroy themselves, while the successor lists stay with the nodes.
 */
#include "game/world/WaypointGame.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/truck/TruckLayers.h"
#include "game/world/GameMapManager.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

using engine::Vector3;

namespace {

// Whether `hit` is the road or city surface of the part `node` belongs to.
bool IsOwnSurface(const engine::GameObject& hit, const engine::Transform& node) {
    // The object's name picks the kind of part to look for, and any other name is refused. The
    // node must then sit below that very part, so the road of a neighbouring part does not count.
    const std::string& name = hit.name();
    const engine::Component* part = nullptr;
    if (name == "ruta_LOD0" || name == "ruta_puente_LOD0" || name == "camino_LOD0")
        part = hit.GetComponentInParent<RutaGame>(true);
    else if (name == "ciudad_LOD0")
        part = hit.GetComponentInParent<CiudadGame>(true);
    return part && node.IsChildOf(part->transform());
}

// A vector as the engine's default text writes it: "(x, y, z)" with two decimals.
std::string VectorText(const Vector3& v) {
    // snprintf cuts text that would not fit and still ends it with a null. The vector (1, 0, -2.5)
    // gives "(1.00, 0.00, -2.50)".
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace

void WaypointGame::Init() {
    wpConnectorGame = GetComponentInChildren<WaypointConnectorGame>(true);
    gameObject()->SetName(kName);
    // The connector's first sweep looks at this layer alone, so a node without it would be missed
    // there.
    gameObject()->SetLayer(TruckLayers::Layer(kName));
    connectedWaypoints.clear();
    if (auto* centre = GetComponentInChildren<WaypointCurveCenter>(true)) curveRadius = centre->radius;
    for (engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetSize(Vector3(kColliderSize, kColliderSize, kColliderSize));
    if (!hasBakedHeight) SetHeight();
}

void WaypointGame::SetHeight() {
    const Vector3 origin = transform()->position() + Vector3::up() * kRayStartHeight;
    Vector3 down = transform()->up();
    // A vector too short to normalize becomes zero instead of being divided by almost nothing.
    down = down.magnitude() < 0.00001f ? Vector3::zero() : -down.normalized();
    // All hits are needed, not just one, since other colliders may lie between the start of the
    // ray and the node's own road. If none qualifies, position and height stay unchanged.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, down, engine::Physics::kInfinity, engine::Physics::kAllLayers)) {
        if (!hit.collider || !IsOwnSurface(*hit.collider->gameObject(), *transform())) continue;
        height = hit.point.y;
        transform()->SetPosition(Vector3(transform()->position().x, hit.point.y, hit.point.z));
        return;
    }
}

void WaypointGame::AgregarConexionWaypoint(WaypointGame* wp) {
    // Keeps repeated sweeps from listing a node twice. New nodes go to the back, so the first
    // successor, which JumpAndGetWaypointNumber follows, stays the same.
    const bool known = std::any_of(connectedWaypoints.begin(), connectedWaypoints.end(),
                                   [wp](const engine::Ref<WaypointGame>& c) { return c.get() == wp; });
    if (!known) connectedWaypoints.emplace_back(wp);
}

void WaypointGame::DesconectarWaypoints() {
    connectedWaypoints.clear();
}

// On a chain A, B, C, a call on A with 1 gives B, and with 5 gives C. A ring is no danger, as the
// loop ends after `number` steps.
WaypointGame* WaypointGame::JumpAndGetWaypointNumber(int number) {
    if (number <= 0) return nullptr;
    WaypointGame* at = this;
    for (int i = 0; i < number; ++i) {
        if (at->connectedWaypoints.empty() || !at->connectedWaypoints.front()) break;
        at = at->connectedWaypoints.front().get();
    }
    return at;
}

void WaypointConnectorGame::OnEnable() {
    // The handle is kept so that OnDisable can remove the handler, which captures this and must
    // not outlive the connector.
    worldCreated_ = GameMapManager::onWorldCreated += [this] { DestroyMe(); };
}

void WaypointConnectorGame::OnDisable() {
    GameMapManager::onWorldCreated -= worldCreated_;
}

void WaypointConnectorGame::ConectarWaypoint() {
    const engine::Transform* at = transform();
    const Vector3 half(kHalfExtent, kHalfExtent, kHalfExtent);
    // Only the lane nodes' own layer: a sweep over every layer tests each node against the road and
    // terrain meshes around it, which on a large map costs more than building it.
    const uint32_t nodes = engine::LayerMask::Bit(TruckLayers::Layer(WaypointGame::kName));
    // The box reaches 0.6 m ahead of the connector: 0.5 m of half extent plus 0.1 m of sweep. The
    // end of a segment must therefore lie close to the next node's box.
    std::vector<engine::RaycastHit> hits = engine::Physics::BoxCastAll(
        at->position(), half, at->forward(), at->rotation(), kSweepDistance, nodes);
    // A dead end (rare) looks again at every layer: meeting something else is no warning.
    if (hits.empty())
        hits = engine::Physics::BoxCastAll(at->position(), half, at->forward(), at->rotation(), kSweepDistance,
                                           engine::Physics::kAllLayers);
    if (hits.empty()) {
        engine::Log::Warning("No se encontraron waypoints en " + VectorText(at->position()));
        return;
    }
    WaypointGame* owner = GetComponentInParent<WaypointGame>(true);
    if (!owner) return;
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
        // The tag check matters most after the second sweep, whose hits can be roads, terrain or
        // anything else with a collider.
        if (!object || !object->CompareTag(WaypointGame::kTag)) continue;
        if (WaypointGame* next = object->GetComponent<WaypointGame>()) owner->AgregarConexionWaypoint(next);
    }
}

void WaypointConnectorGame::Desconectar() {
    // Clears the whole successor list of the owning node, including links this connector did not
    // add.
    if (WaypointGame* owner = GetComponentInParent<WaypointGame>(true)) owner->DesconectarWaypoints();
}

void WaypointConnectorGame::DestroyMe() {
    engine::Object::Destroy(gameObject());
}

}  // namespace game
