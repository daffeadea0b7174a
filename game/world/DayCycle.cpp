/*
 * Runs the game's clock and derives the sun, ambient light, sky, fog and lamp intensities from it.
 * Awake fills in missing profiles and curves, and Init picks the profile for the weather and the
 * starting hour; until then FixedUpdate does nothing. Each later step moves the clock, applies the
 * light, and compares the lamp intensity with the previous one to raise the dusk and dawn events.
 * SetCurrentTime jumps to an hour and brings these values along at once.
 */
#include "game/world/DayCycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/LevelInfo.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/world/DayProfiles.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

const char* StateName(DayCycle::DayCycleState s) {
    switch (s) {
        case DayCycle::DayCycleState::Amanecer:
            return "Amanecer";
        case DayCycle::DayCycleState::Dia:
            return "Dia";
        case DayCycle::DayCycleState::Anochecer:
            return "Anochecer";
        case DayCycle::DayCycleState::Noche:
            return "Noche";
    }
    // Reached only by a value outside the enum, as the switch has no default.
    return "Dia";
}

}  // namespace

// Only what is still empty is filled, so profiles and curves set beforehand stay. Init chooses
// among these profiles and therefore has to come later.
void DayCycle::Awake() {
    // The scene's content: the day profiles and the three intensity curves.
    if (!sunnyDay) sunnyDay = DayProfiles::Sunny();
    if (!cloudyDay) cloudyDay = DayProfiles::Cloudy();
    if (!rainnyDay) rainnyDay = DayProfiles::Rainy();
    if (!stormyDay) stormyDay = DayProfiles::Stormy();
    if (realLightsIntensityOverDay.length() == 0)
        realLightsIntensityOverDay = DayProfiles::RealLightsIntensity();
    if (realFrontTruckLightsIntensityOverDay.length() == 0)
        realFrontTruckLightsIntensityOverDay = DayProfiles::RealFrontTruckLightsIntensity();
    if (shadowsIntensityOverDay.length() == 0) shadowsIntensityOverDay = DayProfiles::ShadowsIntensity();
}

// Brings hours of whatever size into one day: 25.5 becomes 1.5 and -1 becomes 23. Infinity and NaN
// become midnight, since they would otherwise spread into each curve lookup.
float DayCycle::WrapHour(float hours) {
    if (!std::isfinite(hours)) return 0.0f;
    const float wrapped = hours - std::floor(hours / 24.0f) * 24.0f;
    // A tiny negative hour such as -1e-9 rounds to exactly 24 in float, so the upper end belongs
    // to the range.
    return std::clamp(wrapped, 0.0f, 24.0f);
}

// Between 0 and 1 the intensity alone cannot tell dawn from dusk, so the half of the day decides:
// 0.4 at 06:00 (position 0.25) is Amanecer, 0.4 at 19:12 (position 0.8) is Anochecer.
DayCycle::DayCycleState DayCycle::StateFor(float intensity, float percentage) {
    if (intensity <= 0.0f) return DayCycleState::Dia;
    if (intensity >= 1.0f) return DayCycleState::Noche;
    return percentage < 0.5f ? DayCycleState::Amanecer : DayCycleState::Anochecer;
}

void DayCycle::Init() {
    settings = Settings::Existing();
    const GameOptions* options = DataCatalogue::gameOptions();
    const int rutaScale = options ? options->rutaScale : 1;
    // The tutorial's clock stands still whatever the options say. The development speed counts
    // only in a debug build and when it is not 0; otherwise the options' scale applies, or 1
    // without options.
    if (LevelInfo::isTutorial())
        daySpeed = 0;
    else if (engine::Application::isDebugBuild() && settings && settings->dev.daySpeed != 0.0f)
        daySpeed = int(std::nearbyint(settings->dev.daySpeed));  // halves to the even neighbour
    else
        daySpeed = rutaScale;

    // Without a weather manager the day is sunny.
    WeatherType weather = WeatherType::Sunny;
    if (const WeatherManager* w = WeatherManager::Existing()) weather = w->selectedWeatherType;
    switch (weather) {
        case WeatherType::Cloudy:
            selectedDayDataSet = cloudyDay;
            break;
        case WeatherType::Rainy:
            selectedDayDataSet = rainnyDay;
            break;
        case WeatherType::Stormy:
            selectedDayDataSet = stormyDay;
            break;
        default:
            selectedDayDataSet = sunnyDay;
            break;
    }
    if (selectedDayDataSet && selectedDayDataSet->skybox) {
        selectedDayDataSet->skybox->SetFloat("_Exposure", 1.0f);
        engine::RenderSettings::SetSkybox(selectedDayDataSet->skybox);
    }
    engine::RenderSettings::SetFogStartDistance(kFogStart);
    engine::RenderSettings::SetFogEndDistance(kFogEnd);
    // A sun that was already assigned wins over the one in the render settings.
    if (!sun) sun = engine::RenderSettings::sun();
    processSky = true;
    processAmbient = true;

    // A start hour of 0 counts as not set and leaves the choice to the player's profile; with
    // neither, the day starts at midnight.
    float start = 0.0f;
    if (settings && settings->dev.dayStartHour != 0)
        start = float(settings->dev.dayStartHour);
    else if (const PlayerManager* player = PlayerManager::Existing(); player && player->profile)
        start = player->profile->time;
    currentTime = WrapHour(start);
    dayPercentage = currentTime / 24.0f;

    ClockStep();
    realLightsIntensity = realLightsIntensityOverDay.Evaluate(dayPercentage);
    // With both values equal, the first FixedUpdate sees no jump from an unset value and raises no
    // false dusk for a game that starts at night.
    prevRealLightsIntensity = realLightsIntensity;
    realFrontTruckLightsIntensity = realFrontTruckLightsIntensityOverDay.Evaluate(dayPercentage);
    shadowsIntensity = shadowsIntensityOverDay.Evaluate(dayPercentage);
    if (useAmbientGradient) {
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
        // This has to precede ApplyLighting, which multiplies the sun's intensity by it.
        sunIntensityMult = 0.7f;
    }
    ApplyLighting();
    currentState = StateFor(realLightsIntensity, dayPercentage);
    // Set before the event goes out, so a listener that calls SetCurrentTime gets the full update
    // and not just the stored hour.
    initialized = true;
    OnInitReady.Invoke();
    engine::Log::Info(std::string("[DayCycle] Initialized in state ") + StateName(currentState));
}

void DayCycle::ClockStep() {
    currentTime += engine::Time::fixedDeltaTime() * float(daySpeed) * kHoursPerSecond;
    // Keeps the hour within 0..24 and so the day position within the 0..1 that the curves cover.
    // Exactly 24 may stand for one step; position 1 is midnight as well.
    if (currentTime > 24.0f) currentTime = 0.0f;
    dayPercentage = currentTime / 24.0f;
}

// The clock moves first so that everything after it uses the same new day position.
void DayCycle::FixedUpdate() {
    if (!initialized) return;
    ClockStep();
    ApplyLighting();
    UpdateIntensitiesAndEvents();
    realFrontTruckLightsIntensity = realFrontTruckLightsIntensityOverDay.Evaluate(dayPercentage);
    shadowsIntensity = shadowsIntensityOverDay.Evaluate(dayPercentage);
}

void DayCycle::ApplyLighting() {
    const DayAsset* day = selectedDayDataSet.get();
    if (!day) return;
    const float t = dayPercentage;
    if (engine::Light* light = sun.get()) {
        // One turn a day: position 0 gives -90 degrees with the sun straight below, 0.25 gives 0
        // at the horizon, and 0.5 gives 90 overhead.
        light->transform()->SetLocalEulerAngles(engine::Vector3(t * 360.0f - 90.0f, -17.0f, 0.0f));
        sunIntensity = day->sunIntensityOverDay.Evaluate(t) * sunIntensityMult;
        light->SetIntensity(sunIntensity);
        light->SetColor(day->sunColorOverDay.Evaluate(t));
    }
    if (processAmbient) {
        const engine::Color ambient = day->ambientColorOverDay.Evaluate(t);
        engine::RenderSettings::SetAmbientLight(ambient);
        // The three-colour mode: the horizon a shade under the sky, the ground darker still.
        engine::RenderSettings::SetAmbientEquatorColor(ambient * 0.82f);
        engine::RenderSettings::SetAmbientGroundColor(ambient * 0.45f);
    }
    if (processSky && day->skybox) {
        day->skybox->SetColor("_Tint", day->skyColorOverDay.Evaluate(t));
        day->skybox->SetFloat("_Rotation", t * 360.0f);
        day->skybox->SetColor("_SkyColor", day->skyTopColorOverDay.Evaluate(t));
        day->skybox->SetColor("_HorizonColor", day->skyHorizonColorOverDay.Evaluate(t));
        day->skybox->SetColor("_GroundColor", day->skyHorizonColorOverDay.Evaluate(t) * 0.55f);
    }
    engine::RenderSettings::SetFogColor(day->fogColorOverDay.Evaluate(t));
}

// Events mark the step in which the intensity crosses 0 or 1: 0 to 0.02 starts dusk, 0.98 to 1
// ends it, 1 to 0.97 starts dawn, 0.03 to 0 ends it. The chain raises at most one event per step,
// and a steady value raises none.
void DayCycle::UpdateIntensitiesAndEvents() {
    prevRealLightsIntensity = realLightsIntensity;
    realLightsIntensity = realLightsIntensityOverDay.Evaluate(dayPercentage);
    const float i = realLightsIntensity, p = prevRealLightsIntensity;
    currentState = StateFor(i, dayPercentage);
    if (i > 0.0f && p <= 0.0f)
        OnAnochecerStarted.Invoke();
    else if (i >= 1.0f && p < 1.0f)
        OnAnochecerEnded.Invoke();
    else if (i < 1.0f && p >= 1.0f)
        OnAmanecerStarted.Invoke();
    else if (i <= 0.0f && p > 0.0f)
        OnAmanecerEnded.Invoke();
}

void DayCycle::SetCurrentTime(float hours) {
    currentTime = WrapHour(hours);
    dayPercentage = currentTime / 24.0f;
    // Before Init only the hour and position are stored, and Init sets both anew.
    if (!initialized) return;
    // A jump in the hour brings the lamps straight to the new hour's state: without it a jump from
    // night to midday would raise only "dawn started" and leave every street lamp burning.
    const float before = realLightsIntensity;
    realLightsIntensity = realLightsIntensityOverDay.Evaluate(dayPercentage);
    // Made equal so that the next FixedUpdate does not report the same crossing again.
    prevRealLightsIntensity = realLightsIntensity;
    realFrontTruckLightsIntensity = realFrontTruckLightsIntensityOverDay.Evaluate(dayPercentage);
    shadowsIntensity = shadowsIntensityOverDay.Evaluate(dayPercentage);
    currentState = StateFor(realLightsIntensity, dayPercentage);
    ApplyLighting();
    // Only a change between unlit and lit counts here: a jump from 0.4 to 1 raises nothing, as the
    // lamps are on already.
    if (before > 0.0f && realLightsIntensity <= 0.0f)
        OnAmanecerEnded.Invoke();
    else if (before <= 0.0f && realLightsIntensity > 0.0f)
        OnAnochecerStarted.Invoke();
}

bool DayCycle::SetCurrentTime(const std::string& time) {
    int h = 0, m = 0, s = 0;
    char extra = 0;
    // Two matches are hours and minutes, three add the seconds. A fourth means that something
    // follows the seconds, so "12:30:15x" is refused.
    const int n = std::sscanf(time.c_str(), "%d:%d:%d%c", &h, &m, &s, &extra);
    if (n < 2 || n > 3 || m < 0 || m > 59 || s < 0 || s > 59) {
        engine::Log::Warning("[DayCycle] Not a time of day: \"" + time + "\".");
        return false;
    }
    // The hour has no range test of its own because WrapHour folds it into the day: "25:30"
    // becomes 1.5, half past one.
    SetCurrentTime(float(h) + float(m) / 60.0f + float(s) / 3600.0f);
    return true;
}

engine::Vector3 DayCycle::GetCurrentHourMinuteSecond() const {
    // Whole seconds of the hour as a time span, so 13.5 reads 13:30:00.
    const long total = long(std::floor(double(currentTime) * 3600.0 + 1e-3));
    // The remainder by 24 lets an hour of exactly 24 read as 0.
    return engine::Vector3(float((total / 3600) % 24), float((total / 60) % 60), float(total % 60));
}

std::string DayCycle::GetCurrentTimeFormatted() const {
    const engine::Vector3 hms = GetCurrentHourMinuteSecond();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(hms.x), int(hms.y), int(hms.z));
    return text;
}

std::string DayCycle::GetCurrentTimeFormattedNoSeconds() const {
    const engine::Vector3 hms = GetCurrentHourMinuteSecond();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", int(hms.x), int(hms.y));
    return text;
}

void DayCycle::PauseTime() {
    const GameOptions* options = DataCatalogue::gameOptions();
    // The same call pauses and resumes. Resuming takes the options' scale, or 1 without options,
    // and not the speed from before the pause.
    daySpeed = daySpeed == 0 ? (options ? options->rutaScale : 1) : 0;
}

void DayCycle::SwitchDayFraction() {
    static const char* const kOrder[] = {"amanecer", "mediodia", "tarde", "anochecer", "noche"};
    // An unknown or empty name counts as the first entry, so the next choice is then "mediodia".
    int at = 0;
    for (int i = 0; i < 5; ++i)
        if (lastPartOfDaySelected == kOrder[i]) at = i;
    lastPartOfDaySelected = kOrder[(at + 1) % 5];
    // Must keep the order of kOrder, since one index serves both arrays; after "noche" the
    // remainder by 5 leads back to the first.
    const float hours[] = {amanecer, mediodia, tarde, anochecer, noche};
    currentTime = hours[(at + 1) % 5];
    dayPercentage = currentTime / 24.0f;
}

// The sun's factor goes down while the three-colour mode is on and back to 1 in flat mode. It
// takes effect at the next ApplyLighting.
void DayCycle::SwitchAmbientType() {
    if (engine::RenderSettings::ambientMode() == engine::AmbientMode::Flat) {
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
        sunIntensityMult = 0.65f;
    } else {
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
        sunIntensityMult = 1.0f;
    }
}

}  // namespace game
