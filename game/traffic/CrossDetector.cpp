/*
 * Keeps the list of marked traffic colliders inside one trigger volume and a second list of those
 * seen signalling a turn. Enter, exit, respawn and disable edit the lists, while a coroutine polls
 * turn signals, which can change without a trigger event. After a change the crossing's
 * CheckTriggers reads vehicles and iAWillTurn to set its stop lines, so the lists must be up to
 * date before that call.
 */
#include "game/traffic/CrossDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/traffic/CrossManager.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/ColliderMarkers.h"

namespace game {

namespace {

using Colliders = std::vector<engine::Ref<engine::Collider>>;

bool Holds(const Colliders& list, const engine::Collider* c) {
    return std::any_of(list.begin(), list.end(), [c](const auto& r) { return r.get() == c; });
}

void Remove(Colliders& list, const engine::Collider* c) {
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& r) { return r.get() == c; }), list.end());
}

}  // namespace

IAVehicle* CrossDetector::VehicleOf(const engine::Collider* c) {
    if (!c || !Carries<SecureAIDetection>(c)) return nullptr;
    return c->gameObject()->GetComponentInParent<IAVehicle>(true);
}

void CrossDetector::OnTriggerEnter(engine::Collider& other) {
    if (VehicleOf(&other) && !Holds(vehicles, &other)) {
        vehicles.emplace_back(&other);
        if (shouldCheckTurns) StartCoroutine(CheckForGiro(), "CheckForGiro");
    }
    if (crossManager) crossManager->CheckTriggers();
}

void CrossDetector::OnTriggerExit(engine::Collider& other) {
    if (VehicleOf(&other) && Holds(vehicles, &other)) {
        Remove(vehicles, &other);
        Remove(vehiclesWillTurn, &other);
        // The turn flag falls only with the last signalling collider; clearing checkForGiro also
        // lets the polling loop end.
        if (vehiclesWillTurn.empty()) iAWillTurn = checkForGiro = false;
    }
    if (crossManager) crossManager->CheckTriggers();
}

void CrossDetector::OnEnable() {
    // The handler captures this, so its handle is kept for OnDisable to unsubscribe.
    respawn_ = TrafficManager2::onIACarRespawn += [this](int id) { OnIACarRespawn(id); };
}

void CrossDetector::OnDisable() {
    TrafficManager2::onIACarRespawn -= respawn_;
    StopAllCoroutines();
    // Streamed out: nothing inside any more counts.
    vehicles.clear();
    vehiclesWillTurn.clear();
    iAWillTurn = checkForGiro = false;
    if (crossManager) crossManager->CheckTriggers();
}

void CrossDetector::OnIACarRespawn(int carId) {
    // Matches dead references and colliders with no vehicle above them as well: for carId 7,
    // entries of vehicles 7, 7 and 9 plus a dead one leave just 9.
    auto gone = [carId](const engine::Ref<engine::Collider>& c) {
        const IAVehicle* v = c ? c->gameObject()->GetComponentInParent<IAVehicle>(true) : nullptr;
        return !v || v->id == carId;
    };
    vehicles.erase(std::remove_if(vehicles.begin(), vehicles.end(), gone), vehicles.end());
    vehiclesWillTurn.erase(std::remove_if(vehiclesWillTurn.begin(), vehiclesWillTurn.end(), gone),
                           vehiclesWillTurn.end());
    if (vehiclesWillTurn.empty()) iAWillTurn = checkForGiro = false;
    if (crossManager) crossManager->CheckTriggers();
}

engine::Routine CrossDetector::CheckForGiro() {
    checkForGiro = true;
    iAWillTurn = false;
    while (checkForGiro) {
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            const engine::Collider* c = vehicles[i].get();
            const IAVehicle* v = c ? c->gameObject()->GetComponentInParent<IAVehicle>(true) : nullptr;
            if (!v) {
                // The break leaves only the inner loop; the cleared flag ends the outer one after
                // one more wait.
                checkForGiro = iAWillTurn = false;
                vehiclesWillTurn.clear();
                break;
            }
            if (v->luzDeGiroStatus != OpcionDeGiro::None) {
                iAWillTurn = true;
                // Each pass sees the same colliders again, so Holds prevents duplicates. An entry
                // stays even if its signal goes off.
                if (!Holds(vehiclesWillTurn, c)) vehiclesWillTurn.emplace_back(vehicles[i]);
            }
            if (crossManager) crossManager->CheckTriggers();
        }
        if (shouldDebug) engine::Log::Info("CheckForGiro()");
        co_await engine::WaitForSeconds(kTurnCheckInterval);
    }
}

}  // namespace game
