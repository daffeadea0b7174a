/*
 * Finds the ground along a ray when the world-created event fires and lets companions on the same
 * object react. UpdateGroundData fills the hits and then raises OnGroundUpdated, on which
 * AutoPlace moves the object and AutoHide shows or hides its model. Each subscribes in OnEnable
 * with the checker fetched in Awake, and drops its handle in OnDisable.
 */
#include "game/world/GroundChecker.h"

#include "engine/physics/Collider.h"
#include "game/world/GameMapManager.h"

namespace game {

void GroundChecker::OnEnable() {
    worldCreated_ = GameMapManager::onWorldCreated += [this] { UpdateGroundData(); };
}

void GroundChecker::OnDisable() {
    GameMapManager::onWorldCreated -= worldCreated_;
}

void GroundChecker::UpdateGroundData() {
    hits.clear();
    const engine::Vector3 at = transform()->position();
    // The start height is absolute, not relative to the object: with 500 and an upright object the
    // ray runs from y = 500 down to y = 0.
    origin = engine::Vector3(at.x, float(checkStartingHeight), at.z);
    allHits = engine::Physics::RaycastAll(origin, -transform()->up(), float(checkStartingHeight));
    for (const engine::RaycastHit& hit : allHits) {
        const engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!object || object->name() == "collider") continue;
        const engine::Transform* parent = object->transform()->parent();
        if (parent && parent->gameObject()->name() == "placas") continue;
        hits.push_back(hit);
    }
    // Raised even when no hit was kept, so listeners must cope with an empty list.
    OnGroundUpdated.Invoke();
}

void AutoPlace::Awake() {
    groundChecker = gameObject()->GetComponent<GroundChecker>();
}

void AutoPlace::OnEnable() {
    if (groundChecker) updated_ = groundChecker->OnGroundUpdated += [this] { DoAutoPlace(); };
}

void AutoPlace::OnDisable() {
    if (groundChecker) groundChecker->OnGroundUpdated -= updated_;
}

void AutoPlace::DoAutoPlace() {
    if (!groundChecker) return;
    // Each hit overwrites the height, so the last one kept wins; with none the object stays put,
    // yet the components are still removed below.
    for (const engine::RaycastHit& hit : groundChecker->hits) {
        const engine::Vector3 at = transform()->position();
        pos = engine::Vector3(at.x, hit.point.y, at.z);
        transform()->SetPosition(pos);
    }
    // Placing happens once.
    if (auto* hide = gameObject()->GetComponent<AutoHide>()) engine::Object::Destroy(hide);
    engine::Object::Destroy(groundChecker.get());
    engine::Object::Destroy(this);
}

void AutoHide::Awake() {
    groundChecker = gameObject()->GetComponent<GroundChecker>();
}

void AutoHide::OnEnable() {
    if (groundChecker) updated_ = groundChecker->OnGroundUpdated += [this] { DoAutoHide(); };
}

void AutoHide::OnDisable() {
    if (groundChecker) groundChecker->OnGroundUpdated -= updated_;
}

void AutoHide::DoAutoHide() {
    // Starts from true on each update, so an earlier hide is undone when no hit's name contains a
    // filter word any more.
    showModels = true;
    if (groundChecker)
        for (const std::string& piece : filter)
            for (const engine::RaycastHit& hit : groundChecker->hits)
                if (hit.collider && hit.collider->gameObject()->name().find(piece) != std::string::npos)
                    showModels = false;
    ShowModels(showModels);
}

void AutoHide::ShowModels(bool shouldShow) {
    // Only the child is switched; the object itself stays active, so this component keeps its
    // subscription.
    if (engine::Transform* lod0 = transform()->Find("LOD0")) lod0->gameObject()->SetActive(shouldShow);
}

}  // namespace game
