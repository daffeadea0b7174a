/*
 * Looks for a place for a box near a point. Both searches store the rotation first, since IsFree
 * reads it from the member, then clear the candidates, test boxes, add the free ones and let
 * Nearest choose. The candidate list and current position are members that the next search
 * overwrites, so two searches must not overlap.
 */
#include "game/world/SmartSpawner.h"

#include <cstdio>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

std::string Text(const engine::Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

void LogNoPlace() {
    engine::Log::Info("No hubo lugar para ubicar el objeto. Probar otro metodo.");
}

}  // namespace

// Triggers are queried but do not block. In Truck or Trailer mode colliders on that same layer are
// passed over too, so one truck does not block the search for another; Other ignores no layer.
bool SmartSpawner::IsFree(const engine::Vector3& probe, const engine::Vector3& halfExtents,
                          SpawnMode mode) const {
    const int truckLayer = engine::Layers::NameToLayer("Truck");
    const int trailerLayer = engine::Layers::NameToLayer("Trailer");
    for (engine::Collider* c : engine::Physics::OverlapBox(probe, halfExtents, rotation, m_LayerMask,
                                                           engine::QueryTriggerInteraction::Collide)) {
        if (c->isTrigger()) continue;
        const int layer = c->gameObject()->layer();
        if (mode == SpawnMode::Truck && layer == truckLayer) continue;
        if (mode == SpawnMode::Trailer && layer == trailerLayer) continue;
        return false;
    }
    return true;
}

std::optional<engine::Vector3> SmartSpawner::Nearest(const engine::Vector3& to) const {
    std::optional<engine::Vector3> best;
    float bestDistance = 0;
    for (const engine::Vector3& p : posicionesCandidatas) {
        const float d = (p - to).magnitude();
        // Strictly less, so of equally near candidates the first found wins; an empty list gives
        // none.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<engine::Vector3> SmartSpawner::FindEmptySpace(const engine::Vector3& initialSpawnPoint,
                                                            const engine::Vector3& spawnAreaCenter,
                                                            const engine::Vector3& spawnAreaSize,
                                                            const engine::Quaternion& initialRotation,
                                                            SpawnMode mode) {
    rotation = initialRotation;
    const engine::Vector3 half = spawnAreaSize * 0.5f;
    posicionesCandidatas.clear();
    const engine::Vector3 origin = initialSpawnPoint + spawnAreaCenter;
    // The starting box first; free there, the search is over.
    auto probe = [&](const engine::Vector3& at) {
        currentPosition = at;
        if (!IsFree(at, half, mode)) return false;
        // The box is tested at its centre, but the caller wants the spawn point, so the offset
        // comes off again: start (10, 0, 5) with centre (0, 2, 0) tests (10, 2, 5) and stores (10,
        // 0, 5).
        posicionesCandidatas.push_back(at - spawnAreaCenter);
        return (at - initialSpawnPoint).sqrMagnitude() < 1e-10f;
    };
    bool done = probe(origin);
    // dz runs from -30 to 29 and dx from -30 to 28, which less the last cell makes up to 60 * 59 -
    // 1 = 3539 boxes, each with its own physics query. Height stays that of the start.
    for (int dz = -kGridReach; dz < kGridReach && !done; ++dz)
        for (int dx = -kGridReach; dx < kGridReach - 1 && !done; ++dx) {
            if (dz == kGridReach - 1 && dx == kGridReach - 2) break;  // the last cell is left out
            done = probe(origin + engine::Vector3(float(dx), 0.0f, float(dz)));
        }
    const std::optional<engine::Vector3> best = Nearest(initialSpawnPoint);
    if (!best) {
        LogNoPlace();
        return std::nullopt;
    }
    engine::Log::Info("Selected : " + Text(*best));
    return best;
}

std::optional<engine::Vector3> SmartSpawner::FindEmptySpaceRandom(const engine::Vector3& initialSpawnPoint,
                                                                  const engine::Vector3& spawnAreaCenter,
                                                                  const engine::Vector3& spawnAreaSize,
                                                                  const engine::Vector3& eulerAngles,
                                                                  SpawnMode mode) {
    rotation = engine::Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    const engine::Vector3 half = spawnAreaSize * 0.5f;
    posicionesCandidatas.clear();
    const engine::Vector3 origin = initialSpawnPoint + spawnAreaCenter;
    if (IsFree(origin, half, mode)) {
        posicionesCandidatas.push_back(initialSpawnPoint);
    } else {
        // Runs all 499 probes without stopping at the first free one, so that Nearest can choose
        // among them. Chance may miss a free spot, so an empty result does not prove that the
        // ground is full.
        for (int i = 0; i < kRandomProbes; ++i) {
            const engine::Vector3 at =
                origin + engine::Vector3(float(engine::Random::Range(-kGridReach, kGridReach)), 0.0f,
                                         float(engine::Random::Range(-kGridReach, kGridReach)));
            currentPosition = at;
            if (IsFree(at, half, mode)) posicionesCandidatas.push_back(at - spawnAreaCenter);
        }
    }
    const std::optional<engine::Vector3> best = Nearest(initialSpawnPoint);
    if (!best) LogNoPlace();
    return best;
}

}  // namespace game
