#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/data/CurveJson.h"
#include "game/data/GameDataAsset.h"

namespace game {

// Shared audio clips, by address key. A list holds variants of which one is picked at random.
class GameSounds : public GameDataAsset {
  public:
    // Money.
    AssetReferenceAudioClip spendMoney;       // sound key: money spent
    AssetReferenceAudioClip winPremiumMoney;  // sound key: premium coin won
    AssetReferenceAudioClip cashCount;        // sound key: cash counting

    // Air system and drivetrain.
    AssetReferenceAudioClip switchRelationAirAC;  // sound key: air valve (range switch, park brake)
    AssetReferenceAudioClip brakeAirMinAC;        // sound key: small brake-air release
    AssetReferenceAudioClip brakeAirMedAC;        // sound key: medium brake-air release
    AssetReferenceAudioClip brakeAirMaxAC;        // sound key: large brake-air release
    AssetReferenceAudioClip axleLiftAC;           // sound key: lift-axle pump
    AssetReferenceAudioClip airMachineAC;         // sound key: tyre inflator beep
    AssetReferenceAudioClip airMachineFinishAC;   // sound key: tyre inflator finished
    AssetReferenceAudioClip shiftGearAC;          // sound key: gear engaged
    AssetReferenceAudioClip missedClutchAC;       // sound key: missed shift grinding

    // Crashes.
    float soundCrashThreshold = 0;  // crash score (|impulse N·s|² / 1 600 000); weaker contacts are ignored
    engine::AnimationCurve soundCrashCurve;                 // volume 0..1 over crash score
    std::vector<AssetReferenceAudioClip> crashSoundSoftAC;  // sound keys: crashes scoring up to 100
    std::vector<AssetReferenceAudioClip> crashSoundMedAC;   // sound keys: crashes scoring 100 to 500
    std::vector<AssetReferenceAudioClip> crashSoundHardAC;  // sound keys: crashes scoring over 500
    std::vector<AssetReferenceAudioClip> brokenGlassAC;     // sound keys: breaking glass

    // Cab stereo: song i is by bandName[i].
    float stereoVol = 1;                                 // 0..1
    std::vector<AssetReferenceAudioClip> stereoMusicAC;  // sound keys of the built-in songs
    std::vector<std::string> bandName;                   // display texts: the artist of each song

    // Truck body and alarms.
    AssetReferenceAudioClip suspensionFrontHitAC;  // sound key: front suspension bump
    AssetReferenceAudioClip suspensionRearHitAC;   // sound key: rear suspension bump
    AssetReferenceAudioClip reverseBipAC;          // sound key: reversing beeper
    AssetReferenceAudioClip continuousAlarmAC;     // sound key: continuous alarm
    AssetReferenceAudioClip intermittentAlarmAC;   // sound key: intermittent alarm
    std::vector<AssetReferenceAudioClip> wiperAC;  // sound keys: wiper sweeps

    // Tyres.
    AssetReferenceAudioClip slipTyreAsphaltAC;          // sound key: truck tyre skid on asphalt
    AssetReferenceAudioClip slipTyreAsphaltTrailersAC;  // sound key: trailer tyre skid on asphalt
    AssetReferenceAudioClip slipTyreBanquinaAC;         // sound key: tyre skid on the shoulder
    AssetReferenceAudioClip slipTyreTerrenoAC;          // sound key: tyre skid on dirt
    AssetReferenceAudioClip slipTyreSoloLlantaAC;       // sound key: rim scraping the road
    AssetReferenceAudioClip tyreExplodeAC;              // sound key: tyre burst
    AssetReferenceAudioClip tyreBreakAC;                // sound key: tyre torn off

    // Others.
    AssetReferenceAudioClip windAC;                    // sound key: wind
    AssetReferenceAudioClip contactKeyAC;              // sound key: ignition key
    std::vector<AssetReferenceAudioClip> bumpMetalAC;  // sound keys: trailer bumps
    AssetReferenceAudioClip hookingAC;                 // sound key: coupling
    AssetReferenceAudioClip palancaEngancheAC;         // sound key: coupling lever
    AssetReferenceAudioClip legsAC;                    // sound key: trailer legs
    AssetReferenceAudioClip repairTaller;              // sound key: workshop repair

    // Pouring on foot.
    AssetReferenceAudioClip fuelPourAC;         // sound key: fuel running from the nozzle (loop)
    AssetReferenceAudioClip fuelNozzleStartAC;  // sound key: the nozzle's trigger squeezed
    AssetReferenceAudioClip fuelNozzleEndAC;    // sound key: the nozzle let go
    AssetReferenceAudioClip oilPourAC;          // sound key: oil poured from its can (loop)
    AssetReferenceAudioClip coolantPourAC;      // sound key: coolant poured from its jug (loop)

    HV_FIELDS(spendMoney, winPremiumMoney, cashCount, switchRelationAirAC, brakeAirMinAC, brakeAirMedAC,
              brakeAirMaxAC, axleLiftAC, airMachineAC, airMachineFinishAC, shiftGearAC, missedClutchAC,
              soundCrashThreshold, soundCrashCurve, crashSoundSoftAC, crashSoundMedAC, crashSoundHardAC,
              brokenGlassAC, stereoVol, stereoMusicAC, bandName, suspensionFrontHitAC, suspensionRearHitAC,
              reverseBipAC, continuousAlarmAC, intermittentAlarmAC, wiperAC, slipTyreAsphaltAC,
              slipTyreAsphaltTrailersAC, slipTyreBanquinaAC, slipTyreTerrenoAC, slipTyreSoloLlantaAC,
              tyreExplodeAC, tyreBreakAC, windAC, contactKeyAC, bumpMetalAC, hookingAC, palancaEngancheAC,
              legsAC, repairTaller, fuelPourAC, fuelNozzleStartAC, fuelNozzleEndAC, oilPourAC, coolantPourAC)
};

}  // namespace game
