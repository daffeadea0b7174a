/*
 * Copies the state of the running rig into records that already exist, in three independent steps:
 * truck, trailer, then the hour. Each step is skipped when its live object or its record is
 * absent, and a missing sub-record is passed over, so what it would have held is not saved.
 * Positions come from RecenterWorldManager where it can give them, because the live transforms are
 * relative to a world that gets shifted. The write-back events are raised after the fields here
 * are filled, so listeners receive an up-to-date record and can still change it.
 */
#include "game/control/CameraManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/LiveRecords.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/trailer/Trailer.h"
#include "game/truck/TruckSounds.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/LevelManager.h"

#include <cmath>
#include "game/world/RecenterWorldManager.h"

// The write-back of the live truck and trailer into their save records, before each save of a
// drive.

namespace game {

namespace {

// The live state of one wheel into its tyre record (the pressure stays as it was).
void WriteTyre(const Wheel& wheel, TyreSaveData* record) {
    // Callers pass the record's tyre pointer unchecked, so an empty slot has to end here.
    if (!record) return;
    record->airLeak = wheel.airLeak;
    record->airVolume = wheel.airVolume;
    record->kms = wheel.kms;
    record->status = wheel.status;
    record->hasMigredFromPressureToVolume = wheel.hasMigredFromPressureToVolume;
}

void WriteTrailer(const Trailer& trailer, TrailerSaveData& record) {
    record.shouldSpawnFromHome = false;
    const RecenterWorldManager* recenter = RecenterWorldManager::Existing();
    const engine::Vector3 world = trailer.transform()->position();
    // Only x and z are taken from this; the height comes from the live transform. With a map
    // position of (5200, 0, -300) and a live one of (200, 1.5, 40), the record gets (5200, 1.5,
    // -300). Without a recenter manager both are the same point.
    const engine::Vector3 map = recenter ? recenter->GetTrailerVirtualPositionForSave() : world;
    if (!record.mapPosition) record.mapPosition = std::make_shared<MapPositionSave>();
    record.mapPosition->position = engine::Vector3(map.x, world.y, map.z);
    record.mapPosition->rotation = trailer.transform()->rotation();
    // A trailer without this second body leaves the record's earlier local pose untouched.
    if (trailer.rb2) {
        record.rb2LocalPosition = trailer.rb2->transform()->localPosition();
        record.rb2LocalRotation = trailer.rb2->transform()->localRotation();
    }
    // Any status other than Connected is saved as not hooked.
    record.loadHooked = trailer.status == ConnectionStatus::Connected;
    if (trailer.legs.go) record.legsPosition = trailer.legs.go->transform()->localPosition().y;
    // The shorter list sets the limit: with three recorded axles and two live ones, the third
    // record keeps its old values. Axles are matched by index, so both lists must keep the same
    // order.
    for (size_t i = 0; i < record.axlesData.size() && i < trailer.axles.size(); ++i) {
        AxleSaveData* axle = record.axlesData[i].get();
        if (!axle) continue;
        WriteTyre(trailer.axles[i].leftWheel, axle->tyreL.get());
        WriteTyre(trailer.axles[i].rightWheel, axle->tyreR.get());
        axle->axleHeight = trailer.axles[i].axleHeight;
    }
}

}  // namespace

// Changes records in memory only. It can run repeatedly during a drive, since it overwrites values
// and accumulates nothing.
void LevelManager::UpdateProfileTruckAndTrailerData() {
    if (mode == LevelMode::Tutorial) return;
    if (const Vehicle* truck = currentVehicle.get(); truck && currentVehicleData) {
        TruckSaveData* record = currentVehicleData.get();
        // Cleared together with writing the pose below, so the record no longer asks for the home
        // spawn once it holds a place of its own.
        record->shouldSpawnFromHome = false;
        const RecenterWorldManager* recenter = RecenterWorldManager::Existing();
        if (!record->mapPosition) record->mapPosition = std::make_shared<MapPositionSave>();
        // The manager may exist before it has a truck to follow, hence the t_truck test; the live
        // position is then used as it is. Unlike the trailer's, the height here comes from the
        // same source as x and z.
        record->mapPosition->position =
            recenter && recenter->t_truck ? recenter->TruckMapPosition() : truck->transform()->position();
        record->mapPosition->rotation = truck->transform()->rotation();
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
        if (StereoSaveData* stereo = record->stereoData.get(); stereo && truck->vehicleSound)
            truck->vehicleSound->WriteStereo(*stereo);
        if (BodySaveData* body = record->bodyData.get()) {
            // The live list and the record share their crashes; a damage that is not a number is not saved.
            body->crashesData = truck->crashData;
            // Infinities are refused too, and the record keeps its last finite damage.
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
            // Checking the size against the index keeps the reads off a list that is still empty
            // or too short; both healths then stay as recorded.
            if (live.wearingPart.size() > Engine::kCoolingFan) {
                engine->carterHealth = live.wearingPart[Engine::kCarter].health;
                engine->engineFanHealth = live.wearingPart[Engine::kCoolingFan].health;
            }
            // The fluids are saved by name, not as pointers to their specs. With no specs set, the
            // previous id stays.
            if (live.lubricantSpecs) engine->lubricantId = live.lubricantSpecs->name();
            if (live.refrigerantSpecs) engine->refrigerantId = live.refrigerantSpecs->name();
        }
        // The pointer above is const, so the repair cost is asked for through a mutable reference
        // to the same truck.
        Vehicle& mutableTruck = *currentVehicle;
        record->bodyRepairPrice = mutableTruck.bodywork.GetRepairCost();
        const float mechanics = truck->engine.GetRingsPrice() + truck->engine.GetConnectingRodsPrice() +
                                truck->engine.GetRadiatorRepairPrice() + truck->gearBox.GetRepairPrice() +
                                truck->differential.GetRepairPrice();
        // One NaN or infinite price spoils the whole sum, and converting such a float to int is
        // undefined, so 0 is stored instead. A finite sum loses its fraction: 1249.9 becomes 1249.
        record->mechanicsRepairPrice = std::isfinite(mechanics) ? static_cast<int>(mechanics) : 0;
        if (const CameraManager* cameras = CameraManager::Existing(); cameras && record->cameraData)
            cameras->WriteCameraSaveData(*record->cameraData);
        // What the cab and the looks keep (trip computer, stereo, skins) is written by them.
        onWriteBackTruck.Invoke(*truck, *record);
    }
    // Does not depend on the truck's block, so a trailer is written even when no truck is live.
    if (const Trailer* trailer = currentTrailer.get(); trailer && currentTrailerData) {
        WriteTrailer(*trailer, *currentTrailerData);
        onWriteBackTrailer.Invoke(*trailer, *currentTrailerData);
    }
    // The hour needs the player manager, a loaded profile and the day cycle; if one is absent, the
    // profile keeps its earlier time.
    PlayerManager* player = PlayerManager::Existing();
    if (player && player->profile)
        if (const DayCycle* day = DayCycle::Existing()) player->profile->time = day->currentTime;
}

}  // namespace game
