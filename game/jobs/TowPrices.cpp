#include "game/jobs/TowPrices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/data/GameOptions.h"

namespace game {

namespace {

int ClampToInt(double value) {
    constexpr double top = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double bottom = static_cast<double>(std::numeric_limits<int>::min());
    if (!(value == value)) return 0;  // NaN
    return static_cast<int>(std::clamp(value, bottom, top));
}

}  // namespace

int TowPrices::Kilometres(double worldDistance) {
    // nearbyint rounds to nearest with halves to even in the default rounding mode.
    return ClampToInt(std::nearbyint(worldDistance * kKmPerWorldUnit));
}

int TowPrices::ExcessKm(int km) {
    return km >= kBaseKm ? km - kBaseKm : 0;
}

int TowPrices::Tow(int km, const GameOptions& options) {
    // Wide arithmetic: a far destination must not wrap the price round to a negative number.
    const double price = static_cast<double>(options.baseTowPrice) +
                         static_cast<double>(options.excedentTowPerKmPrice) * ExcessKm(km);
    return ClampToInt(price);
}

int TowPrices::Roadside(int fuelTowPrice, const GameOptions& options) {
    return ClampToInt(static_cast<double>(fuelTowPrice) * options.towBattPercentPrice / 100.0);
}

int TowPrices::TyreRepair(int patchesCost, int newTyresCost, int roadside) {
    const double parts = static_cast<double>(patchesCost) + static_cast<double>(newTyresCost);
    return ClampToInt(std::trunc(parts * kTyreWorkFactor + roadside));
}

int TowPrices::Discounted(int price, int percent) {
    const int64_t cut = static_cast<int64_t>(price) * percent / 100;
    return ClampToInt(static_cast<double>(static_cast<int64_t>(price) - cut));
}

}  // namespace game
