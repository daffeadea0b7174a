/*
 * Connects a menu vehicle's model to the scene's manager and sound, and waits for its body to
 * settle.
 */
#include "game/dealer/MenuModel.h"

#include "game/dealer/MenuSound.h"
#include "game/ui/menu/MenuManager.h"

namespace game {

void MenuModel::FindMenuLinks(float shadowDistance, engine::Ref<MenuManager>& manager,
                              engine::Ref<MenuSound>& sound) {
    engine::GameObject* menu = engine::GameObject::Find("MenuManager");
    manager = menu ? menu->GetComponent<MenuManager>() : nullptr;
    if (MenuManager* m = manager.get()) m->SetShadowDistanceNeeded(shadowDistance);
    sound = menu ? menu->GetComponent<MenuSound>() : nullptr;
}

engine::Routine MenuModel::UntilAtRest(engine::Ref<engine::Rigidbody> body, float least, float most,
                                       float restSpeed, float& speed) {
    co_await engine::WaitForSeconds(least);
    // The first wait counts towards the limit: with least 1 and most 5, polling lasts about 4 s.
    float waited = least;
    const auto now = [&body] { return body ? body->velocity().magnitude() : 0.0f; };
    while (body && now() > restSpeed && waited < most) {
        co_await engine::WaitForFixedUpdate();
        waited += engine::Time::fixedDeltaTime();
    }
    // Written through the caller's reference, so that variable must outlive the routine. A body
    // that is gone reads 0.
    speed = now();
    if (speed > restSpeed)
        engine::Log::Warningf("[MenuTruckViewer] The vehicle still moves at {} m/s; it is held where it is.", speed);
}

}  // namespace game
