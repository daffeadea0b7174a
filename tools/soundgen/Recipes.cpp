/*
 * Turns the places where the game's data names a sound into finished clips, in two steps.
 * PlanSounds reads each use, looks its type and index-free field up in one constant table, falls
 * back to a second table of words, and yields one request per key. Build then takes a single
 * request, has Make pass it to the matching builder and stamps the encoding on the result. The
 * steps share no state beyond the request itself, so whatever a builder needs has to be filled in
 * while planning. Describe writes those same inputs out as text and has to keep up with what Make
 * passes on.
 */
#include "Recipes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>

#include "Builders.h"

namespace soundgen {

namespace {

// A row applies when both type and field equal the use's strings exactly, case included. A row
// that leaves out grade and pitch gets 0 and normal speed. A data field with no row here is still
// served, but by guessing from its key, and it earns a note.
struct FieldRecipe {
    const char* type;
    const char* field;  // list indices written "[]"
    Recipe recipe;
    int grade = 0;
    double pitch = 1.0;  // the speed the game plays the clip at
};

// The sound fields of the game's data types.
const FieldRecipe kFields[] = {
    {"EngineSoundSpecs", "engineSound[].clip", Recipe::EngineIdle},
    {"EngineSoundSpecs", "engineSoundLoad[].clip", Recipe::EngineLoad},
    {"EngineSoundSpecs", "engineBroken[].clip", Recipe::EngineBroken},
    {"EngineSoundSpecs", "engineRetentionSound.clip", Recipe::EngineOverrun},
    {"EngineSoundSpecs", "engineJakeBrakeSound.clip", Recipe::JakeBrake},
    {"EngineSoundSpecs", "engineExhaustBrakeSound.loopClip", Recipe::ExhaustBrake},
    {"EngineSoundSpecs", "engineExhaustBrakeSound.endClip", Recipe::ExhaustBrakeRelease},
    {"EngineSoundSpecs", "penteNaTurbinaSound.fullClip", Recipe::TurboBlowOff, 1},
    {"EngineSoundSpecs", "penteNaTurbinaSound.mediumClip", Recipe::TurboBlowOff, 0},
    {"EngineSoundSpecs", "startStopSound.startClip", Recipe::EngineStart},
    {"EngineSoundSpecs", "startStopSound.stopClip", Recipe::EngineStop},
    {"EngineSoundSpecs", "startStopSound.lowBatteryStartClip", Recipe::WeakStart},
    {"GameSounds", "spendMoney", Recipe::CashRegister},
    {"GameSounds", "winPremiumMoney", Recipe::PremiumWin},
    {"GameSounds", "cashCount", Recipe::CashCount},
    {"GameSounds", "switchRelationAirAC", Recipe::AirValve},
    {"GameSounds", "brakeAirMinAC", Recipe::BrakeAir, 0},
    {"GameSounds", "brakeAirMedAC", Recipe::BrakeAir, 1},
    {"GameSounds", "brakeAirMaxAC", Recipe::BrakeAir, 2},
    {"GameSounds", "axleLiftAC", Recipe::AxleLift},
    {"GameSounds", "airMachineAC", Recipe::InflatorBeep},
    {"GameSounds", "airMachineFinishAC", Recipe::InflatorDone},
    {"GameSounds", "shiftGearAC", Recipe::GearShift},
    {"GameSounds", "missedClutchAC", Recipe::GearGrind},
    {"GameSounds", "crashSoundSoftAC[]", Recipe::Crash, 0},
    {"GameSounds", "crashSoundMedAC[]", Recipe::Crash, 1},
    {"GameSounds", "crashSoundHardAC[]", Recipe::Crash, 2},
    {"GameSounds", "brokenGlassAC[]", Recipe::Glass},
    {"GameSounds", "stereoMusicAC[]", Recipe::Music},
    {"GameSounds", "suspensionFrontHitAC", Recipe::SuspensionHit, 0},
    {"GameSounds", "suspensionRearHitAC", Recipe::SuspensionHit, 1},
    {"GameSounds", "reverseBipAC", Recipe::ReverseBeep},
    {"GameSounds", "continuousAlarmAC", Recipe::AlarmContinuous},
    {"GameSounds", "intermittentAlarmAC", Recipe::AlarmIntermittent},
    {"GameSounds", "wiperAC[]", Recipe::Wiper},
    {"GameSounds", "slipTyreAsphaltAC", Recipe::SlipAsphalt},
    {"GameSounds", "slipTyreAsphaltTrailersAC", Recipe::SlipAsphaltTrailer},
    // The truck plays the shoulder and terrain slips 2.5 times faster.
    {"GameSounds", "slipTyreBanquinaAC", Recipe::SlipShoulder, 0, 2.5},
    {"GameSounds", "slipTyreTerrenoAC", Recipe::SlipDirt, 0, 2.5},
    {"GameSounds", "slipTyreSoloLlantaAC", Recipe::SlipRim},
    {"GameSounds", "tyreExplodeAC", Recipe::TyreBurst},
    {"GameSounds", "tyreBreakAC", Recipe::TyreRemove},
    {"GameSounds", "windAC", Recipe::Wind},
    {"GameSounds", "contactKeyAC", Recipe::IgnitionKey},
    {"GameSounds", "bumpMetalAC[]", Recipe::MetalBump},
    {"GameSounds", "hookingAC", Recipe::Coupling},
    {"GameSounds", "palancaEngancheAC", Recipe::CouplingLever},
    {"GameSounds", "legsAC", Recipe::TrailerLegs},
    {"GameSounds", "repairTaller", Recipe::WorkshopRepair},
    {"GameSounds", "fuelPourAC", Recipe::FuelPour},
    {"GameSounds", "fuelNozzleStartAC", Recipe::FuelNozzleStart},
    {"GameSounds", "fuelNozzleEndAC", Recipe::FuelNozzleEnd},
    {"GameSounds", "oilPourAC", Recipe::OilPour},
    {"GameSounds", "coolantPourAC", Recipe::CoolantPour},
};

// Rows are tried from top to bottom and the first whose word occurs anywhere in the key wins,
// wherever in the key it stands. A word that contains another must therefore come first: "repair"
// before "air", "starter" before "start", "crash_hard" before "crash". Order also settles keys
// with two words: "tyre_burst" is a burst because that row precedes "tyre". Words must be written
// in lower case, as the key is lowered before the search.
struct WordRecipe {
    const char* word;
    Recipe recipe;
    int grade = 0;
};

// For fields the table does not know: the first word found in the key (lower case) decides.
const WordRecipe kWords[] = {
    {"music", Recipe::Music},
    {"idle", Recipe::EngineIdle},
    {"load", Recipe::EngineLoad},
    {"broken", Recipe::EngineBroken},
    {"retention", Recipe::EngineOverrun},
    {"exhaustbrake_end", Recipe::ExhaustBrakeRelease},
    {"exhaustbrake", Recipe::ExhaustBrake},
    {"enginebrake", Recipe::JakeBrake},
    {"turbo", Recipe::TurboBlowOff, 1},
    {"starter", Recipe::WeakStart},
    {"start", Recipe::EngineStart},
    {"stop", Recipe::EngineStop},
    {"crash_hard", Recipe::Crash, 2},
    {"crash_med", Recipe::Crash, 1},
    {"crash", Recipe::Crash, 0},
    {"glass", Recipe::Glass},
    {"compressor_end", Recipe::CompressorUnload},
    {"compressor", Recipe::Compressor},
    {"brake_air", Recipe::BrakeAir, 1},
    {"axle", Recipe::AxleLift},
    {"repair", Recipe::WorkshopRepair},
    {"air", Recipe::AirValve},
    {"grind", Recipe::GearGrind},
    {"gear", Recipe::GearShift},
    {"shift", Recipe::GearShift},
    {"key", Recipe::IgnitionKey},
    {"lever", Recipe::CouplingLever},
    {"coupl", Recipe::Coupling},
    {"legs", Recipe::TrailerLegs},
    {"wiper", Recipe::Wiper},
    {"suspension", Recipe::SuspensionHit},
    {"bump", Recipe::MetalBump},
    {"metal", Recipe::MetalBump},
    {"burst", Recipe::TyreBurst},
    {"tyre", Recipe::TyreRemove},
    {"rim", Recipe::SlipRim},
    {"dirt", Recipe::SlipDirt},
    {"shoulder", Recipe::SlipShoulder},
    {"slip", Recipe::SlipAsphalt},
    {"reverse", Recipe::ReverseBeep},
    {"beep", Recipe::ReverseBeep},
    {"alarm", Recipe::AlarmIntermittent},
    {"wind", Recipe::Wind},
    {"premium", Recipe::PremiumWin},
    {"cash_count", Recipe::CashCount},
    {"cash", Recipe::CashRegister},
    {"money", Recipe::CashRegister},
};

// "crashSoundSoftAC[1]" -> "crashSoundSoftAC[]" and 1 (the last index is the variant).
std::string Pattern(const std::string& field, int& variant) {
    // Static, so the expression is compiled once and not for each field.
    static const std::regex index(R"(\[(\d+)\])");
    std::string out;
    variant = 0;
    auto begin = std::sregex_iterator(field.begin(), field.end(), index);
    // Where the text not yet copied begins.
    size_t at = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // position() counts from the start of the whole field, not from the previous match, so the
        // piece between two indices runs from `at` for position minus `at` characters.
        out += field.substr(at, static_cast<size_t>(it->position()) - at) + "[]";
        at = static_cast<size_t>(it->position() + it->length());
        // Each round overwrites the last, which leaves the final index standing: "a[2].b[5]" gives
        // "a[].b[]" and 5. std::stoi throws if the digits do not fit an int.
        variant = std::stoi((*it)[1]);
    }
    // The rest after the last index, such as ".clip". A field with no index comes back whole, with
    // variant 0.
    return out + field.substr(at);
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes beyond ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A key's own number at its end ("sfx_crash_soft_2" -> 1), for variants whose field says none.
int TrailingVariant(const std::string& key) {
    // The number must follow an underscore and end the key: "bump_3" gives 2, while "bump3" and
    // "bump_3_low" give 0. Keys count from 1 and variants from 0, hence the subtraction; the clamp
    // keeps "bump_0" at 0 instead of -1.
    static const std::regex number(R"(_(\d+)$)");
    std::smatch m;
    return std::regex_search(key, m, number) ? std::max(0, std::stoi(m[1]) - 1) : 0;
}

// Relies on the order of the enum: everything from EngineIdle to WeakStart counts as an engine
// recipe except TurboBlowOff, whose builder takes no engine. A new recipe that needs the engine
// has to be placed before WeakStart, and one that does not has to go after it, or be excluded here
// as well.
bool IsEngineRecipe(Recipe r) {
    return r <= Recipe::WeakStart && r != Recipe::TurboBlowOff;
}

// Each builder receives the key and just those fields of the request that shape its clip. Several
// builders seed their random generator from the key, so the key is an input to the sound and not
// merely its label. If a builder is given another field, Describe must include it too.
Sound Make(const SoundRequest& r) {
    const std::string& k = r.key;
    switch (r.recipe) {
        case Recipe::EngineIdle:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::Idle);
        case Recipe::EngineLoad:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::Load);
        case Recipe::EngineBroken:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::Broken);
        case Recipe::EngineOverrun:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::Overrun);
        case Recipe::JakeBrake:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::JakeBrake);
        case Recipe::ExhaustBrake:
            return EngineLayer(k, r.engine, r.rpm, EngineMode::ExhaustBrake);
        case Recipe::ExhaustBrakeRelease:
            return ExhaustBrakeRelease(k, r.engine);
        case Recipe::TurboBlowOff:
            return TurboBlowOff(k, r.grade);
        case Recipe::EngineStart:
            return EngineStart(k, r.engine, r.startSeconds);
        case Recipe::EngineStop:
            return EngineStop(k, r.engine);
        case Recipe::WeakStart:
            return WeakStart(k, r.engine);
        case Recipe::CashRegister:
            return CashRegister(k);
        case Recipe::PremiumWin:
            return PremiumWin(k);
        case Recipe::CashCount:
            return CashCountLoop(k);
        case Recipe::AirValve:
            return AirValve(k);
        case Recipe::BrakeAir:
            return BrakeAirRelease(k, r.grade);
        case Recipe::AxleLift:
            return AxleLiftLoop(k);
        case Recipe::Compressor:
            return CompressorLoop(k);
        case Recipe::CompressorUnload:
            return CompressorUnload(k);
        case Recipe::InflatorBeep:
            return InflatorBeep(k);
        case Recipe::InflatorDone:
            return InflatorDone(k);
        case Recipe::GearShift:
            return GearShift(k);
        case Recipe::GearGrind:
            return GearGrind(k);
        case Recipe::IgnitionKey:
            return IgnitionKey(k);
        case Recipe::Coupling:
            return Coupling(k);
        case Recipe::CouplingLever:
            return CouplingLever(k);
        case Recipe::TrailerLegs:
            return TrailerLegs(k);
        case Recipe::WorkshopRepair:
            return WorkshopRepair(k);
        case Recipe::FuelPour:
            return FuelPourLoop(k);
        case Recipe::FuelNozzleStart:
            return FuelNozzleStart(k);
        case Recipe::FuelNozzleEnd:
            return FuelNozzleEnd(k);
        case Recipe::OilPour:
            return OilPourLoop(k);
        case Recipe::CoolantPour:
            return CoolantPourLoop(k);
        case Recipe::Wiper:
            return Wiper(k, r.variant);
        case Recipe::Crash:
            return Crash(k, r.grade, r.variant);
        case Recipe::Glass:
            return Glass(k, r.variant);
        case Recipe::SuspensionHit:
            return SuspensionHit(k, r.grade);
        case Recipe::MetalBump:
            return MetalBump(k, r.variant);
        case Recipe::TyreBurst:
            return TyreBurst(k);
        case Recipe::TyreRemove:
            return TyreRemove(k);
        case Recipe::SlipAsphalt:
            return TyreSqueal(k, false);
        case Recipe::SlipAsphaltTrailer:
            return TyreSqueal(k, true);
        // The two loose-ground slips are the builders that are told the playback speed, 2.5 when
        // the request came from the field table.
        case Recipe::SlipShoulder:
            return GravelSlip(k, r.pitch);
        case Recipe::SlipDirt:
            return DirtSlip(k, r.pitch);
        case Recipe::SlipRim:
            return RimScrape(k);
        case Recipe::ReverseBeep:
            return ReverseBeep(k);
        case Recipe::AlarmContinuous:
            return AlarmContinuous(k);
        case Recipe::AlarmIntermittent:
            return AlarmIntermittent(k);
        case Recipe::Wind:
            return WindLoop(k);
        case Recipe::Music:
            return MusicTrack(k, r.variant);
        case Recipe::Placeholder:
            break;
    }
    // Reached by Placeholder and by any recipe without a case. The switch has no default label, so
    // a compiler that checks enum switches can point out a forgotten one.
    return Placeholder(k);
}

}  // namespace

// A hardest brake release with key "brake_max" reads "brake_max|15|2|0|0|0|1": key, recipe number,
// grade, variant, rpm, start seconds, pitch. The recipe is written as its number, so inserting an
// enumerator changes the text of every recipe after it. The source and the guessed flag stay out
// because they do not affect the clip.
std::string SoundRequest::Describe() const {
    std::ostringstream out;
    out << key << '|' << static_cast<int>(recipe) << '|' << grade << '|' << variant << '|' << rpm << '|'
        << startSeconds << '|' << pitch;
    // Other recipes never have their engine filled in, so its fields would add nothing.
    if (IsEngineRecipe(recipe)) {
        out << '|' << engine.name << '|' << engine.cylinders << '|' << engine.vee << '|' << engine.litres
            << '|' << engine.hp << '|' << engine.idleRpm << '|' << engine.maxRpm;
    }
    return out.str();
}

std::vector<SoundRequest> PlanSounds(const DataSounds& data, std::vector<std::string>& notes) {
    std::vector<SoundRequest> requests;
    // Holds positions in `requests` and not pointers, since the vector moves its elements as it
    // grows.
    std::map<std::string, size_t> byKey;
    for (const SoundUse& use : data.uses) {
        SoundRequest r;
        r.key = use.key;
        r.source = use.type + "/" + use.asset + " " + use.field;
        // Sets the variant as well, whether or not the table knows the field.
        // "crashSoundHardAC[1]" of GameSounds becomes "crashSoundHardAC[]", finds grade 2 and
        // keeps variant 1.
        const std::string pattern = Pattern(use.field, r.variant);
        double pitch = 1.0;
        const auto known = std::find_if(std::begin(kFields), std::end(kFields), [&](const FieldRecipe& f) {
            return use.type == f.type && pattern == f.field;
        });
        if (known != std::end(kFields)) {
            r.recipe = known->recipe;
            r.grade = known->grade;
            pitch = known->pitch;
        } else {
            // The lowered copy serves the search alone; the request keeps the key as the data
            // spells it.
            const std::string key = Lower(use.key);
            const auto word = std::find_if(std::begin(kWords), std::end(kWords), [&](const WordRecipe& w) {
                return key.find(w.word) != std::string::npos;
            });
            r.recipe = word != std::end(kWords) ? word->recipe : Recipe::Placeholder;
            r.grade = word != std::end(kWords) ? word->grade : 0;
            // An index in the field outranks the key's number. Index 0 and no index look alike
            // here, so in both cases the key's ending decides: "sfx_crash_hard_3" gets grade 2
            // from its word and variant 2 from its number.
            if (r.variant == 0) r.variant = TrailingVariant(use.key);
            r.guessed = true;
        }
        r.pitch = pitch;
        // Only what the clip depends on is kept, so that equal uses compare equal.
        if (IsEngineRecipe(r.recipe)) {
            // A use without a positive speed falls back to 1200 rpm, so an engine builder is not
            // handed zero. A use without an engine leaves the default EngineCharacter in place.
            r.rpm = use.rpm > 0 ? use.rpm : 1200.0;
            if (use.engine) r.engine = *use.engine;
        }
        if (r.recipe == Recipe::EngineStart) r.startSeconds = use.startSeconds > 0 ? use.startSeconds : 1.2;

        const auto seen = byKey.find(r.key);
        if (seen != byKey.end()) {
            const SoundRequest& first = requests[seen->second];
            // A different recipe or grade counts as a conflict. A repeat that differs in other
            // ways, such as rpm or variant, is dropped without a note.
            if (first.recipe != r.recipe || first.grade != r.grade) {
                notes.push_back("'" + r.key + "' is named by " + first.source + " and by " + r.source +
                                " for different sounds; the first decides");
            }
            continue;
        }
        // Comes after the check for repeats, so a guessed key is reported once however many fields
        // name it.
        if (r.guessed) {
            notes.push_back("'" + r.key + "' (" + r.source + "): no recipe for the field; " +
                            (r.recipe == Recipe::Placeholder ? "a placeholder stands in"
                                                             : "chosen from the key's words"));
        }
        // The size before the push is the index the request will get, and the key must be read
        // before the move empties it.
        byKey[r.key] = requests.size();
        requests.push_back(std::move(r));
    }
    return requests;
}

Encoding EncodingOf(Recipe recipe) {
    return recipe == Recipe::Music ? Encoding::Vorbis : Encoding::Pcm16;
}

// The encoding is set after the builder returns and replaces whatever the builder left there, so
// EncodingOf alone decides it and can be asked without rendering a clip.
Sound Build(const SoundRequest& r) {
    Sound s = Make(r);
    s.encoding = EncodingOf(r.recipe);
    return s;
}

}  // namespace soundgen
