/*
 * Shrinks a drop in steps from the moment it is enabled, then restores its size and switches it
 * off, ready to be enabled again.
 */
#include "game/presentation/Drop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Drop::Awake() {
    initScale = transform()->localScale();
}

void Drop::OnEnable() {
    // A drop switched on is on the glass, seen from the cab and from outside.
    shrinking_ = StartCoroutine(Shrink());
}

engine::Routine Drop::Shrink() {
    while (transform()->localScale().x > kGoneScale) {
        co_await engine::WaitForSeconds(0.2f);
        scaleReduction = 2.0f * engine::Time::fixedDeltaTime();
        const engine::Vector3 s = transform()->localScale();
        transform()->SetLocalScale(s - engine::Vector3(scaleReduction, scaleReduction, scaleReduction));
    }
    // Cleared first so that Reset does not try to stop the coroutine it is being called from.
    shrinking_ = {};
    Reset();
}

void Drop::Reset() {
    if (shrinking_) StopCoroutine(shrinking_);
    shrinking_ = {};
    scaleReduction = 0.0f;
    transform()->SetLocalScale(initScale);
    gameObject()->SetActive(false);
}

}  // namespace game
