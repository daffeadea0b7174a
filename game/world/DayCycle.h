#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "game/core/Singleton.h"
#include "game/world/DayAsset.h"

namespace game {

class Settings;

// The level's time of day. Each physics step it moves the clock, turns and colours the sun, sets
// the ambient light, the sky and the fog from today's day profile, and works out how strongly the
// street lights, the truck's front lights and the shadows show. The dusk and dawn events follow
// the street-light intensity, not the clock: dusk has started when the lamps begin to come on.
class DayCycle : public Singleton<DayCycle> {
  public:
    enum class DayCycleState { Amanecer, Dia, Anochecer, Noche };  // dawn, day, dusk, night

    // Game hours per physics second and clock-speed unit.
    static constexpr float kHoursPerSecond = 0.000277f;
    static constexpr float kFogStart = 150.0f;  // m
    static constexpr float kFogEnd = 250.0f;    // m

    static inline engine::Event<> OnAnochecerStarted, OnAnochecerEnded, OnAmanecerStarted, OnAmanecerEnded,
        OnInitReady;

    DayCycleState currentState = DayCycleState::Dia;
    bool initialized = false;
    Settings* settings = nullptr;
    bool useAmbientGradient = true;
    int daySpeed = 0;           // clock speed factor
    float currentTime = 13.0f;  // hour of the day, 0..24
    float dayPercentage = 13.0f / 24.0f;
    // Hours of the parts of the day the development switch jumps between.
    float amanecer = 6.5f, mediodia = 12.5f, tarde = 16.5f, anochecer = 19.5f, noche = 23.0f;
    std::string lastPartOfDaySelected = "amanecer";
    engine::Ref<engine::Light> sun;
    bool processAmbient = true;
    float sunIntensityMult = 1.0f;
    bool processSky = true;
    engine::AnimationCurve realLightsIntensityOverDay;
    engine::AnimationCurve realFrontTruckLightsIntensityOverDay;
    engine::AnimationCurve shadowsIntensityOverDay;
    std::shared_ptr<DayAsset> sunnyDay, cloudyDay, rainnyDay, stormyDay;
    std::shared_ptr<DayAsset> selectedDayDataSet;
    float sunIntensity = 0.0f;
    float realLightsIntensity = 0.0f;            // 0 off .. 1 full
    float realFrontTruckLightsIntensity = 0.0f;  // 0 .. 1
    float shadowsIntensity = 1.0f;               // 0 none .. 1 full
    float prevRealLightsIntensity = 0.0f;

    DayCycleState CurrentState() const { return currentState; }
    float SunIntensity() const { return sunIntensity; }
    float RealLightsIntensity() const { return realLightsIntensity; }
    float RealFrontTruckLightsIntensity() const { return realFrontTruckLightsIntensity; }
    float ShadowsIntensity() const { return shadowsIntensity; }

    void Awake() override;
    void Init();
    void FixedUpdate() override;

    // Sets the hour, wrapped into one day (25 is 1, -1 is 23, 24 is 0).
    void SetCurrentTime(float hours);
    // "hh:mm:ss" (or "hh:mm"); false when the text is no time.
    bool SetCurrentTime(const std::string& time);
    float GetCurrentTime() const { return currentTime; }
    std::string GetCurrentTimeFormatted() const;
    std::string GetCurrentTimeFormattedNoSeconds() const;
    engine::Vector3 GetCurrentHourMinuteSecond() const;

    void StartProcessSky() { processSky = true; }
    void StopProcessSky() { processSky = false; }
    void StartProcessAmbient() { processAmbient = true; }
    void StopProcessAmbient() { processAmbient = false; }

    // Development controls.
    void PauseTime();
    void SwitchDayFraction();
    void SwitchAmbientType();
    void TimePassing() { ClockStep(); }

    static float WrapHour(float hours);
    static DayCycleState StateFor(float intensity, float dayPercentage);

  private:
    void ClockStep();
    void ApplyLighting();
    void UpdateIntensitiesAndEvents();
};

}  // namespace game
