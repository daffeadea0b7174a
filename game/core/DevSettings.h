#pragma once

#include "engine/data/JsonRecord.h"
#include "game/data/WeatherType.h"

namespace game {

// Developer switches; stored under "DevSettings". The day and weather ones act in debug builds only.
struct DevSettings {
    static constexpr const char* kKey = "DevSettings";
    // Ranges kept on load.
    static constexpr float kMaxDaySpeed = 10000.0f;        // times real time
    static constexpr int kMaxGarbageCollectorTime = 3600;  // seconds

    int dayStartHour = 0;
    float daySpeed = 0;  // replaces the map scale's day speed when not 0
    WeatherType weatherType = WeatherType::Aleatory;
    int fixedTimeStamp = 2000;
    int garbageCollectorTime = 10;  // seconds between memory collections

    HV_FIELDS(dayStartHour, daySpeed, weatherType, fixedTimeStamp, garbageCollectorTime)

    void Load();
    // Stores the record, then applies it.
    void Save();
    void CreateDefault();
    // Hands the collection period to the memory-collection timer.
    void Apply();
};

}  // namespace game
