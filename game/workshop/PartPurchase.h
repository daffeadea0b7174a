#pragma once

#include <memory>
#include <string>

namespace game {

struct DifferentialSaveData;
struct DifferentialSpecs;
struct GearBoxSpecs;
struct GearboxSaveData;
class Vehicle;

// Buying a new gearbox or final drive in the workshop: the new part's record replaces the old one
// in the truck's record, the live part takes it over, the money is paid (a held workshop discount is
// spent by any money-priced part) and the truck is kept in the saved profile.
class PartPurchase {
  public:
    // A new part's record: fresh hours and full oil, as on a newly generated truck.
    static std::shared_ptr<GearboxSaveData> NewGearboxRecord(const std::string& specsId);
    static std::shared_ptr<DifferentialSaveData> NewDifferentialRecord(const std::string& specsId);

    // The price on a catalogue card: multiplier x base, the held discount (`bonusPercent`) taken off,
    // truncated to whole money.
    static int FinalPrice(float multiplier, float base, bool discountHeld, int bonusPercent);

    // False, changing nothing, when the player cannot pay `finalPrice`.
    static bool BuyGearbox(Vehicle& truck, const GearBoxSpecs& specs, int finalPrice);
    static bool BuyDifferential(Vehicle& truck, const DifferentialSpecs& specs, int finalPrice);

  private:
    static bool CanPay(int finalPrice);
    static void PayAndKeep(int finalPrice);
};

}  // namespace game
