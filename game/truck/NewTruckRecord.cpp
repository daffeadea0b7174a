#include "game/truck/NewTruckRecord.h"

#include <string>

#include "game/core/SecureHelper.h"
#include "game/data/TruckSpecs.h"

namespace game {

namespace {

constexpr float kFullAirTank = 8.0f;
constexpr float kMiddleAxleHeight = 0.5f;

}  // namespace

std::string NewTruckRecord::NameOf(const GameDataAsset* asset) {
    return asset ? asset->name() : std::string();
}

std::shared_ptr<TyreSaveData> NewTruckRecord::NewTyre(const TyreSpecs* specs) {
    auto tyre = std::make_shared<TyreSaveData>();
    tyre->specsId = NameOf(specs);
    tyre->hasMigredFromPressureToVolume = true;
    tyre->airPressure = 110.0f;
    tyre->airVolume = 20.0f;
    return tyre;
}

std::shared_ptr<RimSaveData> NewTruckRecord::NewRim(const RimSpecs* specs) {
    auto rim = std::make_shared<RimSaveData>();
    rim->specsId = NameOf(specs);
    return rim;
}

std::shared_ptr<TruckSaveData> NewTruckRecord::FromFactory(const TruckSpecs& specs) {
    static int serial = 0;
    auto truck = std::make_shared<TruckSaveData>();
    truck->truckSpecsId = specs.name();
    truck->uniqueId = SecureHelper::Hash(std::to_string(++serial) + specs.name());
    truck->isOwned = true;
    truck->yearModel = specs.MaxYearModel;
    truck->shopPrice = specs.defaultPrice;
    truck->shouldSpawnFromHome = true;
    truck->bodyData = std::make_shared<BodySaveData>();
    truck->oCData = std::make_shared<OCSaveData>();

    auto engine = std::make_shared<EngineSaveData>();
    const EngineSpecs* engineSpecs = specs.stockEngine.get();
    engine->specsId = NameOf(engineSpecs);
    engine->lubricantId = engineSpecs ? NameOf(engineSpecs->stockEngineLubricant.get()) : std::string();
    engine->refrigerantId = engineSpecs ? NameOf(engineSpecs->stockRefrigerant.get()) : std::string();
    engine->spawnPoint = specs.engineSpawnPoint;
    engine->lubricantLevel = 100.0f;
    engine->refrigerantLevel = 100.0f;
    truck->engineData = engine;

    auto battery = std::make_shared<BatterySaveData>();
    battery->specsId = NameOf(specs.stockBattery.get());
    battery->battTension = 24.0f;
    truck->batteryData = battery;

    auto gearbox = std::make_shared<GearboxSaveData>();
    gearbox->specsId = NameOf(specs.stockGearbox.get());
    gearbox->oilLevel = 100.0f;
    truck->gearboxData = gearbox;

    auto differential = std::make_shared<DifferentialSaveData>();
    differential->specsId = NameOf(specs.stockDifferential.get());
    differential->oilLevel = 100.0f;
    truck->differentialData = differential;

    truck->clutchData = std::make_shared<ClutchSaveData>();
    auto brake = std::make_shared<BrakeSaveData>();
    brake->hasABS = specs.hasABS;
    brake->airPressTank1 = kFullAirTank;
    brake->airPressTank2 = kFullAirTank;
    truck->brakeData = brake;

    auto chasis = std::make_shared<ChasisSaveData>();
    chasis->fuelCapacity = specs.fuelCapacity;
    chasis->fuelLeft = static_cast<float>(specs.fuelCapacity);
    chasis->guardaBarrosHeightCurve = specs.guardaBarrosHeightCurve;
    for (const FullAxle& stock : specs.stockAxles) {
        auto axle = std::make_shared<AxleSaveData>();
        axle->specsId = NameOf(stock.axleSpecs.get());
        axle->tyreL = NewTyre(stock.tyreL.get());
        axle->tyreR = NewTyre(stock.tyreR.get());
        axle->rimL = NewRim(stock.rimL.get());
        axle->rimR = NewRim(stock.rimR.get());
        axle->axleHeight = kMiddleAxleHeight;
        chasis->axlesData.push_back(axle);
    }
    truck->chasisData = chasis;
    return truck;
}

}  // namespace game
