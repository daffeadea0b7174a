#include "game/world/LevelManager.h"

#include <cmath>

#include "game/data/LiveRecords.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

// The live state of one wheel into its tyre record.
void WriteTyre(const Wheel& wheel, TyreSaveData* record) {
    if (!record) return;
    record->airLeak = wheel.airLeak;
    record->airVolume = wheel.airVolume;
    record->kms = wheel.kms;
    record->status = wheel.status;
    record->hasMigredFromPressureToVolume = wheel.hasMigredFromPressureToVolume;
}

}  // namespace

LevelManager::LevelManager() {
    LevelInfo::SetSource(this);
    TruckWorld::SetSource(this);
    LiveRecords::SetTruckInPlay([]() -> TruckSaveData* {
        LevelManager* level = LevelManager::Existing();
        return level ? level->currentVehicleData.get() : nullptr;
    });
    saveRequested_ = Vehicle::onLiveTruckSaveRequested +=
        [this](Vehicle&) { UpdateProfileTruckAndTrailerData(); };
}

LevelManager::~LevelManager() {
    Vehicle::onLiveTruckSaveRequested -= saveRequested_;
    TruckWorld::ClearSource(this);
    LevelInfo::ClearSource(this);
}

float LevelManager::airTemperature() const {
    return WeatherManager::Instance()->temperature;
}

float LevelManager::rainAmount() const {
    return WeatherManager::Instance()->rainAmount;
}

bool LevelManager::canReadTempForSettingWheels() const {
    return WeatherManager::Instance()->canReadTempForSettingWheels;
}

float LevelManager::shadowsIntensity() const {
    return DayCycle::Instance()->shadowsIntensity;
}

CoupledTrailer* LevelManager::levelTrailer() const {
    return currentTrailer.get();
}

void LevelManager::UpdateProfileTruckAndTrailerData() {
    if (mode == LevelMode::Tutorial) return;
    const Vehicle* truck = currentVehicle.get();
    TruckSaveData* record = currentVehicleData.get();
    if (!truck || !record) return;
    record->shouldSpawnFromHome = false;
    if (ChasisSaveData* chasis = record->chasisData.get()) {
        chasis->fuelLeft = truck->chasis.fuelLeft;
        chasis->fuelPremiumLeft = truck->chasis.fuelPremiumLeft;
        for (size_t i = 0; i < chasis->axlesData.size() && i < truck->chasis.axles.size(); ++i) {
            AxleSaveData* axle = chasis->axlesData[i].get();
            if (!axle) continue;
            const Axle& live = truck->chasis.axles[i];
            WriteTyre(live.leftWheel, axle->tyreL.get());
            WriteTyre(live.rightWheel, axle->tyreR.get());
            axle->axleHeight = live.axleHeight;
        }
    }
    if (BatterySaveData* battery = record->batteryData.get()) {
        battery->battTension = truck->battery.tension;
        battery->battStarts = truck->battery.battStarts;
    }
    if (BrakeSaveData* brake = record->brakeData.get()) {
        brake->airPressTank1 = truck->brake.airPressTank1;
        brake->airPressTank2 = truck->brake.airPressTank2;
    }
    if (GearboxSaveData* gearbox = record->gearboxData.get()) {
        gearbox->useHs = truck->gearBox.useHs;
        gearbox->oilHs = truck->gearBox.oilHs;
        gearbox->oilLevel = truck->gearBox.oilLevel;
    }
    if (DifferentialSaveData* differential = record->differentialData.get()) {
        differential->useHs = truck->differential.useHs;
        differential->oilHs = truck->differential.oilHs;
        differential->oilLevel = truck->differential.oilLevel;
    }
    if (ClutchSaveData* clutch = record->clutchData.get()) clutch->useHs = truck->clutch.useHs;
    if (BodySaveData* body = record->bodyData.get()) {
        // The live list and the record share their crashes; a damage that is not a number is not saved.
        body->crashesData = truck->crashData;
        if (std::isfinite(truck->bodywork.totalDamage)) body->bodyDamage = truck->bodywork.totalDamage;
    }
    if (EngineSaveData* engine = record->engineData.get()) {
        const Engine& live = truck->engine;
        engine->isEngineDeformed = live.isEngineDeformed;
        engine->isLimiterRemoved = live.isLimiterRemoved;
        engine->airFilterHs = live.airFilterHs;
        engine->ringsHs = live.ringsHs;
        engine->bielasHs = live.bielasHs;
        engine->waterPumpHs = live.waterPumpHs;
        engine->radiatorHs = live.radiatorHs;
        engine->alternatorHs = live.alternatorHs;
        engine->airCompressorHs = live.airCompressorHs;
        engine->lubricantHs = live.lubricantHs;
        engine->lubricantLevel = live.lubricantLevel;
        engine->refrigerantLevel = live.refrigerantLevel;
        if (live.wearingPart.size() > Engine::kCoolingFan) {
            engine->carterHealth = live.wearingPart[Engine::kCarter].health;
            engine->engineFanHealth = live.wearingPart[Engine::kCoolingFan].health;
        }
    }
}

}  // namespace game
