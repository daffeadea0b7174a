#pragma once

#include "engine/core/Registered.h"

namespace game {

class CoupledTrailer;
class Vehicle;
struct CurrentJobSaveData;
struct TrailerSaveData;

// What the truck reads of the level it drives in: the weather and daylight, the level's own truck,
// trailer and job. The level registers itself as the source while it runs; without one (a truck
// alone on the test ground) it is a mild dry day with full shadows, no trailer and no job.
class TruckWorld {
  public:
    static constexpr float kMildAirTemperature = 20.0f;  // °C

    class Source {
      public:
        virtual ~Source() = default;
        virtual float airTemperature() const = 0;  // °C, ambient
        virtual float rainAmount() const = 0;      // above 0 while it rains
        // False while the weather cannot give the tyres their starting temperature yet.
        virtual bool canReadTempForSettingWheels() const = 0;
        virtual float shadowsIntensity() const = 0;  // 0 when no shadows should be drawn
        virtual Vehicle* levelTruck() const = 0;
        virtual CoupledTrailer* levelTrailer() const = 0;
        virtual const TrailerSaveData* levelTrailerRecord() const = 0;
        virtual const CurrentJobSaveData* levelJob() const = 0;
    };

    static float AirTemperature() { return source_ ? source_->airTemperature() : kMildAirTemperature; }
    static float RainAmount() { return source_ ? source_->rainAmount() : 0.0f; }
    static bool CanReadTempForSettingWheels() { return !source_ || source_->canReadTempForSettingWheels(); }
    static float ShadowsIntensity() { return source_ ? source_->shadowsIntensity() : 1.0f; }
    static Vehicle* LevelTruck() { return source_ ? source_->levelTruck() : nullptr; }
    static CoupledTrailer* LevelTrailer() { return source_ ? source_->levelTrailer() : nullptr; }
    static const TrailerSaveData* LevelTrailerRecord() {
        return source_ ? source_->levelTrailerRecord() : nullptr;
    }
    static const CurrentJobSaveData* LevelJob() { return source_ ? source_->levelJob() : nullptr; }

    static void SetSource(const Source* source) { source_.Set(source); }
    static void ClearSource(const Source* source) { source_.Clear(source); }

  private:
    static inline engine::Registered<const Source> source_;
};

}  // namespace game
