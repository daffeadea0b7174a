#pragma once

// Which clip each sound key of the data gets: the field that names a key says what it is for
// ("crashSoundHardAC[1]" is the second hard crash, "engineSoundLoad[0].clip" the engine's first
// layer under load); for a field this table does not know, words in the key decide, and failing
// that a placeholder stands in, so that no key the data names goes without a clip.

#include <string>
#include <vector>

#include "DataSounds.h"
#include "Sound.h"

namespace soundgen {

enum class Recipe {
    EngineIdle,
    EngineLoad,
    EngineBroken,
    EngineOverrun,
    JakeBrake,
    ExhaustBrake,
    ExhaustBrakeRelease,
    TurboBlowOff,
    EngineStart,
    EngineStop,
    WeakStart,
    CashRegister,
    PremiumWin,
    CashCount,
    AirValve,
    BrakeAir,
    AxleLift,
    Compressor,
    CompressorUnload,
    InflatorBeep,
    InflatorDone,
    GearShift,
    GearGrind,
    IgnitionKey,
    Coupling,
    CouplingLever,
    TrailerLegs,
    WorkshopRepair,
    FuelPour,
    FuelNozzleStart,
    FuelNozzleEnd,
    OilPour,
    CoolantPour,
    Wiper,
    Crash,
    Glass,
    SuspensionHit,
    MetalBump,
    TyreBurst,
    TyreRemove,
    SlipAsphalt,
    SlipAsphaltTrailer,
    SlipShoulder,
    SlipDirt,
    SlipRim,
    ReverseBeep,
    AlarmContinuous,
    AlarmIntermittent,
    Wind,
    Music,
    Placeholder,
};

// One clip to make.
struct SoundRequest {
    std::string key;
    Recipe recipe = Recipe::Placeholder;
    int grade = 0;            // the recipe's strength or kind (soft, medium, hard; front, rear...)
    int variant = 0;          // the place in its list: variants of one recipe differ
    double rpm = 0;           // engine recipes: the speed the clip is made at
    double startSeconds = 0;  // engine starts: how long the starter cranks
    double pitch = 1.0;       // the speed the game plays the clip at
    EngineCharacter engine;   // engine recipes
    std::string source;       // where the data names it, for messages
    bool guessed = false;     // chosen from the key's words, not its field

    // Everything the clip depends on, as text: equal descriptions make equal clips.
    std::string Describe() const;
};

// One request per distinct key, in the order the data first names them; the first use of a key
// decides its recipe. `notes` gets the keys whose recipe was guessed or that are used in
// conflicting ways.
std::vector<SoundRequest> PlanSounds(const DataSounds& data, std::vector<std::string>& notes);

// Long music is stored compressed, everything else as PCM.
Encoding EncodingOf(Recipe recipe);

Sound Build(const SoundRequest& request);

}  // namespace soundgen
