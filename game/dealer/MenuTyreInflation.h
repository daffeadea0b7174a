#pragma once

#include "engine/core/Core.h"
#include "engine/core/Event.h"

namespace game {

class MenuSound;
class Wheel;

// Inflates or deflates one tyre of a menu vehicle to a pressure, one physics step at a time: the
// menu truck's and the menu trailer's tyre inflation, announced through that vehicle's own tyre-air
// events. The pressure follows the air volume at the menu's tyre temperature, so a tyre still kept
// as a pressure is first given the volume that pressure stands for.
class MenuTyreInflation {
  public:
    static constexpr float kMenuTemperature = 20.0f;  // °C the menu takes for every tyre
    static constexpr float kPsiPerUnit = 0.275f;      // PSI per air unit and °C
    static constexpr float kUnitsPerSecond = 10.0f;   // fastest change of the air, units per second
    static constexpr float kStepAhead = 0.4f;         // air units the volume is led past the reading
    // Steps after which an inflation ends wherever it stands: far more than the longest one takes.
    static constexpr int kMaxSteps = 20000;

    // The tyre-air events of one kind of menu vehicle.
    struct Events {
        engine::Event<Wheel&>* start = nullptr;
        engine::Event<Wheel&, bool>* change = nullptr;
        engine::Event<Wheel&>* stop = nullptr;
    };

    // The pressure the menu reads from a tyre's air.
    static float PressureOf(float airVolume) { return airVolume * kMenuTemperature * kPsiPerUnit; }

    // The vehicle's inflation of `wheel` to `pressure` PSI: `inflating` (the vehicle's flag) is set
    // while it runs, the events say when it starts, at each step and when it ends, and the pump
    // sounds on `sound` when air has to move. The vehicle runs it, so it ends with the vehicle.
    static engine::Routine Run(Wheel& wheel, int pressure, Events events, bool& inflating,
                               engine::Ref<MenuSound> sound);

    MenuTyreInflation() = default;
    explicit MenuTyreInflation(Events events) : events_(events) {}
    // Starts towards `pressure` (PSI) and raises the start; false when the tyre already holds it.
    bool Start(Wheel& wheel, float pressure);
    // One physics step of `dt` seconds; false once the target is passed (the air then goes back to
    // the last reading short of it) or the steps ran out.
    bool Step(float dt);
    // Raises the end.
    void Finish();
    bool IsInflatingTyre() const { return wheel_ != nullptr; }
    int steps() const { return steps_; }

  private:
    Events events_;
    Wheel* wheel_ = nullptr;
    Wheel* started_ = nullptr;
    float target_ = 0;      // PSI
    float lastVolume_ = 0;  // air units matching the reading before the last step
    bool up_ = true;
    int steps_ = 0;
};

}  // namespace game
