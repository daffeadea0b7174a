#pragma once

// The clips the data asks for, by family. Each builder seeds its randomness from the clip's name,
// so that two variants of one recipe differ and the same name always gives the same clip.

#include <string>

#include "DataSounds.h"
#include "Sound.h"

namespace soundgen {

// EngineSounds.cpp: loops at `rpm` (a whole number of engine cycles) in the engine's own voice.
enum class EngineMode { Idle, Load, Broken, Overrun, JakeBrake, ExhaustBrake };
Sound EngineLayer(const std::string& name, const EngineCharacter& engine, double rpm, EngineMode mode);
// Cranking for `crankSeconds`, catching, a flare and settling at idle.
Sound EngineStart(const std::string& name, const EngineCharacter& engine, double crankSeconds);
Sound EngineStop(const std::string& name, const EngineCharacter& engine);
// A flat battery: the starter drags the engine round slower and slower and it never catches.
Sound WeakStart(const std::string& name, const EngineCharacter& engine);
Sound ExhaustBrakeRelease(const std::string& name, const EngineCharacter& engine);

// AirSounds.cpp
Sound AirValve(const std::string& name);
// grade 0..2: a light, a medium and a full brake application let go.
Sound BrakeAirRelease(const std::string& name, int grade);
Sound AxleLiftLoop(const std::string& name);
Sound CompressorLoop(const std::string& name);
Sound CompressorUnload(const std::string& name);
// The turbo's blow-off valve; grade 0: a medium release, 1: a full one.
Sound TurboBlowOff(const std::string& name, int grade);

// CabSounds.cpp
Sound GearShift(const std::string& name);
Sound GearGrind(const std::string& name);
Sound IgnitionKey(const std::string& name);
Sound Coupling(const std::string& name);
Sound CouplingLever(const std::string& name);
// variant 0: the blades sweeping out, 1: coming back.
Sound Wiper(const std::string& name, int variant);
Sound TrailerLegs(const std::string& name);
Sound WorkshopRepair(const std::string& name);

// ImpactSounds.cpp; grade 0..2: soft, medium, hard.
Sound Crash(const std::string& name, int grade, int variant);
Sound Glass(const std::string& name, int variant);
// grade 0: a front axle, 1: a heavier rear one.
Sound SuspensionHit(const std::string& name, int grade);
Sound MetalBump(const std::string& name, int variant);
Sound TyreBurst(const std::string& name);
Sound TyreRemove(const std::string& name);

// TyreSounds.cpp: slip loops. `pitch` is the speed the game plays the clip at, so that it is heard
// as meant.
Sound TyreSqueal(const std::string& name, bool trailer);
Sound GravelSlip(const std::string& name, double pitch);
Sound DirtSlip(const std::string& name, double pitch);
Sound RimScrape(const std::string& name);

// WeatherSounds.cpp
Sound WindLoop(const std::string& name);

// PourSounds.cpp: pouring on foot. The pours loop; the nozzle's trigger and shut-off are one-shots.
Sound FuelPourLoop(const std::string& name);
Sound FuelNozzleStart(const std::string& name);
Sound FuelNozzleEnd(const std::string& name);
Sound OilPourLoop(const std::string& name);
Sound CoolantPourLoop(const std::string& name);

// SignalSounds.cpp
Sound CashRegister(const std::string& name);
Sound CashCountLoop(const std::string& name);
Sound PremiumWin(const std::string& name);
Sound ReverseBeep(const std::string& name);
Sound AlarmContinuous(const std::string& name);
Sound AlarmIntermittent(const std::string& name);
Sound InflatorBeep(const std::string& name);
Sound InflatorDone(const std::string& name);
// Stands in where the data names a sound no recipe knows: short, soft and plainly a placeholder.
Sound Placeholder(const std::string& name);

// Music.cpp: a song of `style` (0 driving country-rock, 1 synth, 2 lo-fi; others wrap round).
Sound MusicTrack(const std::string& name, int style);

}  // namespace soundgen
