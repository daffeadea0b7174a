/*
 * Holds the address keys of the shared clips, with a few tuning values for crashes and the stereo,
 * as one JSON data asset. It plays nothing itself: users take a key from it and pass it on, as the
 * fader does with the two coin sounds. Single strings name one clip, and string lists hold
 * several.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/core/CurveJson.h"
#include "game/core/GameDataAsset.h"

namespace game {

// Shared audio clips, by address key. A list holds variants of which one is picked at random.
class GameSounds : public GameDataAsset {
  public:
    // Money.
    std::string spendMoney;
    // Played by the fader once the coin has filled after a win, just before the reward message.
    std::string winPremiumMoney;
    // Played by the fader while the coin fills, with or without a win, and stopped when the fill
    // ends.
    std::string cashCount;

    // Air system and drivetrain.
    std::string switchRelationAirAC;
    std::string brakeAirMinAC;
    std::string brakeAirMedAC;
    std::string brakeAirMaxAC;
    std::string axleLiftAC;
    std::string airMachineAC;
    std::string airMachineFinishAC;
    std::string shiftGearAC;
    std::string missedClutchAC;

    // Crashes.
    float soundCrashThreshold = 0;           // impacts weaker than this are ignored
    // Matters only for impacts that pass the threshold above, which is 0 until it is set.
    engine::AnimationCurve soundCrashCurve;  // volume by impact force
    std::vector<std::string> crashSoundSoftAC;
    std::vector<std::string> crashSoundMedAC;
    std::vector<std::string> crashSoundHardAC;
    std::vector<std::string> brokenGlassAC;

    // Cab stereo: song i is by bandName[i].
    float stereoVol = 1;
    // Paired by index with the names below, so adding, removing or moving a song means the same
    // change in both lists.
    std::vector<std::string> stereoMusicAC;
    std::vector<std::string> bandName;

    // Truck body and alarms.
    std::string suspensionFrontHitAC;
    std::string suspensionRearHitAC;
    std::string reverseBipAC;
    std::string continuousAlarmAC;
    std::string intermittentAlarmAC;
    std::vector<std::string> wiperAC;

    // Tyres.
    std::string slipTyreAsphaltAC;
    std::string slipTyreAsphaltTrailersAC;
    std::string slipTyreBanquinaAC;
    std::string slipTyreTerrenoAC;
    std::string slipTyreSoloLlantaAC;
    std::string tyreExplodeAC;
    std::string tyreBreakAC;

    // Others.
    std::string windAC;
    std::string contactKeyAC;
    std::vector<std::string> bumpMetalAC;
    std::string hookingAC;
    std::string palancaEngancheAC;
    std::string legsAC;
    std::string repairTaller;

    // The members that belong to the JSON record, numbers, curve and lists included. Extend it
    // together with the declarations above.
    HV_FIELDS(spendMoney, winPremiumMoney, cashCount, switchRelationAirAC, brakeAirMinAC, brakeAirMedAC,
              brakeAirMaxAC, axleLiftAC, airMachineAC, airMachineFinishAC, shiftGearAC, missedClutchAC,
              soundCrashThreshold, soundCrashCurve, crashSoundSoftAC, crashSoundMedAC, crashSoundHardAC,
              brokenGlassAC, stereoVol, stereoMusicAC, bandName, suspensionFrontHitAC, suspensionRearHitAC,
              reverseBipAC, continuousAlarmAC, intermittentAlarmAC, wiperAC, slipTyreAsphaltAC,
              slipTyreAsphaltTrailersAC, slipTyreBanquinaAC, slipTyreTerrenoAC, slipTyreSoloLlantaAC,
              tyreExplodeAC, tyreBreakAC, windAC, contactKeyAC, bumpMetalAC, hookingAC, palancaEngancheAC,
              legsAC, repairTaller)
};

}  // namespace game
