#pragma once

// Everything the powertrain parts (Engine, Clutch, Battery, GearBox, Differential, Brake,
// PlayerDriveAssist) read of the truck and the level, in one place. Vehicle owns one, points the
// parts at it in their Setup, and keeps it current:
//
//   once, before the parts' Setup:  the part pointers, options, saveData, profile, mapScale,
//                                   isTutorial, services, the three fuel pointers into Chasis, and
//                                   `axles` sized to the chassis' axle count (Brake::Setup reads it)
//   every frame, before the input step:  inputs
//   every physics step, before PlayerDriveAssist::Process:  motion, axles, electricLoads,
//                                   trailerConnected, airTemperature
//
// The values of a step are those Vehicle::Process has when it starts the parts (its items 1 to 7);
// the chassis runs last in the step, so its wheel values do not change while the parts run.
//
// Order, as the truck runs them:
//   set-up    differential.Setup(ctx, diffSpecs); engine.Setup(ctx, engSpecs, lub, ref);
//             battery.Setup(ctx, battSpecs); gearBox.Setup(ctx, gbSpecs) (runs driveAssist->Setup);
//             clutch.Setup(ctx); brake.Setup(ctx)
//   frame     gearBox.ProcessInput(); driveAssist->ProcessInput()
//   physics   driveAssist->Process(); clutch.Process();
//             engine.Process(driveAssist->throttle, gearBox, clutch, differential.Ratio());
//             brake.Process(ctx.axles, driveAssist->brake, ctx.inputs.brakeInput);
//             gearBox.Process(); differential.Process(); battery.Process()
//   delayed   engine, gearBox, differential, [chassis], clutch .SetRandomFailures()

#include <vector>

#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/DriverInputs.h"
#include "game/truck/PowertrainServices.h"

namespace game {

class Engine;
class Clutch;
class Battery;
class GearBox;
class Differential;
class Brake;
class PlayerDriveAssist;

// Speeds of the body and the driven wheels in the current physics step.
struct TruckMotion {
    float kmhRigidbody = 0.0f;                // km/h along the truck's forward axis, never negative
    float kmhRigidbodyWSign = 0.0f;           // km/h, negative rolling backwards
    float kmhSpeedometre = 0.0f;              // km/h from the front axle's wheels, never negative
    float kmhTractionWheel = 0.0f;            // km/h of the driven wheels, never negative
    float acceleration = 0.0f;                // m/s², forward
    float frontalTilt = 0.0f;                 // m, front contacts above the rear ones (climbing > 0)
    int tractionWheelRPM = 0;                 // Chasis::GetAverageAxlesRPM(OnlyWithTraction), signed
    float roadWheelRPM = 0.0f;                // rpm the driven wheels would turn at rolling without slip, signed
    float tractionAxlesAvgRPM = 0.0f;         // Chasis::tractionAxlesAvgRPM, rpm, never negative
    float averageForwardSlipTraction = 0.0f;  // Chasis::averageForwardSlipTraction
};

// One chassis axle as the brake reads it, in the chassis' axle order.
struct BrakeAxleInput {
    bool hasBrake = false;
    bool hasHandBrake = false;
    bool isFrontAxle = false;
    float ratedLoad = 0.0f;  // kg the axle is built for (its specs); 0 when unknown
    float load = -1.0f;      // kg it carries now (both wheels' contacts); below 0 when unknown
    // (|forward slip| + |sideways slip|) / 2 of each wheel's ground contact; 0 off the ground.
    float leftSlip = 0.0f;
    float rightSlip = 0.0f;
};

// The electrical consumers the battery feeds: the cab's lamps and stereo report them (Vehicle::CabLoads).
struct ElectricLoads {
    enum class MainLamps { Off, Reglamentary, Lo, Hi };
    MainLamps mainLamps = MainLamps::Off;  // the main lamps; turn lights and beacons count as Off
    bool frontFogOn = false;
    bool rearFogOn = false;
    bool stereoOn = false;  // playing and not switched off by hand
    bool wipersOn = false;
};

struct PowertrainContext {
    Engine* engine = nullptr;
    Clutch* clutch = nullptr;
    Battery* battery = nullptr;
    GearBox* gearBox = nullptr;
    Differential* differential = nullptr;
    Brake* brake = nullptr;
    PlayerDriveAssist* driveAssist = nullptr;

    const GameOptions* options = nullptr;    // the tuning asset (ResourcesManager::Options())
    TruckSaveData* saveData = nullptr;       // the truck's own record (Vehicle::saveData)
    const PlayerProfile* profile = nullptr;  // for the workshop discount, read when a price is asked
    int mapScale = 1;                        // LevelInfo::mapScale()
    bool isTutorial = false;                 // LevelInfo::isTutorial()
    float airTemperature = 20.0f;            // °C, TruckWorld::AirTemperature()
    PowertrainServices* services = nullptr;

    // Chassis fuel tanks, litres: the engine draws from them. Null reads as an empty tank.
    float* fuelLeft = nullptr;
    float* fuelPremiumLeft = nullptr;
    const float* fuelPremiumPercent = nullptr;  // percent of the 40-litre premium tank

    bool trailerConnected = false;  // Chasis::status is Connected
    DriverInputs inputs;
    TruckMotion motion;
    std::vector<BrakeAxleInput> axles;
    ElectricLoads electricLoads;

    const GameOptions& Options() const {
        static const GameOptions defaults;
        return options ? *options : defaults;
    }
    PowertrainServices& Services() const { return services ? *services : PowertrainServices::None(); }
    bool WorkshopDiscount() const { return profile && profile->bonus && profile->bonus->discountTaller; }
    float FuelLeft() const { return fuelLeft ? *fuelLeft : 0.0f; }
    float FuelPremiumLeft() const { return fuelPremiumLeft ? *fuelPremiumLeft : 0.0f; }
    float FuelPremiumPercent() const { return fuelPremiumPercent ? *fuelPremiumPercent : 0.0f; }
};

}  // namespace game
