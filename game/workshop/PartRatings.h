#pragma once

namespace game {

// The 0..10 ratings the part windows draw on segmented bars, from a part's specification.
class PartRatings {
  public:
    static constexpr int kMax = 10;  // segments

    // Oil: thicker when hot from SAE 20 to 60, longer lived from 5000 to 30000 km, better cold
    // protection the lower its winter grade (30 W down to 0 W).
    static int OilViscosity(int viscositySAE);
    static int OilDuration(int usefulLifeKm);
    static int OilProtection(int viscosityW);
    // Battery: rated engine starts from 100 to 1000.
    static int BatteryDuration(int startsUsefulLife);

  private:
    // kMax x the share of `value` between `from` and `to` (either way round), clamped, truncated.
    static int Share(float value, float from, float to);
};

}  // namespace game
