/*
 * Works at two rates: Process integrates distance, speed and time, while ProcessSlow, hooked to
 * the vehicle's SlowStepped event, derives averages, range and display strings from the sums.
 * Distance and fuel are a carried-over part plus the change since a reference value, so loading,
 * resetting and refuelling move that reference. Process does nothing until Setup has run.
 */
#include "game/presentation/OnboardComputer.h"

#include <cmath>
#include <cstdio>

#include "game/core/LevelInfo.h"
#include "game/data/CabSaveData.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"

namespace game {

void OnboardComputer::Awake() {
    vehicle_ = GetComponent<Vehicle>();
    if (Vehicle* vehicle = vehicle_.get()) slowStep_ = vehicle->SlowStepped += [this] { ProcessSlow(); };
}

void OnboardComputer::Start() {
    // An earlier explicit Setup stands; running it again would reload the record over the live
    // totals.
    if (!setUp_) Setup(vehicle_.get());
}

void OnboardComputer::OnDestroy() {
    // The handler captures this, so it must leave the event before the object is gone.
    if (Vehicle* vehicle = vehicle_.get()) vehicle->SlowStepped -= slowStep_;
}

void OnboardComputer::Setup(Vehicle* v) {
    vehicle_ = v ? engine::Ref<Vehicle>(v) : engine::Ref<Vehicle>();
    // Must precede the odometer reference below. With a saved total of 5000 km and a trip of 120
    // km, the reference becomes 5000, and 3 km later the trip reads 120 + 3 = 123.
    LoadPP();
    if (v) initFuelLeft = v->chasis.fuelLeft;
    initOdometer = totalOdometer;
    setUp_ = true;
}

void OnboardComputer::LoadPP() {
    Vehicle* v = vehicle_.get();
    const OCSaveData* record = v && v->saveData ? v->saveData->oCData.get() : nullptr;
    if (!record) return;
    totalOdometer = record->totalOdometer;
    parcialOdometerOld = record->partialOdometer;
    fuelConsumedOld = record->fuelConsumed;
    accumSpeedKmhOld = record->accumSpeedKmh;
    timeRunningTravelSeconds = record->timeRunningTravelSeconds;
    timeStoppedTravelSeconds = record->timeStoppedTravelSeconds;
    timeTotalTravelSeconds = record->timeTotalTravelSeconds;
    timeSecondsForSpeedProm = record->timeSecondsForSpeedProm;
    engineUseSeconds = record->engineUseSeconds;
}

void OnboardComputer::WriteSaveData(OCSaveData& record) const {
    record.totalOdometer = totalOdometer;
    // Trip distance and fuel already contain their carried-over parts, so nothing is added here.
    record.partialOdometer = parcialOdometer;
    record.fuelConsumed = fuelConsumed;
    // The whole trip's speed integral: what this drive added to what the record held.
    record.accumSpeedKmh = accumSpeedKmh + accumSpeedKmhOld;
    record.timeRunningTravelSeconds = timeRunningTravelSeconds;
    record.timeTotalTravelSeconds = timeTotalTravelSeconds;
    record.timeStoppedTravelSeconds = timeStoppedTravelSeconds;
    record.timeSecondsForSpeedProm = timeSecondsForSpeedProm;
    record.engineUseSeconds = engineUseSeconds;
}

void OnboardComputer::Process(float dt) {
    Vehicle* v = vehicle_.get();
    if (!v || !setUp_) return;
    const float kmh = std::max(v->kmhSpeedometre, 0.0f);
    const float scale = static_cast<float>(LevelInfo::mapScale());
    const bool running = v->engine.isOn;

    // At 90 km/h, a 0.02 s step and a map scale of 10, this adds 0.0005 × 10 = 0.005 km.
    totalOdometer += static_cast<double>(kmh / 3600.0f * dt * scale);
    parcialOdometer = parcialOdometerOld + (totalOdometer - initOdometer);

    const float flow = v->engine.fuelRealTimeConsume;  // l/s
    if (flow > 0.0f) {
        if (kmh > 0.0f) {
            // At scale 1, 0.008 l/s is 28.8 l/h; at 72 km/h that gives 40 l/100 km, and so 2.5
            // km/l.
            realTimeConsumptionX100km = flow * 3600.0f / kmh * 100.0f / scale;
            realTimeConsumptionKmXLts = 100.0f / realTimeConsumptionX100km;
        } else {
            // Fuel burnt at a standstill covers no distance, so there is no figure per kilometre.
            realTimeConsumptionX100km = static_cast<float>(kNoReading);
            realTimeConsumptionKmXLts = 0.0f;
        }
        realTimeConsumptionPerHour = flow * 3600.0f / scale;
    } else {
        realTimeConsumptionX100km = realTimeConsumptionKmXLts = realTimeConsumptionPerHour = 0.0f;
    }

    if (running) {
        // The speed integral and its divisor both use unscaled time, which keeps the average in
        // real km/h.
        accumSpeedKmh += kmh * dt;
        timeSecondsForSpeedProm += dt;
        timeRunningTravelSeconds += dt * scale;
        engineUseSeconds += dt * scale;
    }
    speedProm =
        timeSecondsForSpeedProm == 0.0f ? 0.0f : (accumSpeedKmh + accumSpeedKmhOld) / timeSecondsForSpeedProm;
    timeTotalTravelSeconds += dt * scale;
    // "Stopped" is time with the engine off; idling at a standstill counts as running.
    timeStoppedTravelSeconds = timeTotalTravelSeconds - timeRunningTravelSeconds;
    engineUseHours = static_cast<int>(engineUseSeconds / 3600.0f);
    engineUseMinutes = static_cast<int>(std::fmod(engineUseSeconds, 3600.0f) / 60.0f);
}

void OnboardComputer::ProcessSlow() {
    ++slowSteps;
    Vehicle* v = vehicle_.get();
    if (!v) return;
    const int gear = v->gearBox.currentGlobalGear;
    currentGear = gear >= 1 ? std::to_string(gear) : gear == 0 ? "N" : "R";
    remainingKmToService = serviceInterval - static_cast<float>(totalOdometer - lastServiceKm);
    // With a reference of 400 l, 380 l in the tank and 15 l carried over, this gives 35 l.
    fuelConsumed = initFuelLeft - v->chasis.fuelLeft + fuelConsumedOld;
    promConsumptionX100km = parcialOdometer == 0.0 ? 0.0 : fuelConsumed * 100.0 / parcialOdometer;
    promConsumptionKmXLts = fuelConsumed == 0.0f ? kNoReading : parcialOdometer / fuelConsumed;
    // No average yet (or a nonsense one) means no range can be told: 0/0 must not slip past the guard.
    if (promConsumptionX100km <= 0.0) {
        autonomy = kNoReading;
    } else {
        // 300 l at 30 l/100 km gives 1000 km.
        autonomy = v->chasis.fuelLeft * 100.0 / promConsumptionX100km;
        // The negated comparison also catches NaN, which fails every ordering test.
        if (!(autonomy <= kMaxAutonomy)) autonomy = kNoReading;
    }
    const PlayerDriveAssist* assist = v->playerDriveAssist.get();
    if (v->gearBox.mode != GearboxMode::Auto)
        gearboxModeSelected = "M";
    else
        gearboxModeSelected = assist && assist->selectedDrivingMode != 0 ? "A sport" : "A eco";
    timeRunningTravel = HoursMinutes(timeRunningTravelSeconds);
    timeTotalTravel = HoursMinutes(timeTotalTravelSeconds);
    timeStoppedTravel = HoursMinutes(timeStoppedTravelSeconds);
}

// Starts a new trip from the present fuel and odometer; the total odometer and engine hours carry
// on.
void OnboardComputer::ResetData() {
    Vehicle* v = vehicle_.get();
    fuelConsumedOld = 0.0f;
    initFuelLeft = v ? v->chasis.fuelLeft : 0.0f;
    parcialOdometerOld = 0.0;
    accumSpeedKmhOld = 0.0f;
    timeTotalTravelSeconds = timeSecondsForSpeedProm = timeRunningTravelSeconds = timeStoppedTravelSeconds =
        0.0f;
    initOdometer = totalOdometer;
    accumSpeedKmh = 0.0f;
    engine::Log::Info("OC Reset");
}

// Belongs after the fuel is in the tank: it banks the consumption so far and counts on from the
// new level. Otherwise filling up would show as negative consumption.
void OnboardComputer::FuelChargeRefresh() {
    fuelConsumedOld = fuelConsumed;
    if (Vehicle* v = vehicle_.get()) initFuelLeft = v->chasis.fuelLeft;
}

// Cuts off leftover seconds: 5430 s gives "01:30".
std::string OnboardComputer::HoursMinutes(float seconds) {
    const int hours = static_cast<int>(seconds / 3600.0f);
    const int minutes = static_cast<int>(std::fmod(seconds, 3600.0f) / 60.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

}  // namespace game
