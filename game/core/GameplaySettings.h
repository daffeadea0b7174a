#pragma once

#include "engine/data/JsonRecord.h"
#include "engine/platform/Application.h"

namespace game {

enum class Languages { English, Spanish, Portuguese, Russian, French, Turkish, German, Italian, Polaco };
enum class DistanceUnit { Kilometers, Miles };
enum class WeatherMode { Aleatory, Realtime, Off };

// Language, units, weather and traffic; stored under "GameplaySettings".
struct GameplaySettings {
    static constexpr const char* kKey = "GameplaySettings";
    static constexpr int kMaxTraffic = 30;

    Languages language = Languages::English;
    DistanceUnit distanceUnit = DistanceUnit::Kilometers;
    WeatherMode weatherMode = WeatherMode::Aleatory;
    bool useRealTimeClock = false;
    int maxTraffic = 0;  // most computer-driven vehicles at once, 0..30

    HV_FIELDS(language, distanceUnit, weatherMode, useRealTimeClock, maxTraffic)

    // Moves the old "gameplay.cfg" in, then replaces the record `Settings` holds with the stored one
    // (or stores the defaults), keeping the traffic limit in range.
    void Load();
    void Save();
    void CreateDefault();

    // The text language for the device's language; English for those the game has no pack for.
    static Languages LanguageFor(engine::SystemLanguage language);
};

}  // namespace game
