/*
 * Chooses one weather for the drive and runs it through named delayed calls and coroutines. Init
 * sets the particle cap and the day cycle, then SetupDay picks a day profile, queues the first
 * rain and storm, and raises the flag that FixedUpdate waits for. Rain and storms then cycle
 * separately: the start method launches a routine, the routine ticks about once a second until its
 * amount is back at zero, and the stop method queues the next start. These cycles read dayData
 * without checking it, so SetupDay has to come first.
 */
#include "game/world/WeatherManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/LevelInfo.h"
#include "game/core/Settings.h"
#include "game/data/DataCatalogue.h"
#include "game/data/GameOptions.h"
#include "game/world/DayCycle.h"
#include "game/world/DayProfiles.h"

namespace game {

namespace {

const char* TypeName(WeatherType t) {
    switch (t) {
        case WeatherType::Aleatory:
            return "Aleatory";
        case WeatherType::Sunny:
            return "Sunny";
        case WeatherType::Cloudy:
            return "Cloudy";
        case WeatherType::Rainy:
            return "Rainy";
        case WeatherType::Stormy:
            return "Stormy";
    }
    // Reached only by a value outside the cases above; every path must return a printable string.
    return "Sunny";
}

// A whole number of seconds from `min` included to `max` excluded.
float Pick(int min, int max) {
    return float(engine::Random::Range(min, max));
}

}  // namespace

void WeatherManager::Awake() {
    // Only empty curves are filled in, so curves set before Awake are kept.
    if (tempCurveByHour.length() == 0) tempCurveByHour = DayProfiles::TemperatureByHour();
    if (lightningCurve.empty())
        for (int i = 0; i < DayProfiles::kLightningShapes; ++i)
            lightningCurve.push_back(DayProfiles::LightningCurve(i));
}

// The order of the tests is the priority: the tutorial beats the development choice, which beats
// the draws. Aleatory as devType means "no choice" and falls through to them.
WeatherType WeatherManager::PickWeather(bool tutorial, bool developmentBuild, WeatherType devType, int r,
                                        int coin) {
    if (tutorial) return WeatherType::Cloudy;
    if (developmentBuild && devType != WeatherType::Aleatory) return devType;
    // For example r = 9 with coin 1 is Stormy, while r = 10 with coin 1 is already Cloudy.
    if (r < 10) return coin == 1 ? WeatherType::Stormy : WeatherType::Rainy;
    return coin == 1 ? WeatherType::Cloudy : WeatherType::Sunny;
}

void WeatherManager::Init() {
    dayCycle = DayCycle::Instance();
    const Settings* settings = Settings::Existing();
    const GameOptions* options = DataCatalogue::gameOptions();
    const int wanted = settings ? settings->graphics.rainMaxParticles : 0;
    // Without the tuning asset the setting stands alone.
    const int cap = options ? options->maxParticlesRain : wanted;
    // std::clamp needs a lower bound no higher than the upper one, so a negative cap is first
    // raised to 0. A setting of 800 under a cap of 500 gives 500; with no settings the result is 0
    // and rain emits nothing.
    maxRainParticles = std::clamp(wanted, 0, std::max(cap, 0));
    // Comes after dayCycle is assigned, because SetupDay reads the day profiles through that
    // pointer.
    SetupDay();
    engine::Log::Info("[WeatherManager] Initialized.");
}

void WeatherManager::SetupDay() {
    const bool development = engine::Application::isDebugBuild();
    const Settings* settings = Settings::Existing();
    const WeatherType devType = settings ? settings->dev.weatherType : WeatherType::Aleatory;
    const bool tutorial = LevelInfo::isTutorial();
    // Both draws are made even when the tutorial or the development choice decides, so each path
    // uses the same number of random values.
    const int r = engine::Random::Range(0, 100);
    const int coin = engine::Random::Range(0, 2);
    selectedWeatherType = PickWeather(tutorial, development, devType, r, coin);
    if (!tutorial) {
        if (development && devType != WeatherType::Aleatory)
            engine::Log::Info(std::string("[WeatherManager] Es la version debug en modo ") +
                              TypeName(devType));
        else
            engine::Log::Info(development ? "[WeatherManager] Es la version debug en modo aleatorio."
                                          : "[WeatherManager] Es la version normal en modo aleatorio.");
    }
    engine::Log::Info(std::string("[WeatherManager] Start weather: ") + TypeName(selectedWeatherType));

    switch (selectedWeatherType) {
        case WeatherType::Cloudy:
            dayData = dayCycle->cloudyDay;
            break;
        case WeatherType::Rainy:
            dayData = dayCycle->rainnyDay;
            break;
        case WeatherType::Stormy:
            dayData = dayCycle->stormyDay;
            break;
        default:
            dayData = dayCycle->sunnyDay;
            break;
    }
    // A default asset takes the place of a missing profile, so the later reads of dayData have an
    // object to work on.
    if (!dayData) {
        engine::Log::Warning("[WeatherManager] No day profile for today's weather: a dry day.");
        dayData = std::make_shared<DayAsset>();
    }
    // canRain is tested only for this first rain; StopRain queues the following ones without
    // looking at it.
    if (dayData->canRain)
        Invoke("StartRain", Pick(dayData->nextRainMinTime, dayData->nextRainMaxTime),
               [this] { StartRain(); });
    // Despite their names, these two bounds give the wait before the first storm. Its length comes
    // from the thunderstorm durations read in StartThunderstorm.
    if (dayData->canThunder)
        Invoke("StartThunderstorm",
               Pick(dayData->nextThunderstormMinDuration, dayData->nextThunderstormMaxDuration),
               [this] { StartThunderstorm(); });
    tempMultiplierByWheather = dayData->tempMultiplier;
    isDaySetted = true;
    // Raised after the profile, multiplier and flag are set, so listeners can already read them.
    onDaySet.Invoke(selectedWeatherType);
    StartCoroutine(AllowTyreTemperature(), "AllowTyreTemperature");
}

// Holds the flag back until the second end of frame, so readers of the temperature find it false
// until then.
engine::Routine WeatherManager::AllowTyreTemperature() {
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    canReadTempForSettingWheels = true;
}

// Recomputes the temperature on each fixed step once the day is set, so a value given to
// SetTemperature lasts only until the next step. Without a day cycle the middle of the curve, 0.5,
// is used.
void WeatherManager::FixedUpdate() {
    if (!isDaySetted) return;
    const float day = dayCycle ? dayCycle->dayPercentage : 0.5f;
    temperature = tempCurveByHour.Evaluate(day) * tempMultiplierByWheather;
}

void WeatherManager::StartRain() {
    engine::Log::Info("[WeatherManager] Starting rain...");
    const int duration = int(Pick(dayData->rainMinDuration, dayData->rainMaxDuration));
    rainingCoroutine_ = StartCoroutine(RainRoutine(duration), "RainRoutine");
}

// Keeps the rain's strength apart from what reaches the truck, so a roof hides the rain without
// resetting it. With rainAmount 0.5 and 400 particles the rate is 200, drops to 0 under a roof,
// and is 200 again outside.
void WeatherManager::ApplyRain() {
    rainAmount = std::clamp(rainAmount, 0.0f, 1.0f);
    finalRainAmount = isUnderRoof ? 0.0f : rainAmount;
    rainEmissionRate = finalRainAmount * float(maxRainParticles);
}

// Each pass, a second apart, adds one frame's deltaTime for `duration` passes, then subtracts it
// until nothing is left. With steady frames of 0.02 s, 30 passes reach 0.6 and about 30 more bring
// it back to zero. A duration of 0 ends on the first pass if no rain was left.
engine::Routine WeatherManager::RainRoutine(int duration) {
    int ticks = 0;
    while (true) {
        if (ticks < duration) {
            ++ticks;
            rainAmount += engine::Time::deltaTime();
        } else {
            rainAmount -= engine::Time::deltaTime();
        }
        ApplyRain();
        if (rainAmount <= 0.0f) {
            // The routine ends here; StopRain schedules the next rain.
            rainingCoroutine_ = {};
            // The handle is emptied beforehand so that StopRain doesn't stop the coroutine it is
            // being called from.
            StopRain();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void WeatherManager::StopRain() {
    engine::Log::Info("[WeatherManager] Stopping rain...");
    rainAmount = 0.0f;
    // Needed to carry the zero over to finalRainAmount and the emission rate, which readers use.
    ApplyRain();
    if (rainingCoroutine_.isRunning()) StopCoroutine(rainingCoroutine_);
    rainingCoroutine_ = {};
    Invoke("StartRain", Pick(dayData->nextRainMinTime, dayData->nextRainMaxTime), [this] { StartRain(); });
}

void WeatherManager::StartThunderstorm() {
    engine::Log::Info("[WeatherManager] Starting thunderstorm...");
    const int duration = int(Pick(dayData->thunderstormMinDuration, dayData->thunderstormMaxDuration));
    stormCoroutine_ = StartCoroutine(StormRoutine(duration), "StormRoutine");
}

// The counter gains 2 per one-second pass, so growth takes half the duration and, with steady
// frames, the fade about the other half: a duration of 30 means 15 passes up and about 15 down.
engine::Routine WeatherManager::StormRoutine(int duration) {
    int counter = 0;
    while (true) {
        if (counter < duration) {
            counter += 2;
            thunderAmount += engine::Time::deltaTime();
        } else {
            thunderAmount -= engine::Time::deltaTime();
        }
        if (thunderAmount > 0.0f) {
            timeForNextLighting -= 1.0f;
            // The test is strict, so a countdown set to 5 fires on the sixth pass. What remains
            // when a storm ends carries over to the next one.
            if (timeForNextLighting < 0.0f) {
                timeForNextLighting = Pick(dayData->nextLightingMinTime, dayData->nextLightingMaxTime);
                // Runs as its own coroutine with no handle kept, so StopThunderstorm doesn't cut
                // short a flash already showing.
                StartCoroutine(LightningFlash(), "LightningFlash");
            }
        } else {
            stormCoroutine_ = {};
            StopThunderstorm();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void WeatherManager::StopThunderstorm() {
    engine::Log::Info("[WeatherManager] Stopping thunderstorm...");
    thunderAmount = 0.0f;
    if (stormCoroutine_.isRunning()) StopCoroutine(stormCoroutine_);
    stormCoroutine_ = {};
    // The next storm is never far off, whatever the profile says.
    Invoke("StartThunderstorm", Pick(10, 30), [this] { StartThunderstorm(); });
}

// Pauses the day cycle's sky and ambient work for the flash, because both would write the same
// light values, and puts the kept values back at the end.
engine::Routine WeatherManager::LightningFlash() {
    if (dayCycle) {
        dayCycle->StopProcessSky();
        dayCycle->StopProcessAmbient();
    }
    const engine::Color keptAmbient = engine::RenderSettings::ambientLight();
    engine::Material* sky = engine::RenderSettings::skybox().get();
    const float keptExposure = sky ? sky->GetFloat("_Exposure") : 1.0f;
    // Points into lightningCurve across the waits below, so the vector must not change while a
    // flash runs.
    const engine::AnimationCurve* shape =
        lightningCurve.empty()
            ? nullptr
            : &lightningCurve[std::size_t(engine::Random::Range(0, int(lightningCurve.size())))];
    // In curve lengths per second: a flash lasts from about a third to two thirds of a second.
    const float speed = engine::Random::Range(1.5f, 3.0f);
    onLightning.Invoke();
    for (float life = 0.0f; life < 1.0f;) {
        co_await engine::WaitForFixedUpdate();
        life += speed * engine::Time::fixedDeltaTime();
        const float raw = shape ? std::clamp(shape->Evaluate(life), 0.0f, 1.0f) : 0.0f;
        lightningFlash = raw;
        // Only the scene light is capped; readers of lightningFlash get the full curve. A raw
        // value of 0.8 leaves lightningFlash at 0.8, adds 0.05 to each colour channel and 0.4 to
        // the exposure.
        const float v = std::min(raw, kFlashMaxAmbient);
        engine::RenderSettings::SetAmbientLight(
            engine::Color(keptAmbient.r + v, keptAmbient.g + v, keptAmbient.b + v, keptAmbient.a + 1.0f));
        if (sky) sky->SetFloat("_Exposure", keptExposure + kFlashExposure * v);
    }
    lightningFlash = 0.0f;
    if (dayCycle) {
        dayCycle->StartProcessSky();
        dayCycle->StartProcessAmbient();
    }
    engine::RenderSettings::SetAmbientLight(keptAmbient);
    if (sky) sky->SetFloat("_Exposure", keptExposure);
    onThunder.Invoke();
}

// Counting lets roof zones overlap: after +1, +1, -1 the count is 1 and the truck is still
// covered. ApplyRain publishes the change at once instead of at the next rain tick.
void WeatherManager::EnterOrExitUnderRoofTriggerZone(int value) {
    triggersUnderRoofQty += value;
    isUnderRoof = triggersUnderRoofQty > 0;
    ApplyRain();
}

}  // namespace game
