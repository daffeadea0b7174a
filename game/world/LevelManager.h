#pragma once

#include <memory>

#include "game/core/LevelInfo.h"
#include "game/core/Singleton.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/TruckWorld.h"

namespace game {

class Vehicle;
class Trailer;

// Minimal form until the level subsystem is built: the level's mode and map scale, its live truck
// and trailer with their save records, and the job record. It is what the truck reads of the level
// (LevelInfo, TruckWorld: the weather and daylight come from WeatherManager and DayCycle), and it
// writes the live truck back into its record when a part of the truck asks for a save.
class LevelManager : public Singleton<LevelManager>, public LevelInfo::Source, public TruckWorld::Source {
  public:
    std::shared_ptr<TruckSaveData> currentVehicleData;
    LevelMode mode = LevelMode::Gameplay;
    int mapScale = 1;  // multiplies fuel use, wear and tyre distance
    engine::Ref<Vehicle> currentVehicle;
    engine::Ref<engine::GameObject> currentVehicleGo;
    engine::Ref<Trailer> currentTrailer;
    std::shared_ptr<TrailerSaveData> currentTrailerData;
    std::shared_ptr<CurrentJobSaveData> currentJobData;

    // Makes the level's truck record the one in play for the records' part lookups.
    LevelManager();
    ~LevelManager() override;

    LevelMode levelMode() const override { return mode; }
    int levelMapScale() const override { return mapScale; }

    float airTemperature() const override;
    float rainAmount() const override;
    bool canReadTempForSettingWheels() const override;
    float shadowsIntensity() const override;
    Vehicle* levelTruck() const override { return currentVehicle.get(); }
    CoupledTrailer* levelTrailer() const override;
    const TrailerSaveData* levelTrailerRecord() const override { return currentTrailerData.get(); }
    const CurrentJobSaveData* levelJob() const override { return currentJobData.get(); }

    // Copies the live truck's part states into its save record (the caller saves the profile).
    // Nothing in the driving school.
    void UpdateProfileTruckAndTrailerData();

  private:
    engine::EventHandle saveRequested_;
};

}  // namespace game
