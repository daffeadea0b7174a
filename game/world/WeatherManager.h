#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/core/Singleton.h"
#include "game/data/WeatherType.h"
#include "game/world/DayAsset.h"

namespace game {

class DayCycle;

// The level's weather: picked once per drive, then rain and thunderstorms come and go on their own
// timers, lightning flashes light the sky, the temperature follows the hour and the truck knows
// when it stands under a roof. It draws nothing: the rain's look, the wipers, the sound and the
// simulated parts read its public state.
//
// Readers: `rainAmount` (0..1, the rain's strength), `finalRainAmount` (the same, 0 under a roof),
// `IsRaining()`, `isUnderRoof`, `thunderAmount`, `lightningFlash` (0..1 while a flash shows),
// `rainEmissionRate` (drops per second the rain emitter should make) and `temperature`.
class WeatherManager : public Singleton<WeatherManager> {
  public:
    static constexpr float kFlashMaxAmbient = 0.05f;  // per colour channel
    static constexpr float kFlashExposure = 8.0f;     // sky exposure per unit of flash

    // Today's weather is chosen; each lightning flash begins; each flash ends with its thunder.
    static inline engine::Event<WeatherType> onDaySet;
    static inline engine::Event<> onLightning, onThunder;

    DayCycle* dayCycle = nullptr;
    WeatherType selectedWeatherType = WeatherType::Sunny;
    bool isUnderRoof = false;
    int triggersUnderRoofQty = 0;
    float rainAmount = 0.0f;                 // 0..1
    float thunderAmount = 0.0f;              // 0 when there is no thunderstorm
    float timeForNextLighting = 0.0f;        // s
    float temperature = 20.0f;               // °C, ambient
    engine::AnimationCurve tempCurveByHour;  // °C over the day position
    float tempMultiplierByWheather = 1.0f;
    bool isDaySetted = false;
    bool canReadTempForSettingWheels = false;
    float rainEmissionRate = 0.0f;  // drops per second the rain emitter makes
    std::vector<engine::AnimationCurve> lightningCurve;
    std::shared_ptr<DayAsset> dayData;
    int maxRainParticles = 0;  // drops per second at full rain
    float finalRainAmount = 0.0f;
    float lightningFlash = 0.0f;  // the flash's brightness now, 0..1

    float RainAmount() const { return rainAmount; }
    float ThunderAmount() const { return thunderAmount; }
    float Temperature() const { return temperature; }
    void SetTemperature(float t) { temperature = t; }
    bool IsRaining() const { return finalRainAmount > 0.0f; }
    bool isRainRunning() const { return rainingCoroutine_.isRunning(); }
    bool isStormRunning() const { return stormCoroutine_.isRunning(); }

    void Awake() override;
    void Init();
    void FixedUpdate() override;

    void StartRain();
    void StopRain();
    void StartThunderstorm();
    void StopThunderstorm();
    void EnterOrExitUnderRoofTriggerZone(int value);

    // Today's weather, from the level mode, the development setting and two draws (r 0..99, coin
    // 0 or 1): rainy and stormy one drive in twenty each, cloudy and sunny nine in twenty.
    static WeatherType PickWeather(bool tutorial, bool developmentBuild, WeatherType devType, int r,
                                   int coin);

  private:
    void SetupDay();
    void ApplyRain();
    engine::Routine RainRoutine(int duration);
    engine::Routine StormRoutine(int duration);
    engine::Routine LightningFlash();
    engine::Routine AllowTyreTemperature();

    engine::Coroutine rainingCoroutine_, stormCoroutine_;
};

}  // namespace game
