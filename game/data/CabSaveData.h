#pragma once

// Save records of the cab: trip computer, stereo and cockpit camera.

#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

struct OCSaveData {
    double totalOdometer = 0;            // km, map-scaled
    double partialOdometer = 0;          // km since the last trip reset
    float fuelConsumed = 0;              // L since the last trip reset
    float accumSpeedKmh = 0;             // km/h·s: the speed integral the average is taken from
    float timeRunningTravelSeconds = 0;  // s moving
    float timeTotalTravelSeconds = 0;    // s in all
    float timeStoppedTravelSeconds = 0;  // s stopped
    float timeSecondsForSpeedProm = 0;   // s the average speed is taken over
    float engineUseSeconds = 0;          // s of engine running, times the map scale

    HV_FIELDS(totalOdometer, partialOdometer, fuelConsumed, accumSpeedKmh, timeRunningTravelSeconds,
              timeTotalTravelSeconds, timeStoppedTravelSeconds, timeSecondsForSpeedProm, engineUseSeconds)
};

struct StereoSaveData {
    int currentSong = 0;        // index into GameSounds::stereoMusicAC
    float currentSongTime = 0;  // s into it

    HV_FIELDS(currentSong, currentSongTime)
};

struct CameraSaveData {
    engine::Vector3 cockpitCamPos;           // m, the cockpit camera mount in its parent's space
    float cockpitCamFov = 0;                 // degrees of vertical field of view
    engine::Quaternion mirrorLeftLocalRot;   // unit quaternion, left mirror in its parent's space
    engine::Quaternion mirrorRightLocalRot;  // unit quaternion, right mirror in its parent's space
    bool hasSavedData = false;               // true: the level wrote these and the camera restores them

    HV_FIELDS(cockpitCamPos, cockpitCamFov, mirrorLeftLocalRot, mirrorRightLocalRot, hasSavedData)
};

}  // namespace game
