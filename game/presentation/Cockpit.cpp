/*
 * Wakes the cab's instruments on ignition, then feeds them from the truck at each physics step.
 * Ignition events start the display and cut the stereo, while the step itself notices that the key
 * is off and shuts the display down. Within a step the blink phase is advanced first, then the
 * dashboard lamps are processed, and their results drive the alarm sounds and the choice of
 * display page. The lamps, the display and the boot sequence share the state in
 * `dashboard.digitalData`, above all `currentScreen` and `isBootFinish`.
 */
#include "game/presentation/Cockpit.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/control/CameraManager.h"
#include "game/control/Mirrors.h"
#include "game/core/GraphicSettings.h"
#include "game/core/Settings.h"
#include "game/presentation/CabDashboard.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/OnboardDisplay.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/VehicleSound.h"
#include "game/truck/Vehicle.h"

namespace game {

// Without a truck nothing is subscribed, the graphics settings event included. The handles are
// kept because the handlers capture `this` and have to be removed in OnDestroy.
void Cockpit::Awake() {
    vehicle_ = GetComponent<Vehicle>();
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    contactOn_ = vehicle->ContactTurnedOn += [this] { OnContactOn(); };
    contactOff_ = vehicle->ContactTurnedOff += [this] { TurnStereoOn(false); };
    // Real-time mirrors switched on or off in the settings take effect at once.
    graphicsChanged_ = GraphicSettings::OnGraphicsSettingsChanged += [this] { SetMirrors(); };
}

void Cockpit::OnDestroy() {
    GraphicSettings::OnGraphicsSettingsChanged -= graphicsChanged_;
    if (Vehicle* vehicle = vehicle_.get()) {
        vehicle->ContactTurnedOn -= contactOn_;
        vehicle->ContactTurnedOff -= contactOff_;
    }
}

void Cockpit::Start() {
    if (Vehicle* vehicle = vehicle_.get())
        if (engine::Transform* cab = vehicle->transform()->FindDeep("Cockpit")) {
            // Comes before the search for "Binnacle", since this call builds that transform.
            instruments.Build(*cab, vehicle);
            if (engine::Transform* bin = cab->FindDeep("Binnacle")) {
                OnboardDisplay::Build(*bin, dashboard.digitalData);
                // Runs after the display is built, so that the display's pieces under the binnacle
                // are covered too.
                CabDashboard::DrawDetailOnlyNear(*bin);
            }
            // Looks screens up by name in `digitalData`, so it has to follow the display's build.
            LinkLampsToScreens();
        }
    if (Vehicle* vehicle = vehicle_.get()) mirrors_ = vehicle->GetComponentInChildren<Mirrors>(true);
    SetMirrors();
}

void Cockpit::SetMirrors() {
    Mirrors* mirrors = mirrors_.get();
    // A settings change can arrive before Start has found the mirrors, or on a cab that has none.
    if (!mirrors) return;
    const Settings* settings = Settings::Existing();
    mirrors->SetMirrors(!settings || settings->graphics.useRealtimeMirrors,
                        settings ? settings->graphics.mirrorsMaxViewDistance : 0);
    const CameraManager* cameras = CameraManager::Existing();
    // Without a camera manager, or with an index outside its list, the view counts as inside and
    // the mirrors keep `initFPS`.
    const bool outside = cameras && cameras->currentCamIndex >= 0 &&
                         cameras->currentCamIndex < static_cast<int>(cameras->cameras.size()) &&
                         !cameras->cameras[static_cast<size_t>(cameras->currentCamIndex)].isCockpitCam;
    mirrors->fps = outside ? mirrors->externalCamFps : mirrors->initFPS;
    // Comes last so that drawing restarts with the rate just chosen.
    mirrors->StartMirrorsRender();
}

void Cockpit::StartMirrorsRender() {
    if (Mirrors* mirrors = mirrors_.get()) mirrors->StartMirrorsRender();
}

// A failed lookup isn't cached, so a part added to the truck later is found on a following call.
template <typename T>
T* Cockpit::Part(engine::Ref<T>& cached) {
    if (T* part = cached.get()) return part;
    Vehicle* vehicle = vehicle_.get();
    T* part = vehicle ? vehicle->GetComponent<T>() : nullptr;
    if (part) cached = part;
    return part;
}

void Cockpit::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // Advanced before the lamps are processed, which take `blinkOn` for this step.
    ProcessBlinker(dt);
    if (Mirrors* mirrors = mirrors_.get()) mirrors->ProcessMirrorsState();
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle) return;
    DigitalData& dd = dashboard.digitalData;
    // Copied before Process, which decides there whether a newly lit lamp may request its screen.
    instruments.isBootFinish = dd.isBootFinish;
    instruments.Process(*vehicle, Part(lights_), blinkOn, dt);
    ProcessStereoPower(*vehicle);
    ProcessAlarmSounds(*vehicle);
    if (instruments.requestedOCScreen >= 0) OCSetScreenNumber(instruments.requestedOCScreen);
    // Polled rather than tied to the key event; clearing `isOn` in TurnOffOC keeps it from
    // repeating on later steps.
    if (!vehicle->engine.isContactOn && dd.isOn) TurnOffOC();
    // The display and its fields are fed only while the driver looks from the cab.
    const CameraManager* cameras = CameraManager::Existing();
    const bool inCab = cameras && cameras->currentCamIndex >= 0 &&
                       cameras->currentCamIndex < static_cast<int>(cameras->cameras.size()) &&
                       cameras->cameras[static_cast<size_t>(cameras->currentCamIndex)].isCockpitCam;
    if (inCab) OnboardDisplay::Feed(dd, *vehicle, vehicle->GetComponent<OnboardComputer>(), dt);
}

// Low air buzzes until the compressor has filled the circuits; an overheating engine beeps. Each
// brings forward the display's page that shows it.
void Cockpit::LinkLampsToScreens() {
    const auto screenNamed = [this](const char* name) {
        const auto& screens = dashboard.digitalData.oCScreen;
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const auto link = [&](int lamp, AlarmType alarm, const char* screen) {
        DashboardLamp& l = instruments.lamps[static_cast<size_t>(lamp)];
        l.alarmType = alarm;
        const int index = screenNamed(screen);
        l.hasRelatedOCScreen = index >= 0;
        // A name that isn't found gives -1, stored as index 0 with `hasRelatedOCScreen` false, so
        // the index means something only while that flag is set.
        l.relatedOCScreen = std::max(index, 0);
    };
    link(CabDashboard::kAirLow, AlarmType::Continuous, "AirAndLoad");
    link(CabDashboard::kCoolantHot, AlarmType::Intermittent, "Engine");
}

void Cockpit::ProcessStereoPower(const Vehicle& vehicle) {
    // The stereo plays with the key unless switched off by hand, and never below 14 V.
    if (vehicle.engine.isContactOn && !dashboard.isStereoApagadoManual && !dashboard.isStereoOn)
        SetStereoPower(true);
    // Checked after the switch-on above, so at 13 V with the key on a stereo switched on by this
    // step is off again before it ends.
    if (vehicle.engine.systemTension < kStereoMinTension && dashboard.isStereoOn) SetStereoPower(false);
}

void Cockpit::ProcessAlarmSounds(Vehicle& vehicle) {
    // The cached sound belongs to this cab's own truck; for another truck it is looked up afresh.
    VehicleSound* sound = vehicle_.get() == &vehicle ? Part(sound_) : vehicle.GetComponent<VehicleSound>();
    if (!sound) return;
    // Play is requested on each step the warning holds, not just on the first, while stop is sent
    // only if the source is still playing.
    const auto drive = [&](bool on, AlarmType type, const engine::AudioSource* source) {
        if (on)
            sound->PlayAlarmSound(type);
        else if (source && source->isPlaying())
            sound->StopAlarmSound(type);
    };
    drive(instruments.isContinuousAlarmOn, AlarmType::Continuous, sound->continuousAlarm.get());
    drive(instruments.isIntermittentAlarmOn, AlarmType::Intermittent, sound->intermittentAlarm.get());
}

void Cockpit::ProcessBlinker(float dt) {
    // A rhythm starts in its on phase; each phase lasts 1 / speed seconds.
    blinkSumFloat_ += blinkSpeed * dt;
    // Truncation gives the phase number, and even phases are lit. At 2 phases per second, sums
    // from 0 up to 1 are lit and from 1 up to 2 dark: half a second each.
    blinkOn = static_cast<long>(blinkSumFloat_) % 2 == 0;
    blink2SumFloat_ += blink2Speed * dt;
    blink2On = static_cast<long>(blink2SumFloat_) % 2 == 0;
}

void Cockpit::TurnOnOC() {
    DigitalData& dd = dashboard.digitalData;
    if (dd.oCScreen.empty()) return;
    dd.currentScreen = 0;
    dd.ShowScreen(dd.oCScreen.front());
    // Clears the lamps' marks, so a warning can bring its screen forward again after this
    // ignition.
    ResetOCEvents();
    dd.isOn = true;
}

void Cockpit::ResetOCEvents() {
    for (DashboardLamp& lamp : instruments.lamps) lamp.isOCScreenPendent = false;
}

void Cockpit::TurnOffOC() {
    DigitalData& dd = dashboard.digitalData;
    dd.HideAll();
    dd.currentScreen = 0;
    dd.isOn = false;
    // Makes the next ignition wait for the logo again.
    dd.isBootFinish = false;
}

void Cockpit::OCNextScreen() {
    DigitalData& dd = dashboard.digitalData;
    const Vehicle* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->engine.isContactOn) return;
    // Holds the logo until BootDisplay has set the flag.
    if (dd.firstSreenIsLogo && !dd.isBootFinish) return;
    const int count = static_cast<int>(dd.oCScreen.size());
    if (count == 0) return;
    // Hidden screens are stepped over; the screen reached by wrapping shows even when hidden.
    for (int guard = 0; guard < count; ++guard) {
        if (dd.currentScreen >= count - 1) {
            // Wrapping skips the logo at index 0. With four screens and a logo, 3 leads to 1;
            // without a logo, 3 leads to 0. A lone logo screen stays at 0.
            dd.currentScreen = dd.firstSreenIsLogo && count > 1 ? 1 : 0;
            break;
        }
        ++dd.currentScreen;
        if (!dd.oCScreen[static_cast<size_t>(dd.currentScreen)].isHidden) break;
    }
    dd.HideAll();
    dd.ShowScreen(dd.oCScreen[static_cast<size_t>(dd.currentScreen)]);
}

// Jumps straight to a screen, even a hidden one, and leaves the boot state unchecked, unlike
// OCNextScreen. An index outside the list or a key that is off leaves the display as it was.
void Cockpit::OCSetScreenNumber(int n) {
    DigitalData& dd = dashboard.digitalData;
    const Vehicle* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->engine.isContactOn) return;
    if (n < 0 || n >= static_cast<int>(dd.oCScreen.size())) return;
    dd.HideAll();
    dd.currentScreen = n;
    dd.ShowScreen(dd.oCScreen[static_cast<size_t>(n)]);
}

void Cockpit::TurnStereoOn(bool on) {
    Vehicle* vehicle = vehicle_.get();
    if (!vehicle || vehicle->engine.systemTension <= kStereoMinTension) return;
    if (on) dashboard.isStereoApagadoManual = false;
    SetStereoPower(on);
}

void Cockpit::SetStereoPower(bool on) {
    dashboard.isStereoOn = on;
    // The battery's load is updated here, so changes to `isStereoOn` should go through this
    // method.
    if (Vehicle* vehicle = vehicle_.get())
        vehicle->CabLoads().stereoOn = dashboard.isStereoOn && !dashboard.isStereoApagadoManual;
}

void Cockpit::OnContactOn() {
    // Sets `currentScreen` to 0 first, which is where BootDisplay later steps on from.
    TurnOnOC();
    if (dashboard.digitalData.firstSreenIsLogo) {
        StartCoroutine(BootDisplay());
    } else {
        dashboard.digitalData.isBootFinish = true;
    }
}

engine::Routine Cockpit::BootDisplay() {
    co_await engine::WaitForSeconds(kLogoSeconds);
    // Set before the call below, which would otherwise return early and leave the logo showing.
    // From screen 0 it then moves to the first later screen that isn't hidden.
    dashboard.digitalData.isBootFinish = true;
    OCNextScreen();
}

}  // namespace game
