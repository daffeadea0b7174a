#pragma once

#include "engine/core/Event.h"

namespace game {

class Wheel;

// Inflates or deflates one tyre of a menu vehicle to a pressure, one physics step at a time, as the
// inflator does on the stage. The pressure follows the air volume at the menu's tyre temperature,
// so a tyre still kept as a pressure is first given the volume that pressure stands for.
class MenuTyreInflation {
  public:
    static constexpr float kMenuTemperature = 20.0f;  // °C the menu takes for every tyre
    static constexpr float kPsiPerUnit = 0.275f;      // PSI per air unit and °C
    static constexpr float kUnitsPerSecond = 10.0f;   // fastest change of the air, units per second
    static constexpr float kStepAhead = 0.4f;         // air units the volume is led past the reading
    // Steps after which an inflation ends wherever it stands: far more than the longest one takes.
    static constexpr int kMaxSteps = 20000;

    static inline engine::Event<Wheel&> OnTyreAirStartChange;
    static inline engine::Event<Wheel&, bool> OnTyreAirChange;
    static inline engine::Event<Wheel&> OnTyreAirStopChange;

    // The pressure the menu reads from a tyre's air.
    static float PressureOf(float airVolume) { return airVolume * kMenuTemperature * kPsiPerUnit; }
    // Whole PSI as the menu shows a tyre's pressure, in the inflator and in the diagnosis alike: cut
    // towards zero, as a gauge that never reads more air than there is. An inflation ends at or just
    // above its aim, so the reading after it is the aim.
    static int WholePsi(float pressure);

    // Starts towards `pressure` (PSI); ends at once when the tyre already holds it.
    void Start(Wheel& wheel, float pressure);
    // One physics step of `dt` seconds; false once the inflation has ended.
    bool Step(float dt);
    // Ends where the tyre stands, its reading taken from the air it holds.
    void Stop();
    // Ends at once without touching the tyre, whose vehicle has left the stage.
    void Abandon();
    bool IsInflatingTyre() const { return wheel_ != nullptr; }
    int steps() const { return steps_; }

  private:
    void Finish();

    Wheel* wheel_ = nullptr;
    float target_ = 0;      // PSI
    float lastVolume_ = 0;  // air units matching the reading before the last step
    bool up_ = true;
    int steps_ = 0;
};

}  // namespace game
