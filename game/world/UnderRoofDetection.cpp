/*
 * Watches from a box carried by the truck which roof volumes it overlaps and tells the weather
 * manager of each change. A physics step compares the colliders found now with those held in
 * roofs_, sending -1 for one that left and +1 for one that came. The sums stay balanced only while
 * each held entry stands for one +1 already sent.
 */
#include "game/world/UnderRoofDetection.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/physics/Physics.h"
#include "game/world/ColliderMarkers.h"
#include "game/world/WeatherManager.h"

namespace game {

UnderRoofDetection* UnderRoofDetection::AddTo(engine::GameObject& truck) {
    engine::GameObject* sensor = engine::GameObject::Create("UnderRoofDetection", truck.transform());
    sensor->transform()->SetLocalPosition(engine::Vector3(0, 3.2f, 2.0f));
    return sensor->AddComponent<UnderRoofDetection>();
}

void UnderRoofDetection::Awake() {
    weatherManager = WeatherManager::Existing();
}

WeatherManager* UnderRoofDetection::Weather() {
    // Asked again while empty, so a manager created after Awake is still found.
    if (!weatherManager) weatherManager = WeatherManager::Existing();
    return weatherManager.get();
}

bool UnderRoofDetection::NearARoof() const {
    // Around the box however it turns, with the physics' contact margin.
    const float reach = halfExtents.magnitude() + 0.1f;
    // The half diagonal covers the box at any angle: half extents of (1, 1, 1) give 1.73 + 0.1 =
    // 1.83, so a cube 3.66 wide.
    const engine::Bounds around(transform()->position(), engine::Vector3(2 * reach, 2 * reach, 2 * reach));
    for (TriggerCheckUnderRoof* roof : TriggerCheckUnderRoof::Enabled())
        for (const engine::Collider* volume : roof->Colliders())
            if (volume->isTrigger() && volume->bounds().Intersects(around)) return true;
    return false;
}

void UnderRoofDetection::FixedUpdate() {
    WeatherManager* weather = Weather();
    if (!weather) return;
    // Roofs are few and far between: with none near and none to leave, the physics need not look.
    if (roofs_.empty() && !NearARoof()) return;
    // Each step, from storage kept between steps.
    std::array<engine::Collider*, 64> found;
    const int count = engine::Physics::OverlapBoxNonAlloc(transform()->position(), halfExtents, found,
                                                          transform()->rotation(), engine::Physics::kAllLayers,
                                                          engine::QueryTriggerInteraction::Collide);
    // More than fit: the full list, so that no roof is missed.
    std::vector<engine::Collider*> overflow;
    // A count of 64 may mean exactly 64 or a cut list, so a full array is queried again.
    if (count >= int(found.size()))
        overflow = engine::Physics::OverlapBox(transform()->position(), halfExtents, transform()->rotation(),
                                               engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Collide);
    const std::span<engine::Collider*> overlaps =
        overflow.empty() ? std::span<engine::Collider*>(found.data(), size_t(std::max(count, 0))) : std::span(overflow);
    now_.clear();
    // Counts colliders, not objects: a roof with two trigger volumes sends +1 twice and later -1
    // twice.
    for (engine::Collider* c : overlaps)
        if (c->isTrigger() && c->GetComponent<TriggerCheckUnderRoof>()) now_.push_back(c);
    const std::vector<engine::Collider*>& now = now_;
    // Roofs left (or gone with their map part) and roofs entered.
    for (auto it = roofs_.begin(); it != roofs_.end();) {
        engine::Collider* roof = it->get();
        // A collider that is gone reads as null here and still sends its -1, or the weather's
        // count would stay too high.
        if (!roof || std::find(now.begin(), now.end(), roof) == now.end()) {
            weather->EnterOrExitUnderRoofTriggerZone(-1);
            it = roofs_.erase(it);
        } else {
            ++it;
        }
    }
    for (engine::Collider* roof : now)
        if (std::none_of(roofs_.begin(), roofs_.end(), [roof](const auto& r) { return r.get() == roof; })) {
            roofs_.emplace_back(roof);
            weather->EnterOrExitUnderRoofTriggerZone(+1);
        }
}

// Gives back one -1 per held roof; with the list cleared, roofs still overlapped count afresh once
// enabled again.
void UnderRoofDetection::OnDisable() {
    if (WeatherManager* weather = Weather())
        for (std::size_t i = 0; i < roofs_.size(); ++i) weather->EnterOrExitUnderRoofTriggerZone(-1);
    roofs_.clear();
}

}  // namespace game
