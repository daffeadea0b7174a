#pragma once

#include "engine/data/JsonRecord.h"

namespace game {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;

    ClockTime() = default;
    ClockTime(int h, int m, int s) : hour(h), minute(m), second(s) {}

    HV_FIELDS(hour, minute, second)
};

// A day cycle's start time and speed.
struct DayCycleSettings {
    ClockTime startTime;
    int speed = 0;

    HV_FIELDS(startTime, speed)
};

}  // namespace game
