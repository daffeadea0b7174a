/*
 * Lets a cross fall when something enters its trigger at a haunting hour. Two coroutines then run
 * side by side, one for the sounds and blows and one for the flashlight. Both set hasActivity and
 * nothing here clears it, so later entries do nothing.
 */
#include "game/world/CruzEmbrujada.h"

#include "engine/math/Random.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/world/DayCycle.h"
#include "game/world/Ghost.h"
#include "game/world/WeatherManager.h"

namespace game {

void CruzEmbrujada::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

void CruzEmbrujada::OnTriggerEnter(engine::Collider&) {
    if (hasActivity) return;
    const DayCycle* day = DayCycle::Existing();
    const WeatherManager* weather = WeatherManager::Existing();
    if (!day || !weather || !Ghost::IsHauntingTime(day->currentTime, weather->rainAmount)) return;
    StartCoroutine(Cracking(), "Cracking");
    StartCoroutine(Flashlight(), "Flashlight");
}

void CruzEmbrujada::PlayScary() {
    engine::AudioSource* source = audioSource.get();
    if (!source || scarySounds.empty()) return;
    source->PlayOneShot(scarySounds[std::size_t(engine::Random::Range(0, int(scarySounds.size())))], 0.3f);
}

// The upper bounds are exclusive, so the last blow lands 25 to 66 seconds after the trigger:
// 5+0+10+10 at the least, 9+9+29+19 at the most.
engine::Routine CruzEmbrujada::Cracking() {
    hasActivity = true;
    co_await engine::WaitForSeconds(float(engine::Random::Range(5, 10)));
    PlayScary();
    co_await engine::WaitForSeconds(float(engine::Random::Range(0, 10)));
    Crack(50);
    co_await engine::WaitForSeconds(float(engine::Random::Range(10, 30)));
    PlayScary();
    Crack(150);
    co_await engine::WaitForSeconds(float(engine::Random::Range(10, 20)));
    Crack(300);
}

engine::Routine CruzEmbrujada::Flashlight() {
    hasActivity = true;
    co_await engine::WaitForSeconds(2.0f);
    auto toggle = [] {
        if (FirstPersonController* walker = CameraManager::Instance()->firstPersonController.get())
            walker->Linterna();
    };
    // This toggle and the 19 in the loop make an even number, so the light ends as it began unless
    // something else switches it.
    toggle();
    for (float wait : kFlickerWaits) {
        co_await engine::WaitForSeconds(wait);
        toggle();
    }
}

// The power sets both the upward push and the loudness: 50, 150 and 300 give volume scales of
// 0.625, 1.875 and 3.75.
void CruzEmbrujada::Crack(float power) {
    engine::Rigidbody* body = cruzEmbrujada.get();
    if (!body) return;
    auto r = [] { return float(engine::Random::Range(-50, 50)); };
    // Held still until now: a resting body under the moving map would drift.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(engine::Vector3(r(), power, r()));
    body->AddTorque(engine::Vector3(r(), power, r()));
    if (engine::AudioSource* source = audioSource.get(); source && crackStone)
        source->PlayOneShot(crackStone, power / 80.0f);
}

}  // namespace game
