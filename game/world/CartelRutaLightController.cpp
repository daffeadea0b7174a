/*
 * Switches a sign's lamp on some time after dusk starts and off some time after dawn ends.
 * Activate picks the colour, subscribes to the DayCycle events and sets the present state; each
 * event then goes through Schedule to a delayed coroutine, and OnDisable undoes it all.
 */
#include "game/world/CartelRutaLightController.h"

#include "engine/math/Random.h"
#include "game/world/DayCycle.h"

namespace game {

void CartelRutaLightController::Start() {
    Activate();
}

void CartelRutaLightController::OnEnable() {
    // The first time, the builder sets the lamp after adding the component: Start takes over.
    if (hasStarted()) Activate();
}

void CartelRutaLightController::Activate() {
    engine::Light* lamp = targetLight.get();
    // Start and OnEnable both lead here; a second subscription would overwrite the handles and
    // leave the first impossible to remove.
    if (!lamp || subscribed_) return;
    const engine::Color choices[] = {looks.coldLightColor, looks.naturalLightColor, looks.warmLightColor};
    lamp->SetColor(choices[engine::Random::Range(0, 3)]);
    onDusk_ = DayCycle::OnAnochecerStarted += [this] { Schedule(true); };
    onDawnEnd_ = DayCycle::OnAmanecerEnded += [this] { Schedule(false); };
    subscribed_ = true;
    const DayCycle* day = DayCycle::Existing();
    // Set without delay, so a sign enabled at night need not wait for the next dusk.
    lamp->SetEnabled(day && day->realLightsIntensity > 0.0f);
}

void CartelRutaLightController::OnDisable() {
    if (subscribed_) {
        DayCycle::OnAnochecerStarted -= onDusk_;
        DayCycle::OnAmanecerEnded -= onDawnEnd_;
        subscribed_ = false;
    }
    StopAllCoroutines();
    // A stopped coroutine never reaches its own reset.
    pending_ = false;
}

void CartelRutaLightController::Schedule(bool on) {
    if (!gameObject()->activeInHierarchy() || !targetLight) return;
    const float delay =
        engine::Random::Range(looks.minLightToggleDelaySeconds, looks.maxLightToggleDelaySeconds);
    StartCoroutine(SwitchLater(on, delay), "SwitchLater");
}

engine::Routine CartelRutaLightController::SwitchLater(bool on, float delay) {
    pending_ = true;
    co_await engine::WaitForSeconds(delay);
    pending_ = false;
    if (engine::Light* lamp = targetLight.get()) lamp->SetEnabled(on);
}

}  // namespace game
