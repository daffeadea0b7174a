/*
 * Builds the save records of new, used and company vehicles from their model specs, and values
 * used ones for sale. The public Generate methods pick a condition and hand over to BuildTruck or
 * BuildTrailer, which share the tyre, rim and axle helpers. In a truck the model year and yearly
 * distance are drawn first, because the odometer comes from them and the wear of tyres, gearbox,
 * final drive and clutch is held to it. The two valuation methods draw a sale price once and keep
 * it in the record they are given.
 */
#include "game/core/VehicleGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/core/SecureHelper.h"
#include "game/data/AxleSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GeneratedWear.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"

namespace game {

namespace {

// New skips the wear, Used draws it from wide ranges tied to the odometer, and Company takes
// milder ranges that mostly do not depend on it.
enum class Condition { New, Used, Company };

using W = GeneratedWear;

using engine::Random;

// R(a, b): both ends possible. N(a, b): a up to b - 1.
float R(float a, float b) {
    return Random::Range(a, b);
}
int N(int a, int b) {
    return Random::Range(a, b);
}

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
float Clamp01(float x) {
    return Clamp(x, 0.0f, 1.0f);
}

// A missing part gives an empty id in the record, so callers can pass a null asset.
std::string NameOf(const GameDataAsset* asset) {
    return asset ? asset->name() : std::string();
}

// A fresh id for every record, across runs too: a counter alone would repeat the ids of trucks
// saved in an earlier run and two trucks of the fleet would answer to one id.
std::string NewUniqueId() {
    static std::atomic<uint64_t> serial{0};
    // Drawn once per run, at the first id. The clock is mixed in so that the salt does not rest on
    // the random device alone.
    static const uint64_t runSalt = [] {
        std::random_device device;
        return (uint64_t(device()) << 32) ^ uint64_t(device()) ^
               uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    // The multiplier is odd, so different serials give different products in 64 bits, and the XOR
    // with a fixed salt keeps them different. Ids of one run therefore start from distinct
    // numbers. The atomic counter keeps this true across threads.
    const uint64_t number = runSalt ^ (++serial * 0x9E3779B97F4A7C15ull);
    return SecureHelper::Hash(std::to_string(number));
}

const GameOptions& Options() {
    static const GameOptions defaults;
    // Asked on every call and not cached, so options that arrive after the first vehicle are used
    // from then on.
    const GameOptions* options = ResourcesManager::Options();
    return options ? *options : defaults;
}

// The generator keeps a vehicle's history in hours of use on the odometer's clock (km ÷ 80), against
// each life on the same clock; the parts count model hours, so every counter is stored through
// ModelHours.
float UseLifeKm(float usefulLife) {
    return usefulLife * GameOptions::kUseHoursPerModelHour;
}
float ModelHours(float hoursOfUse) {
    return hoursOfUse / GameOptions::kUseHoursPerModelHour;
}

// ⌊UL⌋ div 80: a useful life in hours of use, whole.
float WholeHours(float usefulLife) {
    // The cast to int makes this a whole-number division: 20 100 gives 251, not 251.25. The result
    // is on the same clock as odometer / 80, so the two can be compared before ModelHours converts
    // them.
    return float(int(std::trunc(UseLifeKm(usefulLife))) / 80);
}

// One rim model per wheel type, drawn at the first axle of that type; new builds keep the stock
// rims. An axle without rims to draw keeps its stock ones.
class RimChoice {
  public:
    explicit RimChoice(Condition condition) : draw_(condition != Condition::New) {}

    void Fit(const FullAxle& stock, AxleSaveData& axle) {
        // Each side gets its own record, filled with the stock ids first, so the early returns
        // below leave a complete axle.
        axle.rimR = std::make_shared<RimSaveData>();
        axle.rimL = std::make_shared<RimSaveData>();
        axle.rimR->specsId = NameOf(stock.rimR.get());
        axle.rimL->specsId = NameOf(stock.rimL.get());
        const AxleSpecs* specs = stock.axleSpecs.get();
        if (!draw_ || !specs) return;
        // A reference, not a copy: the draw below has to land in the member so that the next axle
        // of this type finds it.
        std::string& held = specs->type == WheelType::Double ? twin_ : single_;
        // A rim drawn for another axle of the type that this axle does not offer (a steer axle's
        // front rim on a tag axle) is not fitted here: this axle draws from its own list.
        bool offered = false;
        // Stays false while nothing has been drawn and the list has no unnamed rim; the empty test
        // below covers that case too.
        for (const auto& rim : specs->rimsForRandomShop) offered |= rim.name() == held;
        if (held.empty() || !offered) {
            if (specs->rimsForRandomShop.empty()) {
                engine::Log::Errorf("[VehicleGenerator] {} offers no rims to draw; the stock ones stay.",
                                    specs->name());
                return;
            }
            // The upper end is excluded, so the index is valid for a list that is not empty. The
            // draw replaces the remembered rim, and later axles of this type follow the new one if
            // they offer it.
            held = specs->rimsForRandomShop[size_t(N(0, int(specs->rimsForRandomShop.size())))].name();
        }
        axle.rimR->specsId = held;
        axle.rimL->specsId = held;
    }

  private:
    bool draw_;
    std::string single_, twin_;
};

// The ranges a worn tyre is drawn from; a new tyre ignores them.
struct TyreWear {
    float minPressure, maxPressure;  // PSI
    int maxKms;                      // km, exclusive
    double kmsCap;                   // km, the odometer (trucks) or none (trailers: negative)
};

std::shared_ptr<TyreSaveData> Tyre(const TyreSpecs* specs, Condition condition, const TyreWear& wear) {
    auto tyre = std::make_shared<TyreSaveData>();
    tyre->specsId = NameOf(specs);
    tyre->status = WheelStatus::Normal;
    if (condition == Condition::New) {
        // A new tyre leaves here with a fixed pressure and the distance its record starts with.
        tyre->airPressure = 110.0f;
        return tyre;
    }
    tyre->airPressure = R(wear.minPressure, wear.maxPressure);
    double kms = N(0, wear.maxKms);
    // A tyre cannot have run further than its truck: with 40 000 km on the odometer, a draw of 65
    // 000 becomes 40 000. The test also keeps the bounds of std::clamp in order, which a negative
    // cap would break.
    if (wear.kmsCap >= 0) kms = std::clamp(kms, 0.0, std::trunc(wear.kmsCap));
    tyre->kms = kms;
    return tyre;
}

// Makes one saved axle per stock axle, in the same order. Each tyre draws its own pressure and
// distance, so the two sides of an axle can differ.
std::vector<std::shared_ptr<AxleSaveData>> Axles(const std::vector<FullAxle>& stockAxles, Condition condition,
                                                 const TyreWear& wear, bool adjustHeight) {
    std::vector<std::shared_ptr<AxleSaveData>> axles;
    // One chooser for the whole vehicle, so its axles can share a rim; the next vehicle starts
    // with a fresh one.
    RimChoice rims(condition);
    for (const FullAxle& stock : stockAxles) {
        auto axle = std::make_shared<AxleSaveData>();
        axle->specsId = NameOf(stock.axleSpecs.get());
        axle->tyreR = Tyre(stock.tyreR.get(), condition, wear);
        axle->tyreL = Tyre(stock.tyreL.get(), condition, wear);
        rims.Fit(stock, *axle);
        axle->axleHeight = VehicleGenerator::kStockAxleHeight +
                           (adjustHeight ? R(-W::kUsedAxleHeightSpread, W::kUsedAxleHeightSpread) : 0.0f);
        axles.push_back(axle);
    }
    return axles;
}

void CopyLights(const TruckLightsSpecs* stock, TruckLightsSaveData& lights) {
    // Without stock lights the record keeps the colours it was made with.
    if (!stock) return;
    lights.reglamentaryFrontColor = stock->reglamentaryFrontColor;
    lights.reglamentaryRearColor = stock->reglamentaryRearColor;
    lights.loColor = stock->loColor;
    lights.hiColor = stock->hiColor;
    lights.stopColor = stock->stopColor;
    lights.reverseColor = stock->reverseColor;
    lights.turnColor = stock->turnColor;
    lights.cabinColor = stock->cabinColor;
    lights.fogFrontColor = stock->fogFrontColor;
    lights.fogRearColor = stock->fogRearColor;
    lights.patenteColor = stock->patenteColor;
    lights.cabinInternalColor = stock->cabinInternalColor;
    lights.mariasColor = stock->mariasColor;
    lights.custom1Color = stock->custom1Color;
    lights.custom2Color = stock->custom2Color;
    lights.custom3Color = stock->custom3Color;
    lights.custom4Color = stock->custom4Color;
}

// Engine wear of a used or company engine of E hours of use, each sub-part a share of its life.
struct EngineShares {
    float oil, airFilter, accessories;
};

// Expects hours of use, not model hours, since the conversion happens here. Rings and bielas take
// the full engine hours, while the other parts draw their own age.
void WearEngine(EngineSaveData& engine, const EngineSpecs* specs, float hours, const EngineShares& share) {
    const GameOptions& o = Options();
    // No drawn part may be older than the engine it sits in.
    const float cap = std::trunc(hours);
    const LubricantSpecs* oil = specs ? specs->stockEngineLubricant.get() : nullptr;
    // Without a known oil the life is 0, so the draw is 0 and the oil counts as fresh.
    const float oilLife = oil ? WholeHours(float(oil->usefulLife)) : 0.0f;
    // Draws from 0 to a share of the life, caps it, then converts. A life of 400 hours with a
    // share of 0.2 gives 0 to 80 hours; in an engine with 50 hours, anything above 50 becomes 50.
    const auto worn = [&](float life, float part) { return ModelHours(Clamp(R(0, life * part), 0, cap)); };
    engine.lubricantHs = worn(oilLife, share.oil);
    engine.airFilterHs = worn(WholeHours(o.airFilterUL), share.airFilter);
    engine.ringsHs = ModelHours(hours);
    engine.bielasHs = ModelHours(hours);
    engine.waterPumpHs = worn(WholeHours(o.waterPumpUL), share.accessories);
    engine.radiatorHs = worn(WholeHours(o.radiatorUL), share.accessories);
    engine.alternatorHs = worn(WholeHours(o.alternatorUL), share.accessories);
    engine.airCompressorHs = worn(WholeHours(o.airCompressorUL), share.accessories);
}

// Use hours of a gearbox or final drive of a used truck: at times (30 %) a part of an older truck
// was swapped and has run only a share of the odometer.
float UsedPartHours(double odometer, int age) {
    // Gives 0 to 9, so 7 and above is three cases in ten.
    const int r = N(0, 10);
    const float hours = float(odometer / 80.0);
    // At 800 000 km the truck has 10 000 hours; a swapped part that draws 60 gets 6 000. A truck
    // of four years or less keeps the full hours whatever was drawn.
    return age > 4 && r >= 7 ? hours * (R(50, 90) / 100.0f) : hours;
}

// Fills a truck record from top to bottom, and the order matters: the odometer has to be known
// before the axles, gearbox, final drive, clutch and engine are worn. Missing colours or a missing
// stock engine are logged and the truck is still built.
std::shared_ptr<TruckSaveData> BuildTruck(const TruckSpecs& specs, Condition condition) {
    const GameOptions& o = Options();
    auto truck = std::make_shared<TruckSaveData>();
    truck->uniqueId = NewUniqueId();
    truck->truckSpecsId = specs.name();
    truck->shouldSpawnFromHome = true;
    const bool isNew = condition == Condition::New;
    // The last year is excluded from the draw: 1990 and 2000 give 1990 to 1999.
    truck->yearModel = isNew ? VehicleGenerator::CurrentYear() : N(specs.minYearModel, specs.MaxYearModel);
    // Measured from the fixed reference year and not from today, so it can be negative for a
    // recent model.
    const int age = VehicleGenerator::kReferenceYear - truck->yearModel;
    // Drawn once and used twice, for the odometer and for the price deduction, so that the price
    // matches the distance shown.
    const int yearlyKm = isNew ? 0 : N(W::kMinYearlyKm, W::kMaxYearlyKm);

    auto body = std::make_shared<BodySaveData>();
    const TruckColorSpecs* palette = specs.originalColors.get();
    // An empty palette must not reach the draw below, which would index into nothing.
    if (palette && !palette->originalColors.empty()) {
        body->isBodyTinted = true;
        body->bodyTintColor = palette->originalColors[size_t(N(0, int(palette->originalColors.size())))];
    } else {
        engine::Log::Errorf("[VehicleGenerator] {} has no factory colours; the body stays untinted.",
                            specs.name());
    }
    truck->bodyData = body;

    auto trip = std::make_shared<OCSaveData>();
    if (!isNew) {
        // A model newer than the reference year has run nothing yet.
        trip->totalOdometer = double(std::max(0, age) * yearlyKm);
        trip->partialOdometer = R(48, 52);
        trip->fuelConsumed = R(23, 27);
        trip->accumSpeedKmh = R(5000, 6000);
        trip->timeSecondsForSpeedProm = 120;
        // Dividing by the drawn speed makes the trip's average come out at that speed: 5 400 over
        // 60 gives 90 seconds, and 5 400 / 90 is 60 again.
        trip->timeRunningTravelSeconds = trip->accumSpeedKmh / float(N(15, 90));
        trip->timeTotalTravelSeconds = float(N(0, 35000));
        // Hours at 80 km/h turned into seconds, plus a tenth: 80 000 km is 1 000 hours, or 3 960
        // 000 seconds.
        trip->engineUseSeconds = float(trip->totalOdometer / 80.0 * 3600.0 * 1.1);
    }
    truck->oCData = trip;
    const double odometer = trip->totalOdometer;

    auto chasis = std::make_shared<ChasisSaveData>();
    chasis->fuelCapacity = specs.fuelCapacity;
    // A capacity of 600 leaves 240 to 400, and at least about 273 in a company truck. New trucks
    // draw from the same range as used ones.
    chasis->fuelLeft = float(specs.fuelCapacity) / R(1.5f, condition == Condition::Company ? 2.2f : 2.5f);
    chasis->guardaBarrosHeightCurve = specs.guardaBarrosHeightCurve;
    truck->chasisData = chasis;
    const TyreWear wear{90, 112, condition == Condition::Company ? W::kCompanyTyreMaxKms : W::kUsedTyreMaxKms,
                        odometer};
    // Only used trucks get an uneven axle height; new and company trucks sit at the stock height.
    truck->AssignAxles(Axles(specs.stockAxles, condition, wear, condition == Condition::Used));

    auto gearbox = std::make_shared<GearboxSaveData>();
    gearbox->specsId = NameOf(specs.stockGearbox.get());
    gearbox->oilLevel = 100;
    auto differential = std::make_shared<DifferentialSaveData>();
    differential->specsId = NameOf(specs.stockDifferential.get());
    differential->oilLevel = 100;
    auto clutch = std::make_shared<ClutchSaveData>();
    if (condition == Condition::Used) {
        // Two separate calls, so the gearbox and the final drive can be swapped independently of
        // each other.
        const float gearboxHours = UsedPartHours(odometer, age);
        const float differentialHours = UsedPartHours(odometer, age);
        gearbox->useHs = ModelHours(gearboxHours);
        // The oil is capped by the hours of the gearbox it is in, which may be fewer than the
        // truck's.
        gearbox->oilHs =
            ModelHours(Clamp(R(0, WholeHours(o.gearBoxOilUL) * W::kUsedShare), 0, std::trunc(gearboxHours)));
        differential->useHs = ModelHours(differentialHours);
        differential->oilHs = ModelHours(
            Clamp(R(0, WholeHours(o.differentialOilUL) * W::kUsedShare), 0, std::trunc(differentialHours)));
        // Capped by the gearbox hours too, so a clutch is no older than a gearbox that was
        // swapped.
        clutch->useHs =
            ModelHours(Clamp(R(0, WholeHours(o.clutchUL) * W::kUsedShare), 0, std::trunc(gearboxHours)));
    } else if (condition == Condition::Company) {
        // These figures are already in model hours, so ModelHours must not be applied again. A
        // useful life of 80 000 makes 1 000 model hours, and 5 to 20 % of it is 50 to 200. The
        // odometer plays no part here.
        gearbox->useHs = R(5, 20) / 100.0f * (o.gearBoxUL / 80.0f);
        gearbox->oilHs = R(5, 70) / 100.0f * (o.gearBoxOilUL / 80.0f);
        differential->useHs = R(5, 20) / 100.0f * (o.differentialUL / 80.0f);
        differential->oilHs = R(5, 70) / 100.0f * (o.differentialOilUL / 80.0f);
        clutch->useHs = R(5, 20) / 100.0f * (o.clutchUL / 80.0f);
    }
    truck->gearboxData = gearbox;
    truck->differentialData = differential;
    truck->clutchData = clutch;

    auto battery = std::make_shared<BatterySaveData>();
    battery->specsId = NameOf(specs.stockBattery.get());
    battery->battTension = 23.45f;
    // A used battery has 100 to 499 starts and a company one 2 to 99.
    battery->battStarts = isNew ? 0 : (condition == Condition::Used ? N(100, 500) : N(2, 100));
    truck->batteryData = battery;

    auto lights = std::make_shared<TruckLightsSaveData>();
    CopyLights(specs.stockLights.get(), *lights);
    truck->lightsData = lights;

    auto brake = std::make_shared<BrakeSaveData>();
    brake->hasABS = specs.hasABS;
    // The company fills the air before it lends the truck; any other truck builds it up first.
    brake->airPressTank1 = brake->airPressTank2 = condition == Condition::Company ? 5.0f : 2.0f;
    truck->brakeData = brake;

    auto engine = std::make_shared<EngineSaveData>();
    const EngineSpecs* engineSpecs = specs.stockEngine.get();
    engine->specsId = NameOf(engineSpecs);
    engine->spawnPoint = specs.engineSpawnPoint;
    // The fluids come from the engine's specs, so without a stock engine both ids stay empty.
    engine->lubricantId = engineSpecs ? NameOf(engineSpecs->stockEngineLubricant.get()) : std::string();
    engine->refrigerantId = engineSpecs ? NameOf(engineSpecs->stockRefrigerant.get()) : std::string();
    if (!engineSpecs) engine::Log::Errorf("[VehicleGenerator] {} names no stock engine.", specs.name());
    if (isNew) {
        engine->lubricantLevel = engine->refrigerantLevel = 100;
    } else if (condition == Condition::Used) {
        engine->refrigerantLevel = float(N(20, 100));
        engine->lubricantLevel = float(N(20, 100));
        // 30 % of the trucks past 800 000 km had their engine renewed.
        const bool renewed = odometer >= W::kRenewedEngineOdometer && N(0, 10) >= 7;
        // A renewed engine forgets the distance: its hours come from the rebuilt range while the
        // odometer keeps its value.
        const float hours = renewed ? R(W::kRebuiltEngineMinHours, W::kRebuiltEngineMaxHours)
                                    : float(odometer / 80.0 * W::kUsedEngineHoursPerHour);
        // Oil and filter may be spent (the engine runs on); the cooling circuit and the alternator
        // stay above what stops a truck on the road (the radiator leaks below 70 %).
        WearEngine(*engine, engineSpecs, hours, {W::kUsedShare, W::kUsedShare, W::kUsedAccessoriesShare});
        // Five per cent of the list price, which GetTruckUsedValuation adds back to the truck's
        // value: 200 000 gives 10 000.
        truck->plusXEngineRenewed = renewed ? specs.defaultPrice * 5 / 100 : 0;
    } else {
        engine->refrigerantLevel = float(N(80, 100));
        engine->lubricantLevel = float(N(80, 100));
        // A company engine is worn like a rebuilt one, whatever the odometer says, with small
        // shares: a fifth of the life for oil and air filter and a twentieth for the accessories.
        WearEngine(*engine, engineSpecs, R(W::kRebuiltEngineMinHours, W::kRebuiltEngineMaxHours),
                   {0.2f, 0.2f, 0.05f});
    }
    truck->engineData = engine;

    if (isNew) {
        truck->shopPrice = int(std::trunc(o.trucksPriceMultiplier * float(specs.defaultPrice)));
    } else {
        truck->usedVehicleDevalPercent = N(6, 8);
        // Grows from 0 at the lowest yearly distance towards 30 at the highest.
        truck->devalPercentXKm =
            30.0f * Clamp01(float(yearlyKm - W::kMinYearlyKm) / float(W::kMaxYearlyKm - W::kMinYearlyKm));
        // Reaches 30 at 60 years, so 20 years cost 10 %; the clamp makes a negative age cost
        // nothing.
        truck->devalPercentXYear = 30.0f * Clamp01(float(age) / 60.0f);
        // The multiplier scales the deduction only.
        const float percent =
            float(truck->usedVehicleDevalPercent) + truck->devalPercentXKm + truck->devalPercentXYear;
        const float price = float(specs.defaultPrice);
        // With a price of 100 000 and 7 + 10 + 15 = 32 %, a multiplier of 1 gives 68 000 and one
        // of 0.5 gives 84 000. A higher multiplier therefore makes used trucks cheaper, while it
        // makes new ones dearer.
        truck->shopPrice = int(std::trunc(price - percent * price / 100.0f * o.trucksPriceMultiplier));
    }
    return truck;
}

// Follows the same path as a truck but without odometer, engine or drive parts, so the wear is in
// the tyres alone.
std::shared_ptr<TrailerSaveData> BuildTrailer(const TrailerSpecs& specs, Condition condition) {
    const GameOptions& o = Options();
    auto trailer = std::make_shared<TrailerSaveData>();
    trailer->uniqueId = NewUniqueId();
    trailer->trailerSpecsId = specs.name();
    trailer->shouldSpawnFromHome = true;
    const bool isNew = condition == Condition::New;
    trailer->isNew = isNew;
    // A last year of 0 stands for an open range, which ends at the current year. The draw below
    // leaves the end year itself out.
    const int newest = specs.MaxYearModel != 0 ? specs.MaxYearModel : VehicleGenerator::CurrentYear();
    trailer->yearModel = isNew ? VehicleGenerator::CurrentYear() : N(specs.minYearModel, newest);
    trailer->legsPosition = -1000.0f;
    // The cap of -1 switches off the odometer limit in Tyre, so the drawn distance stands. Company
    // tyres also start from a higher lowest pressure, 102 instead of 90.
    const TyreWear wear = condition == Condition::Company ? TyreWear{102, 112, W::kCompanyTyreMaxKms, -1}
                                                          : TyreWear{90, 112, W::kUsedTyreMaxKms, -1};
    trailer->AssignAxles(Axles(specs.stockAxles, condition, wear, false));
    auto lights = std::make_shared<TrailerLightsSaveData>();
    if (const TrailerLightsSpecs* stock = specs.stockLights.get()) {
        lights->sideReglamentaryColor = stock->sideReglamentaryColor;
        lights->mariasColor = stock->mariasColor;
    }
    trailer->lightsData = lights;
    trailer->bodyData = std::make_shared<BodySaveData>();
    const int newPrice = int(std::trunc(o.trailersPriceMultiplier * float(specs.defaultPrice)));
    // Here the multiplier scales the whole price, for used trailers as well: a new price of 100
    // 000 gives 80 000 to 95 000.
    trailer->shopPrice = isNew ? newPrice : int(std::trunc(R(0.8f, 0.95f) * float(newPrice)));
    return trailer;
}

}  // namespace

int VehicleGenerator::CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Writes into the caller's own struct, so calls from several threads do not share a buffer.
    localtime_r(&now, &local);
    // tm_year counts from 1900.
    return local.tm_year + 1900;
}

std::shared_ptr<TruckSaveData> VehicleGenerator::GenerateNewTruck(const TruckSpecs& truck) {
    engine::Log::Info("Generando New Truck" + truck.name());
    return BuildTruck(truck, Condition::New);
}

std::shared_ptr<TruckSaveData> VehicleGenerator::GenerateUsedTruck(const TruckSpecs& truck) {
    engine::Log::Info("Generando Used Truck " + truck.name());
    return BuildTruck(truck, Condition::Used);
}

std::shared_ptr<TruckSaveData> VehicleGenerator::GenerateUsedTruckForCompany(const TruckSpecs& truck) {
    engine::Log::Info("Generando Used Truck for company" + truck.name());
    return BuildTruck(truck, Condition::Company);
}

std::shared_ptr<TrailerSaveData> VehicleGenerator::GenerateNewTrailer(const TrailerSpecs& trailer) {
    engine::Log::Info("Generando " + trailer.name());
    return BuildTrailer(trailer, Condition::New);
}

std::shared_ptr<TrailerSaveData> VehicleGenerator::GenerateUsedTrailer(const TrailerSpecs& trailer) {
    engine::Log::Info("Generando " + trailer.name());
    return BuildTrailer(trailer, Condition::Used);
}

std::shared_ptr<TrailerSaveData> VehicleGenerator::GenerateUsedTrailerForCompany(
    const TrailerSpecs& trailer) {
    engine::Log::Info("[VehicleGenerator] Generando " + trailer.name());
    return BuildTrailer(trailer, Condition::Company);
}

// Changes the truck: the first valuation stores salePrice, so that asking again does not roll a
// new price. The repair costs stay out of the stored price and are taken off on each call.
int VehicleGenerator::GetTruckUsedValuation(TruckSaveData& truck) {
    const TruckSpecs* specs = truck.GetSpecs();
    if (!specs) {
        engine::Log::Errorf("[VehicleGenerator] No truck model '{}' to value; it fetches nothing.",
                            truck.truckSpecsId);
        return 0;
    }
    const int d = specs->defaultPrice;
    // Zero or less means not valued yet.
    if (truck.salePrice <= 0) {
        const int b = N(6, 8);
        const float y = R(0.5f, 0.8f);
        const double odometer = truck.oCData ? std::trunc(truck.oCData->totalOdometer) : 0.0;
        const float m = Options().trucksPriceMultiplier;
        // With d = 100 000, b = 7, y = 0.6, 500 000 km, ten years and a multiplier of 1: 93 000
        // less 10 000 for distance and 6 000 for age leaves 77 000. A renewed engine adds its
        // bonus before the multiplier is applied.
        const double value = (double(d - d * b / 100) - double(d) * 0.00002 / 100.0 * odometer -
                              double(y) * d / 100.0 * double(kReferenceYear - truck.yearModel) +
                              double(truck.plusXEngineRenewed)) *
                             double(m);
        const int base = int(std::trunc(value));
        // The offer is 70 to 85 % of that value, so 77 000 becomes 53 900 to 65 450.
        truck.salePrice = int(std::trunc(R(0.7f, 0.85f) * float(base)));
    }
    const int floor = int(std::trunc(double(d) * 0.098));
    // Repairs cannot push the result below 9.8 % of the list price: 60 000 less 55 000 of repairs
    // would be 5 000, but a truck listed at 100 000 still fetches 9 800.
    return std::max(truck.salePrice - truck.bodyRepairPrice - truck.mechanicsRepairPrice, floor);
}

int VehicleGenerator::GetTrailerUsedValuation(TrailerSaveData& trailer) {
    // Drawn from the trailer's own shop price and kept, as for trucks: 90 000 gives 63 000 to 72
    // 000. Neither repairs nor a lower limit enter here.
    if (trailer.salePrice <= 0) trailer.salePrice = int(std::trunc(R(0.7f, 0.8f) * float(trailer.shopPrice)));
    return trailer.salePrice;
}

}  // namespace game
