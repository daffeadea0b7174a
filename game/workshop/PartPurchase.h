#pragma once

#include <memory>
#include <string>

namespace game {

class BattSpecs;
class LubricantSpecs;
class PointPartSelector;
class RefrigerantSpecs;
class RimSpecs;
class TyreSpecs;
class Wheel;
struct CompatibleEngines;
struct DifferentialSaveData;
struct EngineSaveData;
class DifferentialSpecs;
class GearBoxSpecs;
struct GearboxSaveData;
class Vehicle;

// Buying a new part in the workshop: the new part's record replaces the old one in the truck's (or
// trailer's) record, the live part takes it over, the price is paid (a held workshop discount is
// spent by any money-priced part, never by a premium one) and the vehicles are kept in the saved
// profile. Each purchase answers false, changing nothing, when the player cannot pay.
class PartPurchase {
  public:
    // A new part's record: fresh hours and full oil, as on a newly generated truck.
    static std::shared_ptr<GearboxSaveData> NewGearboxRecord(const std::string& specsId);
    static std::shared_ptr<DifferentialSaveData> NewDifferentialRecord(const std::string& specsId);

    // The price on a catalogue card: multiplier x base, the held discount (`bonusPercent`) taken off,
    // truncated to whole money.
    static int FinalPrice(float multiplier, float base, bool discountHeld, int bonusPercent);
    // Oil and coolant are priced for the live engine's capacity (L), four fifths of it.
    static float FluidBase(int pricePerLitre, int capacity);

    // A new engine of the truck's list: its stock oil and coolant, full, every part new; the
    // limiter, the turbo-sound part and a bent engine bay stay as they were. Answers the new record.
    static std::shared_ptr<EngineSaveData> BuyEngine(Vehicle& truck, const CompatibleEngines& engine, int finalPrice);
    static bool BuyGearbox(Vehicle& truck, const GearBoxSpecs& specs, int finalPrice);
    static bool BuyDifferential(Vehicle& truck, const DifferentialSpecs& specs, int finalPrice);
    static bool BuyBattery(Vehicle& truck, const BattSpecs& specs, int finalPrice);
    static bool BuyLubricant(Vehicle& truck, const LubricantSpecs& specs, int finalPrice);
    static bool BuyRefrigerant(Vehicle& truck, const RefrigerantSpecs& specs, int finalPrice);
    // Wheels: `point` is the selected tyre or rim point of the truck or of the trailer.
    static bool BuyTyre(PointPartSelector& point, const TyreSpecs& specs, int finalPrice, bool premium);
    static bool BuyRim(PointPartSelector& point, const RimSpecs& specs, int finalPrice, bool premium);

    // A rim of the other profile than the wheel's tyre: fitting it takes the tyre off.
    static bool RimDropsTyre(const Wheel* wheel, const RimSpecs& rim);

  private:
    static bool CanPay(int finalPrice, bool premium);
    static void PayAndKeep(int finalPrice, bool premium);
};

}  // namespace game
