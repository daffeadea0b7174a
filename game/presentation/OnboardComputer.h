#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

class Vehicle;
struct OCSaveData;

// The truck's trip computer: it integrates distance, fuel, speed and time into odometers, consumption
// and range, and travel and engine-use times, every physics step and once a second. Its totals carry
// over from the truck's record; the level's write-back returns them.
class OnboardComputer : public engine::Behaviour {
  public:
    static constexpr double kNoReading = 9999.0;       // shown where a division has nothing to divide by
    static constexpr double kMaxAutonomy = 9999999.0;  // km; above it the range reads kNoReading

    float serviceInterval = 60000.0f;  // km between services
    float lastServiceKm = 0.0f;        // km on the odometer at the last service
    std::string currentGear = "N";
    std::string gearboxModeSelected = "M";
    double totalOdometer = 0.0;                 // km
    double parcialOdometer = 0.0;               // km since the trip reset
    float realTimeConsumptionX100km = 0.0f;     // l/100 km
    float realTimeConsumptionKmXLts = 0.0f;     // km/l
    float realTimeConsumptionPerHour = 0.0f;    // l/h
    double promConsumptionKmXLts = kNoReading;  // km/l, trip average
    double promConsumptionX100km = 0.0;         // l/100 km, trip average
    float speedProm = 0.0f;                     // km/h, trip average
    double autonomy = kNoReading;               // km
    float fuelConsumed = 0.0f;                  // l since the trip reset
    float accumSpeedKmh = 0.0f;                 // km/h·s since the level started
    float timeSecondsForSpeedProm = 0.0f;       // s
    float timeRunningTravelSeconds = 0.0f;      // s, map-scaled
    float timeTotalTravelSeconds = 0.0f;        // s, map-scaled
    float timeStoppedTravelSeconds = 0.0f;      // s, map-scaled
    std::string timeRunningTravel = "00:00", timeTotalTravel = "00:00", timeStoppedTravel = "00:00";
    float remainingKmToService = 0.0f;  // km, negative when overdue
    float engineUseSeconds = 0.0f;      // s, map-scaled
    int engineUseHours = 0, engineUseMinutes = 0;
    float fuelConsumedOld = 0.0f;     // l before the current fuel reference
    double parcialOdometerOld = 0.0;  // km before the level started
    float accumSpeedKmhOld = 0.0f;    // km/h·s before the level started
    float initFuelLeft = 0.0f;        // l the consumption counts from
    double initOdometer = 0.0;        // km at the level start or the last reset
    int slowSteps = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override { Process(engine::Time::fixedDeltaTime()); }

    void Setup(Vehicle* v);
    void LoadPP();
    // The trip's totals into the truck's record, as the level saves the drive.
    void WriteSaveData(OCSaveData& record) const;
    void Process(float dt);
    void ProcessSlow();
    void ResetData();
    void FuelChargeRefresh();

    // "hh:mm" with at least two digits each.
    static std::string HoursMinutes(float seconds);

  private:
    engine::Ref<Vehicle> vehicle_;
    engine::EventHandle slowStep_;
    bool setUp_ = false;
};

}  // namespace game
