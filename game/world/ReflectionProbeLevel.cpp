/*
 * Renders reflection probes again and again from a coroutine, with a wait that depends on the
 * reflections setting. The level's probe also hangs itself under the truck once play is ready,
 * while the menu's probe restarts its loop whenever the graphics settings change.
 */
#include "game/world/ReflectionProbeLevel.h"

#include "game/core/GraphicSettings.h"
#include "game/core/Settings.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Gives seconds to wait, not a frequency; without Settings the `low` value applies.
float RefreshRate(float normal, float low) {
    const Settings* settings = Settings::Existing();
    return settings && settings->graphics.reflections ? normal : low;
}

}  // namespace

void ReflectionProbeLevel::Start() {
    if (!rp) rp = GetComponent<engine::ReflectionProbe>();
    if (engine::ReflectionProbe* probe = rp.get()) probe->SetEnabled(true);
    StartCoroutine(Refresh(), "Refresh");
    ready_ = LevelManager::onReadyToPlay += [this] { MoveUnderTruck(); };
}

// The handler captures `this` and the event is static, so it must not outlive the probe.
void ReflectionProbeLevel::OnDestroy() {
    LevelManager::onReadyToPlay -= ready_;
}

engine::Routine ReflectionProbeLevel::Refresh() {
    while (true) {
        if (engine::ReflectionProbe* probe = rp.get()) probe->RenderProbe();
        // The setting is read anew on each pass, so a change takes effect after the wait already
        // running.
        co_await engine::WaitForSeconds(RefreshRate(refreshRateNormal, refreshRateLow));
    }
}

void ReflectionProbeLevel::MoveUnderTruck() {
    if (hasMovedToCoM) return;
    const LevelManager* level = LevelManager::Existing();
    const Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    engine::Transform* com = truck ? truck->chasis.com.get() : nullptr;
    if (!com) return;
    // Set only once a target is found: a call that comes too early leaves the move to the next
    // onReadyToPlay.
    hasMovedToCoM = true;
    transform()->SetParent(com, false);
    transform()->SetLocalPosition(engine::Vector3::zero());
}

void ReflectionProbeMenu::Start() {
    if (!rp) rp = GetComponent<engine::ReflectionProbe>();
    changed_ = GraphicSettings::OnGraphicsSettingsChanged += [this] { Restart(); };
    Restart();
}

void ReflectionProbeMenu::OnDestroy() {
    GraphicSettings::OnGraphicsSettingsChanged -= changed_;
}

void ReflectionProbeMenu::Restart() {
    // Without this stop each settings change would add another endless loop. Restarting also
    // renders at once instead of finishing the old wait.
    StopCoroutine("Refresh");
    if (engine::ReflectionProbe* probe = rp.get()) probe->SetEnabled(true);
    StartCoroutine(Refresh(), "Refresh");
}

engine::Routine ReflectionProbeMenu::Refresh() {
    while (true) {
        if (engine::ReflectionProbe* probe = rp.get()) probe->RenderProbe();
        co_await engine::WaitForSeconds(RefreshRate(refreshRateNormal, refreshRateLow));
    }
}

}  // namespace game
