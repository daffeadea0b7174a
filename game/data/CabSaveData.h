#pragma once

// Save records of the cab: trip computer, stereo and cockpit camera.

#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

struct OCSaveData {
    double totalOdometer = 0;  // km
    double partialOdometer = 0;
    float fuelConsumed = 0;
    float accumSpeedKmh = 0;
    float timeRunningTravelSeconds = 0;
    float timeTotalTravelSeconds = 0;
    float timeStoppedTravelSeconds = 0;
    float timeSecondsForSpeedProm = 0;
    float engineUseSeconds = 0;

    HV_FIELDS(totalOdometer, partialOdometer, fuelConsumed, accumSpeedKmh, timeRunningTravelSeconds,
              timeTotalTravelSeconds, timeStoppedTravelSeconds, timeSecondsForSpeedProm, engineUseSeconds)
};

struct StereoSaveData {
    int currentSong = 0;
    float currentSongTime = 0;

    HV_FIELDS(currentSong, currentSongTime)
};

struct CameraSaveData {
    engine::Vector3 cockpitCamPos;
    float cockpitCamFov = 0;
    engine::Quaternion mirrorLeftLocalRot;
    engine::Quaternion mirrorRightLocalRot;
    bool hasSavedData = false;

    HV_FIELDS(cockpitCamPos, cockpitCamFov, mirrorLeftLocalRot, mirrorRightLocalRot, hasSavedData)
};

}  // namespace game
