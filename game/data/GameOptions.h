#pragma once

// The global tuning asset: the whole catalogue and every constant not tied to one model.
//
// For the profile code: the scramble key of the stored profile is `profileScrambleKey` below
// (GameOptions::kDefaultProfileScrambleKey when the data file does not set it). Only its low 16 bits
// take effect; changing it makes every existing save fail its check.

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "game/data/AxleSpecs.h"
#include "game/data/BattSpecs.h"
#include "game/data/Country.h"
#include "game/data/CurveJson.h"
#include "game/data/DataRef.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSoundSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameDataAsset.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LicenseSpecs.h"
#include "game/data/LoadSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/RimSpecs.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/data/TyreSpecs.h"

namespace game {

class GameOptions : public GameDataAsset {
  public:
    // Scramble key bits; only the low 16 take effect.
    static constexpr int kDefaultProfileScrambleKey = 0x6C3A007F;

    // Support link.
    std::string supportURL;  // web address the support button opens

    // Catalogue lists, in the order authored. `Licenses` ascends in `requieredPoints`.
    std::vector<Country> countries;                         // the country list
    std::vector<DataRef<TruckSpecs>> trucks;                // asset names of every truck model
    std::vector<DataRef<TrailerSpecs>> trailers;            // asset names of every trailer model
    std::vector<DataRef<LicenseSpecs>> Licenses;            // asset names of the licences, ascending
    std::vector<DataRef<LoadSpecs>> loads;                  // asset names of every cargo type
    std::vector<DataRef<LubricantSpecs>> lubricants;        // asset names of every engine oil
    std::vector<DataRef<RefrigerantSpecs>> refrigerants;    // asset names of every coolant
    std::vector<DataRef<TyreSpecs>> tyres;                  // asset names of every tyre model
    std::vector<DataRef<RimSpecs>> rims;                    // asset names of every rim model
    std::vector<DataRef<GearBoxSpecs>> gearboxes;           // asset names of every gearbox
    std::vector<DataRef<BattSpecs>> batteries;              // asset names of every battery
    std::vector<DataRef<DifferentialSpecs>> differentials;  // asset names of every final drive
    std::vector<DataRef<EngineSpecs>> engines;              // asset names of every engine
    std::vector<DataRef<AxleSpecs>> axles;                  // asset names of every axle suspension
    std::vector<DataRef<EngineSoundSpecs>> engineSounds;    // asset names of every engine sound set

    // Map scales.
    int rutaScale = 1;    // factor: one real km on the road counts as this many
    int citiesScale = 1;  // factor: the same near a city

    // Pay multipliers of the official maps.
    float multMapArgChlLarge = 1;     // factor of the pay on that map
    float multMapBraNorthMedium = 1;  // factor of the pay on that map
    float multMapArgNorthSmall = 1;   // factor of the pay on that map
    float multMapUsWestLarge = 1;     // factor of the pay on that map

    // Fines and tolls.
    int penalidadChoque = 0;  // whole money units per crash
    int multaSemaforo = 0;    // whole money units per red light
    int multaVelocidad = 0;   // whole money units per speeding fine
    int peaje = 0;            // whole money units per toll

    // Job rules.
    float secXkm = 0;                     // s of time limit per km of route
    int maxTimePaymentModPercentage = 0;  // %, exclusive bound of the draw that cuts pay and adds time
    int kmNeededToGetNextLicense = 0;     // km of job that earn a licence's pointsToAward
    int penaltyNoTruckPercentage = 0;     // % of pay cut for a lent truck
    int penaltyNoTrailerPercentage = 0;   // % of pay cut for a lent trailer
    int maxOverloadPercentage = 0;        // %, largest overload the job dialog offers

    // Useful lives in km at 80 km/h of use: a part is worn out when its model hours × 80 reach its life.
    // A model hour is kUseHoursPerModelHour hours of use on the odometer's clock (an hour driven at map
    // scale m runs the odometer m hours at 80 km/h but the parts m / 6400 model hours), so a life of
    // L lasts about L × 6400 km of odometer: the lives below are authored for play, and a generated
    // vehicle's history (odometer km ÷ 80 hours) is divided by it.
    static constexpr float kUseHoursPerModelHour = 6400.0f;
    float airFilterUL = 0;        // km at 80 km/h of use
    float ringsUL = 0;            // km at 80 km/h of use
    float connectingRodsUL = 0;   // km at 80 km/h of use
    float waterPumpUL = 0;        // km at 80 km/h of use
    float radiatorUL = 0;         // km at 80 km/h of use
    float alternatorUL = 0;       // km at 80 km/h of use
    float airCompressorUL = 0;    // km at 80 km/h of use
    float gearBoxUL = 0;          // km at 80 km/h of use
    float gearBoxOilUL = 0;       // km at 80 km/h of use
    float differentialUL = 0;     // km at 80 km/h of use
    float differentialOilUL = 0;  // km at 80 km/h of use
    float clutchUL = 0;           // km at 80 km/h of use

    // Service prices.
    int priceParcheCubierta = 0;         // whole money units per tyre patched
    int priceLtsNafta = 0;               // whole money units per L of diesel
    int priceLtsNaftaPremium = 0;        // premium money per 500 L of premium fuel
    int pricePenteInstall = 0;           // whole money units
    int priceLimiterInstall = 0;         // premium money
    int baseTowPrice = 0;                // whole money units per tow
    int excedentTowPerKmPrice = 0;       // whole money units per km of tow beyond the base distance
    int towBattPercentPrice = 0;         // % of the tow price for a roadside battery or tyre service
    int fullBodyRepairPercentage = 0;    // % of the truck's defaultPrice for a full body repair
    int gpsInstallPrice = 0;             // whole money units
    int priceGearboxOilChange = 0;       // whole money units
    int priceDifferentialOilChange = 0;  // whole money units
    int priceChargeBatt = 0;             // whole money units
    int priceSuspensionAjustement = 0;   // whole money units
    int pricePaintBody = 0;              // whole money units
    int priceChangeSkin = 0;             // whole money units
    int priceChangeLamp = 0;             // whole money units

    // Repair prices in percent of the engine's, the gearbox's or the differential's price.
    int pricePercentageAirFilter = 0;       // % of the engine's price
    int pricePercentageAlternator = 0;      // % of the engine's price
    int pricePercentageRadiator = 0;        // % of the engine's price
    int pricePercentageCoolingFan = 0;      // % of the engine's price
    int pricePercentageWaterPump = 0;       // % of the engine's price
    int pricePercentageCarter = 0;          // % of the engine's price
    int pricePercentageRings = 0;           // % of the engine's price
    int pricePercentageConnectingRods = 0;  // % of the engine's price
    int pricePercentageAirCompressor = 0;   // % of the engine's price
    int pricePercentageGearBox = 0;         // % of the gearbox's price
    int pricePercentageClutch = 0;          // % of the gearbox's price
    int pricePercentageDifferential = 0;    // % of the differential's price

    // Price multipliers of the assets' prices.
    float trucksPriceMultiplier = 1;         // factor
    float trailersPriceMultiplier = 1;       // factor
    float enginesPriceMultiplier = 1;        // factor
    float gearboxesPriceMultiplier = 1;      // factor
    float differentialsPriceMultiplier = 1;  // factor
    float tyresPriceMultiplier = 1;          // factor
    float rimsPriceMultiplier = 1;           // factor
    float batterysPriceMultiplier = 1;       // factor
    float lubricantsPriceMultiplier = 1;     // factor
    float coolantsPriceMultiplier = 1;       // factor

    // Bonus percentages: the menu bonuses, then the end-of-job bonuses.
    int menuTimeBonus = 0;          // % more time for the next job
    int menuMoneyBonus = 0;         // % more pay for the next job
    int menuXPBonus = 0;            // % more experience for the next job
    int menuFuelBonus = 0;          // % off the next refuel
    int menuTollBonus = 0;          // % off the next toll
    int menuTowBonus = 0;           // % off the next tow
    int menuRepairBonus = 0;        // % off the next workshop service
    int menuShopVehiclesBonus = 0;  // % off the next vehicle bought
    int inGameTimeBonus = 0;        // % of pay and experience for arriving in time
    int inGameRespectBonus = 0;     // % of pay and experience for no red light
    int inGameSafeBonus = 0;        // % of pay and experience for no crash
    int inGamePerfectLoad = 0;      // % of experience for a perfect park at loading
    int inGamePerfectUnload = 0;    // % of experience for a perfect park at unloading

    // Curves and looks.
    engine::AnimationCurve engineOilProtectionCurve;  // protection factor over oil health 0..100
    engine::AnimationCurve engineOilViscosityCurve;   // viscosity factor over oil temperature, °C
    AssetReferenceSprite noTyreIcon;                  // picture key of a wheel without a tyre
    engine::Gradient exhaustSmokeColor;               // smoke colour over piston-ring health / 100
    std::vector<engine::Color> bodyColorTint;         // RGBA 0..1 each

    // Crash and deformation. A contact scores |impulse in N·s|² / 1 600 000; impactForceCurve turns the
    // score into the push the pieces deform with (about 1..20).
    float deformationThreshold = 0;           // crash score from which a crash deforms
    engine::AnimationCurve impactAreaCurve;   // m of dent radius over the push
    engine::AnimationCurve impactForceCurve;  // push over crash score

    // Detachable pieces: mesh volume, deformation at which it falls, mass of the falling body.
    float frontBumperMeshVolume = 0;   // m³
    int frontBumperPercentToFall = 0;  // deformation measure (no unit) to tear off; 0 never
    int frontBumperRbMass = 0;         // kg
    float engineMeshVolume = 0;        // m³
    int enginePercentToFall = 0;       // deformation measure (no unit) to tear off; 0 never
    int engineRbMass = 0;              // kg
    float radiatorMeshVolume = 0;      // m³
    int radiatorPercentToFall = 0;     // deformation measure (no unit) to tear off; 0 never
    int radiatorRbMass = 0;            // kg
    float poleaMeshVolume = 0;         // m³
    int poleaPercentToFall = 0;        // deformation measure (no unit) to tear off; 0 never
    int poleaRbMass = 0;               // kg
    float engineFanMeshVolume = 0;     // m³
    int engineFanPercentToFall = 0;    // deformation measure (no unit) to tear off; 0 never
    int engineFanRbMass = 0;           // kg
    float capotBigMeshVolume = 0;      // m³
    int capotBigPercentToFall = 0;     // deformation measure (no unit) to tear off; 0 never
    int capotBigRbMass = 0;            // kg
    float capotSmallMeshVolume = 0;    // m³
    int capotSmallPercentToFall = 0;   // deformation measure (no unit) to tear off; 0 never
    int capotSmallRbMass = 0;          // kg
    float polyVMeshVolume = 0;         // m³
    int polyVPercentToFall = 0;        // deformation measure (no unit) to tear off; 0 never
    int polyVRbMass = 0;               // kg
    float aleronBigMeshVolume = 0;     // m³
    int aleronBigPercentToFall = 0;    // deformation measure (no unit) to tear off; 0 never
    int aleronBigRbMass = 0;           // kg
    float aleronSmallMeshVolume = 0;   // m³
    int aleronSmallPercentToFall = 0;  // deformation measure (no unit) to tear off; 0 never
    int aleronSmallRbMass = 0;         // kg
    float sunshieldMeshVolume = 0;     // m³
    int sunshieldPercentToFall = 0;    // deformation measure (no unit) to tear off; 0 never
    int sunshieldRbMass = 0;           // kg

    // Caps of the graphics settings.
    int maxAutoReduceFlickDistance = 0;  // m, cap of the recentring distance
    int maxParticlesExhaust = 0;         // count, cap
    int maxParticlesEngineFail = 0;      // count, cap
    int maxParticlesBrakeFail = 0;       // count, cap
    int maxParticlesRain = 0;            // count, cap
    int maxParticlesRainWindshield = 0;  // count, cap
    int minViewDistance = 0;             // m, shortest view distance

    // Others.
    int gpsCoordMask = 0;                         // physics layer mask of the road nodes
    engine::AnimationCurve tyreTempVsPressCurve;  // pressure factor over tyre °C; PSI = air × it × 0.275

    // Scramble key of the stored profile (see the top of this file).
    int profileScrambleKey = kDefaultProfileScrambleKey;  // key bits; only the low 16 take effect

    HV_FIELDS(supportURL, countries, trucks, trailers, Licenses, loads, lubricants, refrigerants, tyres, rims,
              gearboxes, batteries, differentials, engines, axles, engineSounds, rutaScale, citiesScale,
              multMapArgChlLarge, multMapBraNorthMedium, multMapArgNorthSmall, multMapUsWestLarge,
              penalidadChoque, multaSemaforo, multaVelocidad, peaje, secXkm, maxTimePaymentModPercentage,
              kmNeededToGetNextLicense, penaltyNoTruckPercentage, penaltyNoTrailerPercentage,
              maxOverloadPercentage, airFilterUL, ringsUL, connectingRodsUL, waterPumpUL, radiatorUL,
              alternatorUL, airCompressorUL, gearBoxUL, gearBoxOilUL, differentialUL, differentialOilUL,
              clutchUL, priceParcheCubierta, priceLtsNafta, priceLtsNaftaPremium, pricePenteInstall,
              priceLimiterInstall, baseTowPrice, excedentTowPerKmPrice, towBattPercentPrice,
              fullBodyRepairPercentage, gpsInstallPrice, priceGearboxOilChange, priceDifferentialOilChange,
              priceChargeBatt, priceSuspensionAjustement, pricePaintBody, priceChangeSkin, priceChangeLamp,
              pricePercentageAirFilter, pricePercentageAlternator, pricePercentageRadiator,
              pricePercentageCoolingFan, pricePercentageWaterPump, pricePercentageCarter,
              pricePercentageRings, pricePercentageConnectingRods, pricePercentageAirCompressor,
              pricePercentageGearBox, pricePercentageClutch, pricePercentageDifferential,
              trucksPriceMultiplier, trailersPriceMultiplier, enginesPriceMultiplier,
              gearboxesPriceMultiplier, differentialsPriceMultiplier, tyresPriceMultiplier,
              rimsPriceMultiplier, batterysPriceMultiplier, lubricantsPriceMultiplier,
              coolantsPriceMultiplier, menuTimeBonus, menuMoneyBonus, menuXPBonus, menuFuelBonus,
              menuTollBonus, menuTowBonus, menuRepairBonus, menuShopVehiclesBonus, inGameTimeBonus,
              inGameRespectBonus, inGameSafeBonus, inGamePerfectLoad, inGamePerfectUnload,
              engineOilProtectionCurve, engineOilViscosityCurve, noTyreIcon, exhaustSmokeColor, bodyColorTint,
              deformationThreshold, impactAreaCurve, impactForceCurve, frontBumperMeshVolume,
              frontBumperPercentToFall, frontBumperRbMass, engineMeshVolume, enginePercentToFall,
              engineRbMass, radiatorMeshVolume, radiatorPercentToFall, radiatorRbMass, poleaMeshVolume,
              poleaPercentToFall, poleaRbMass, engineFanMeshVolume, engineFanPercentToFall, engineFanRbMass,
              capotBigMeshVolume, capotBigPercentToFall, capotBigRbMass, capotSmallMeshVolume,
              capotSmallPercentToFall, capotSmallRbMass, polyVMeshVolume, polyVPercentToFall, polyVRbMass,
              aleronBigMeshVolume, aleronBigPercentToFall, aleronBigRbMass, aleronSmallMeshVolume,
              aleronSmallPercentToFall, aleronSmallRbMass, sunshieldMeshVolume, sunshieldPercentToFall,
              sunshieldRbMass, maxAutoReduceFlickDistance, maxParticlesExhaust, maxParticlesEngineFail,
              maxParticlesBrakeFail, maxParticlesRain, maxParticlesRainWindshield, minViewDistance,
              gpsCoordMask, tyreTempVsPressCurve, profileScrambleKey)
};

}  // namespace game
