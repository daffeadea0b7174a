#pragma once

namespace game {

class GameOptions;

// What the road-assistance services cost: a tow by the kilometres to its destination, and the
// roadside battery charge and tyre repair as a share of the tow to the gas station. Each service
// paid with the tow discount active loses that bonus's percent.
class TowPrices {
  public:
    // The tow's kilometres per world unit of straight line: the maps are drawn at 1:25.
    static constexpr double kKmPerWorldUnit = 25.0 / 1000.0;
    // km a tow runs at its base price.
    static constexpr int kBaseKm = 200;
    // Factor on the parts' price of a roadside tyre repair (the mechanic's work).
    static constexpr double kTyreWorkFactor = 1.2;

    // Whole km for a straight line of `worldDistance` units, halves to the even number.
    static int Kilometres(double worldDistance);
    // km beyond the base distance, none below it.
    static int ExcessKm(int km);
    // Money units of a tow of `km`.
    static int Tow(int km, const GameOptions& options);
    // Money units of the roadside battery charge or of the tyre service's call-out: a share of the
    // tow to the gas station before any discount.
    static int Roadside(int fuelTowPrice, const GameOptions& options);
    // The tyre repair: patches and new tyres with the work, plus the call-out.
    static int TyreRepair(int patchesCost, int newTyresCost, int roadside);
    // `price` less `percent` of it, the cut rounded toward zero.
    static int Discounted(int price, int percent);
};

}  // namespace game
