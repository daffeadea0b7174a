/*
 * Runs a toll booth from trigger events. Vehicle colliders inside are listed, an empty or filled
 * list decides whether the arm should be up, and one coroutine turns the arm towards that state
 * frame by frame. The player's truck is charged on entering if readyToCollect is set, and only the
 * coroutine sets it again, once the arm is down and the lane is empty.
 */
#include "game/traffic/PeajeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/trailer/Trailer.h"
#include "game/traffic/IATrailer.h"
#include "game/traffic/IAVehicle.h"
#include "game/truck/Vehicle.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Null while there is no QRN2Manager; the callers then reckon with a toll of 0.
const GameOptions* Options() {
    QRN2Manager* boot = QRN2Manager::Instance();
    return boot ? boot->globalSettings : nullptr;
}

engine::Rigidbody* TruckBody() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentVehicle ? level->currentVehicle->rb.get() : nullptr;
}

bool IsPlayerTrailerBody(const engine::Rigidbody* body) {
    const LevelManager* level = LevelManager::Existing();
    const Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    return trailer && (trailer->rb.get() == body || trailer->rb2.get() == body);
}

}  // namespace

void PeajeController::Awake() {
    // Only x and y of these angles are used later: the roll replaces z and starts from 0.
    if (barrera) barreraAngles = barrera->localEulerAngles();
    roll_ = 0;
    const GameOptions* o = Options();
    peajeCost = o ? o->peaje : 0;
    readyToCollect = true;
}

bool PeajeController::IsPlayerTruck(const engine::Collider& c) {
    // A collider carrying this marker counts as the truck whatever body it is attached to;
    // otherwise the body must be that of the current vehicle.
    if (Carries<TriggerCheckInteractableZone>(&c)) return true;
    const engine::Rigidbody* truck = TruckBody();
    return truck && c.attachedRigidbody() == truck;
}

bool PeajeController::IsVehicleBody(const engine::Collider& c) {
    const engine::Rigidbody* body = c.attachedRigidbody();
    // Colliders without a body and triggers, such as a vehicle's own sensors, must not lift the
    // arm.
    if (!body || c.isTrigger()) return false;
    if (IsPlayerTruck(c) || IsPlayerTrailerBody(body)) return true;
    engine::GameObject* go = body->gameObject();
    return go->GetComponentInParent<IAVehicle>(true) || go->GetComponentInParent<IATrailer>(true);
}

void PeajeController::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject()->name();
    if (name == "Waypoint" || name == "WaypointConnector") return;
    if (!IsVehicleBody(other)) return;
    // A vehicle can have several colliders. Each is listed once, and the arm stays up until the
    // last of them is out.
    if (std::none_of(objects.begin(), objects.end(), [&](const auto& c) { return c.get() == &other; }))
        objects.emplace_back(&other);
    shouldBeOpen = true;
    StartArm();
    // Collect clears readyToCollect, so the truck's further colliders do not pay again.
    if (IsPlayerTruck(other) && readyToCollect) Collect();
}

void PeajeController::OnTriggerExit(engine::Collider& other) {
    if (!IsVehicleBody(other)) return;
    // Colliders destroyed while inside leave no trace either.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const auto& c) { return !c || c.get() == &other; }),
                  objects.end());
    if (objects.empty()) {
        shouldBeOpen = false;
        StartArm();
    }
}

void PeajeController::OnDisable() {
    StopAllCoroutines();
    // The stopped coroutine can no longer clear this itself; left true, it would make StartArm
    // return at once from then on.
    moving_ = false;
}

void PeajeController::Collect() {
    readyToCollect = false;
    const LevelManager* level = LevelManager::Existing();
    // Missing vehicle data counts as not owned, so nothing is charged then either.
    const bool owned = level && level->currentVehicleData && level->currentVehicleData->isOwned;
    TollCharge charge;
    if (!owned) {
        // The company pays the toll of its lent truck; the player's discount waits for their own.
        peajeCost = 0;
        charge.companyTruck = true;
        onTollCharged.Invoke(charge);
        return;
    }
    const GameOptions* o = Options();
    peajeCost = o ? o->peaje : 0;
    PlayerManager* player = PlayerManager::Existing();
    Bonus* bonus = player && player->profile ? player->profile->bonus.get() : nullptr;
    if (bonus && bonus->discountPeaje) {
        // The bonus is a percentage: a toll of 200 with a bonus of 15 costs 200 - 200 * 15 / 100 =
        // 170. The flag is cleared below, so one discount serves one pass.
        peajeCost -= peajeCost * (o ? o->menuTollBonus : 0) / 100;
        bonus->discountPeaje = false;
        charge.discounted = true;
    }
    charge.amount = peajeCost;
    // No check of the balance: the toll may take it below zero. The next profile save keeps it.
    if (player && player->profile) player->SpendMoney(peajeCost, false);
    onTollCharged.Invoke(charge);
}

void PeajeController::StartArm() {
    // One routine at a time is enough: it reads shouldBeOpen anew each frame, so a vehicle
    // arriving while the arm comes down turns it back up midway.
    if (moving_ || !isActiveAndEnabled()) return;
    moving_ = true;
    StartCoroutine(ControlarBarrera(), "ControlarBarrera");
}

engine::Routine PeajeController::ControlarBarrera() {
    while (true) {
        const float target = shouldBeOpen ? kArmUp : 0.0f;
        const float step = kArmSpeed * engine::Time::deltaTime();
        // Within one step of the target it lands exactly on it. At 0.02 s a frame the step is 2.6
        // degrees, so from 2 the arm goes to 0, not to -0.6; the comparison with 0.0f below
        // depends on that.
        roll_ = std::fabs(target - roll_) <= step ? target : roll_ + (target > roll_ ? step : -step);
        if (barrera) barrera->SetLocalEulerAngles(engine::Vector3(barreraAngles.x, barreraAngles.y, roll_));
        // While the arm is up the routine keeps running. A truck that comes back before the arm is
        // fully down is still on the same pass and pays nothing more.
        if (!shouldBeOpen && objects.empty() && roll_ == 0.0f) {
            moving_ = false;
            readyToCollect = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
