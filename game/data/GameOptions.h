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
    static constexpr int kDefaultProfileScrambleKey = 0x6C3A007F;

    // Support link.
    std::string supportURL;

    // Catalogue lists, in the order authored. `Licenses` ascends in `requieredPoints`.
    std::vector<Country> countries;
    std::vector<DataRef<TruckSpecs>> trucks;
    std::vector<DataRef<TrailerSpecs>> trailers;
    std::vector<DataRef<LicenseSpecs>> Licenses;
    std::vector<DataRef<LoadSpecs>> loads;
    std::vector<DataRef<LubricantSpecs>> lubricants;
    std::vector<DataRef<RefrigerantSpecs>> refrigerants;
    std::vector<DataRef<TyreSpecs>> tyres;
    std::vector<DataRef<RimSpecs>> rims;
    std::vector<DataRef<GearBoxSpecs>> gearboxes;
    std::vector<DataRef<BattSpecs>> batteries;
    std::vector<DataRef<DifferentialSpecs>> differentials;
    std::vector<DataRef<EngineSpecs>> engines;
    std::vector<DataRef<AxleSpecs>> axles;
    std::vector<DataRef<EngineSoundSpecs>> engineSounds;

    // Map scales.
    int rutaScale = 1;
    int citiesScale = 1;

    // Pay multipliers of the official maps.
    float multMapArgChlLarge = 1;
    float multMapBraNorthMedium = 1;
    float multMapArgNorthSmall = 1;
    float multMapUsWestLarge = 1;

    // Fines and tolls.
    int penalidadChoque = 0;
    int multaSemaforo = 0;
    int multaVelocidad = 0;
    int peaje = 0;

    // Job rules.
    float secXkm = 0;
    int maxTimePaymentModPercentage = 0;
    int kmNeededToGetNextLicense = 0;
    int penaltyNoTruckPercentage = 0;
    int penaltyNoTrailerPercentage = 0;
    int maxOverloadPercentage = 0;

    // Useful lives, km.
    float airFilterUL = 0;
    float ringsUL = 0;
    float connectingRodsUL = 0;
    float waterPumpUL = 0;
    float radiatorUL = 0;
    float alternatorUL = 0;
    float airCompressorUL = 0;
    float gearBoxUL = 0;
    float gearBoxOilUL = 0;
    float differentialUL = 0;
    float differentialOilUL = 0;
    float clutchUL = 0;

    // Service prices.
    int priceParcheCubierta = 0;
    int priceLtsNafta = 0;
    int priceLtsNaftaPremium = 0;
    int pricePenteInstall = 0;
    int priceLimiterInstall = 0;
    int baseTowPrice = 0;
    int excedentTowPerKmPrice = 0;
    int towBattPercentPrice = 0;
    int fullBodyRepairPercentage = 0;
    int gpsInstallPrice = 0;
    int priceGearboxOilChange = 0;
    int priceDifferentialOilChange = 0;
    int priceChargeBatt = 0;
    int priceSuspensionAjustement = 0;
    int pricePaintBody = 0;
    int priceChangeSkin = 0;
    int priceChangeLamp = 0;

    // Repair prices in percent of the engine's, the gearbox's or the differential's price.
    int pricePercentageAirFilter = 0;
    int pricePercentageAlternator = 0;
    int pricePercentageRadiator = 0;
    int pricePercentageCoolingFan = 0;
    int pricePercentageWaterPump = 0;
    int pricePercentageCarter = 0;
    int pricePercentageRings = 0;
    int pricePercentageConnectingRods = 0;
    int pricePercentageAirCompressor = 0;
    int pricePercentageGearBox = 0;
    int pricePercentageClutch = 0;
    int pricePercentageDifferential = 0;

    // Price multipliers of the assets' prices.
    float trucksPriceMultiplier = 1;
    float trailersPriceMultiplier = 1;
    float enginesPriceMultiplier = 1;
    float gearboxesPriceMultiplier = 1;
    float differentialsPriceMultiplier = 1;
    float tyresPriceMultiplier = 1;
    float rimsPriceMultiplier = 1;
    float batterysPriceMultiplier = 1;
    float lubricantsPriceMultiplier = 1;
    float coolantsPriceMultiplier = 1;

    // Bonus percentages: the menu bonuses, then the end-of-job bonuses.
    int menuTimeBonus = 0;
    int menuMoneyBonus = 0;
    int menuXPBonus = 0;
    int menuFuelBonus = 0;
    int menuTollBonus = 0;
    int menuTowBonus = 0;
    int menuRepairBonus = 0;
    int menuShopVehiclesBonus = 0;
    int inGameTimeBonus = 0;
    int inGameRespectBonus = 0;
    int inGameSafeBonus = 0;
    int inGamePerfectLoad = 0;
    int inGamePerfectUnload = 0;

    // Curves and looks.
    engine::AnimationCurve engineOilProtectionCurve;
    engine::AnimationCurve engineOilViscosityCurve;
    AssetReferenceSprite noTyreIcon;
    engine::Gradient exhaustSmokeColor;
    std::vector<engine::Color> bodyColorTint;  // the paint shop's palette

    // Crash and deformation.
    float deformationThreshold = 0;
    engine::AnimationCurve impactAreaCurve;
    engine::AnimationCurve impactForceCurve;

    // Detachable pieces: mesh volume, damage percentage at which it falls, mass of the falling body.
    float frontBumperMeshVolume = 0;
    int frontBumperPercentToFall = 0;
    int frontBumperRbMass = 0;
    float engineMeshVolume = 0;
    int enginePercentToFall = 0;
    int engineRbMass = 0;
    float radiatorMeshVolume = 0;
    int radiatorPercentToFall = 0;
    int radiatorRbMass = 0;
    float poleaMeshVolume = 0;
    int poleaPercentToFall = 0;
    int poleaRbMass = 0;
    float engineFanMeshVolume = 0;
    int engineFanPercentToFall = 0;
    int engineFanRbMass = 0;
    float capotBigMeshVolume = 0;
    int capotBigPercentToFall = 0;
    int capotBigRbMass = 0;
    float capotSmallMeshVolume = 0;
    int capotSmallPercentToFall = 0;
    int capotSmallRbMass = 0;
    float polyVMeshVolume = 0;
    int polyVPercentToFall = 0;
    int polyVRbMass = 0;
    float aleronBigMeshVolume = 0;
    int aleronBigPercentToFall = 0;
    int aleronBigRbMass = 0;
    float aleronSmallMeshVolume = 0;
    int aleronSmallPercentToFall = 0;
    int aleronSmallRbMass = 0;
    float sunshieldMeshVolume = 0;
    int sunshieldPercentToFall = 0;
    int sunshieldRbMass = 0;

    // Caps of the graphics settings.
    int maxAutoReduceFlickDistance = 0;
    int maxParticlesExhaust = 0;
    int maxParticlesEngineFail = 0;
    int maxParticlesBrakeFail = 0;
    int maxParticlesRain = 0;
    int maxParticlesRainWindshield = 0;
    int minViewDistance = 0;

    // Others.
    int gpsCoordMask = 0;  // physics layer mask
    engine::AnimationCurve tyreTempVsPressCurve;

    // Scramble key of the stored profile (see the top of this file).
    int profileScrambleKey = kDefaultProfileScrambleKey;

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
