#pragma once

#include "engine/core/Core.h"
#include "engine/core/Registered.h"

namespace engine {
class Collider;
}

namespace game {

// What the level cameras and the driver on foot need of the layers above them: the level's truck
// and trailer, the map, the cab's sound, dashboard and screens, and the on-foot panel's services.
// The game registers one at start-up; without one (a camera alone in a test) the truck parts read as
// absent, nothing is mixed or saved and every ground counts as the map's.
class CameraHost {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        // The level's truck: where the driver gets out, what the chase camera follows.
        virtual engine::Transform* TruckRoot() = 0;
        virtual engine::Transform* FirstPersonSpawn() = 0;
        virtual engine::Transform* CameraTarget() = 0;
        // Reverse engaged, or the automatic selector on reverse.
        virtual bool IsTruckReversing() = 0;
        // The level's job has a trailer and it is loaded.
        virtual bool HasTrailer() = 0;
        // The level's trailer hangs on the fifth wheel now.
        virtual bool IsTrailerCoupled() = 0;
        virtual void SetTrailerCastsShadows(bool cast) = 0;
        virtual void SetTruckProjectedShadow(bool on) = 0;
        // Whether a hit object belongs to the map (it or a parent is a map part).
        virtual bool IsMapObject(const engine::Transform& hit) = 0;
        // Copies the live truck and trailer into their save records (no profile save).
        virtual void CopyLiveVehiclesToRecords() = 0;
        // dB and Hz of the global mixer's cab levels.
        virtual void SetInsideCabAudio(float volumeDb) = 0;
        virtual void SetOutsideCabAudio(float volumeDb, float cutoffHz) = 0;
        virtual void SetDashboardActive(bool active) = 0;
        virtual bool IsFullScreenOpen() = 0;
        // Paused, or a load or unload fade runs.
        virtual bool IsPausedOrFading() = 0;
        virtual bool IsMapOpen() = 0;
    };

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
