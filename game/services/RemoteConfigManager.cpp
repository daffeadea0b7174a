/*
 * Fetches a JSON document and copies its values over the live GameOptions. Init picks the options
 * object and starts the fetch, Update delivers the answer, ApplyRemoteSettings sorts it by origin,
 * and UpdateWithRemoteValues walks kKeys and lets Apply check each value before writing it. Init
 * has to run before Update has anything to deliver, and globalSettings has to be set for the
 * economy keys to be taken. A refused value is logged and skipped without stopping the ones after
 * it.
 */
#include "game/services/RemoteConfigManager.h"

#include <limits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/services/GiftCoupon.h"

namespace game {

namespace {

using engine::Log;

// One remote key, the field it writes and the values the game can live with.
struct Key {
    const char* name;
    // A pointer to the member, not to a value, so one table serves whichever GameOptions is passed
    // to Apply. The alternative held follows from the field's declared type, and Apply reads it to
    // tell whole-number fields from decimal ones.
    std::variant<int GameOptions::*, float GameOptions::*> field;
    // Both bounds are inclusive: a value equal to min or max is taken.
    double min;
    double max;
};

constexpr double kMoney = 100000000;  // whole money units: the most a price or fine may be
constexpr double kLife = 10000000;    // km at 80 km/h of use

// To make another field remote, add a row with its key, its member and a range that the code using
// the field can bear. Fields used as divisors or multipliers need a minimum above 0. For example,
// priceTruckMultiplier sent as 0 falls below 0.01 and is refused, while priceToll accepts 0.
const Key kKeys[] = {
    {"priceTruckMultiplier", &GameOptions::trucksPriceMultiplier, 0.01, 100},
    {"priceTrailerMultiplier", &GameOptions::trailersPriceMultiplier, 0.01, 100},
    {"priceEngineMultiplier", &GameOptions::enginesPriceMultiplier, 0.01, 100},
    {"priceGearboxMultiplier", &GameOptions::gearboxesPriceMultiplier, 0.01, 100},
    {"priceDifferentialMultiplier", &GameOptions::differentialsPriceMultiplier, 0.01, 100},
    {"priceTyreMultiplier", &GameOptions::tyresPriceMultiplier, 0.01, 100},
    {"priceRimMultiplier", &GameOptions::rimsPriceMultiplier, 0.01, 100},
    {"priceBatteryMultiplier", &GameOptions::batterysPriceMultiplier, 0.01, 100},
    {"priceLubricantMultiplier", &GameOptions::lubricantsPriceMultiplier, 0.01, 100},
    {"priceRefrigerantMultiplier", &GameOptions::coolantsPriceMultiplier, 0.01, 100},
    {"pricePenaltyCrash", &GameOptions::penalidadChoque, 0, kMoney},
    {"pricePenaltyTrafficLight", &GameOptions::multaSemaforo, 0, kMoney},
    {"pricePenaltyVelocity", &GameOptions::multaVelocidad, 0, kMoney},
    {"priceToll", &GameOptions::peaje, 0, kMoney},
    {"jobSecXKm", &GameOptions::secXkm, 1, 3600},
    // The exclusive bound of a random draw: at least 1.
    {"jobMaxTimePaymentModPercentage", &GameOptions::maxTimePaymentModPercentage, 1, 100},
    {"jobPenaltyNoTruckPercentage", &GameOptions::penaltyNoTruckPercentage, 0, 100},
    {"jobPenaltyNoTrailerPercentage", &GameOptions::penaltyNoTrailerPercentage, 0, 100},
    {"jobMaxOverloadPercentage", &GameOptions::maxOverloadPercentage, 0, 100},
    {"usefulLifeAirFilter", &GameOptions::airFilterUL, 1, kLife},
    {"usefulLifeRings", &GameOptions::ringsUL, 1, kLife},
    {"usefulLifeConnectingRods", &GameOptions::connectingRodsUL, 1, kLife},
    {"usefulLifeWaterPump", &GameOptions::waterPumpUL, 1, kLife},
    {"usefulLifeRadiator", &GameOptions::radiatorUL, 1, kLife},
    {"usefulLifeAlternator", &GameOptions::alternatorUL, 1, kLife},
    {"usefulLifeAirCompressor", &GameOptions::airCompressorUL, 1, kLife},
    {"usefulLifeGearbox", &GameOptions::gearBoxUL, 1, kLife},
    {"usefulLifeGearboxOil", &GameOptions::gearBoxOilUL, 1, kLife},
    {"usefulLifeDifferential", &GameOptions::differentialUL, 1, kLife},
    {"usefulLifeDifferentialOil", &GameOptions::differentialOilUL, 1, kLife},
    {"usefulLifeClutch", &GameOptions::clutchUL, 1, kLife},
    {"pricePercentageAirFilter", &GameOptions::pricePercentageAirFilter, 0, 1000},
    {"pricePercentageAlternator", &GameOptions::pricePercentageAlternator, 0, 1000},
    {"pricePercentageRadiator", &GameOptions::pricePercentageRadiator, 0, 1000},
    {"pricePercentageCoolingFan", &GameOptions::pricePercentageCoolingFan, 0, 1000},
    {"pricePercentageWaterPump", &GameOptions::pricePercentageWaterPump, 0, 1000},
    {"pricePercentageCarter", &GameOptions::pricePercentageCarter, 0, 1000},
    {"pricePercentageRings", &GameOptions::pricePercentageRings, 0, 1000},
    {"pricePercentageConnectingRods", &GameOptions::pricePercentageConnectingRods, 0, 1000},
    {"pricePercentageAirCompressor", &GameOptions::pricePercentageAirCompressor, 0, 1000},
    {"pricePercentageGearbox", &GameOptions::pricePercentageGearBox, 0, 1000},
    {"pricePercentageClutch", &GameOptions::pricePercentageClutch, 0, 1000},
    {"pricePercentageDifferential", &GameOptions::pricePercentageDifferential, 0, 1000},
    {"pricePaintBody", &GameOptions::pricePaintBody, 0, kMoney},
    {"priceChangeSkin", &GameOptions::priceChangeSkin, 0, kMoney},
    {"priceChangeLamp", &GameOptions::priceChangeLamp, 0, kMoney},
    {"serviceParcheCubierta", &GameOptions::priceParcheCubierta, 0, kMoney},
    {"serviceLtsNafta", &GameOptions::priceLtsNafta, 0, kMoney},
    {"servicePenteInstall", &GameOptions::pricePenteInstall, 0, kMoney},
    {"serviceBaseTow", &GameOptions::baseTowPrice, 0, kMoney},
    {"serviceExcedentTowPerKm", &GameOptions::excedentTowPerKmPrice, 0, kMoney},
    {"serviceTowBattPercent", &GameOptions::towBattPercentPrice, 0, 100},
    {"percentageBodyRepair", &GameOptions::fullBodyRepairPercentage, 0, 100},
    {"serviceGPSInstall", &GameOptions::gpsInstallPrice, 0, kMoney},
    {"serviceGearboxOilChange", &GameOptions::priceGearboxOilChange, 0, kMoney},
    {"serviceDifferentialOilChange", &GameOptions::priceDifferentialOilChange, 0, kMoney},
    {"serviceChargeBatt", &GameOptions::priceChargeBatt, 0, kMoney},
    {"serviceSuspensionAdjustment", &GameOptions::priceSuspensionAjustement, 0, kMoney},
    {"bonusExtraTime", &GameOptions::menuTimeBonus, 0, 100},
    {"bonusExtraMoney", &GameOptions::menuMoneyBonus, 0, 100},
    {"bonusExtraXP", &GameOptions::menuXPBonus, 0, 100},
    {"bonusDiscountFuel", &GameOptions::menuFuelBonus, 0, 100},
    {"bonusDiscountToll", &GameOptions::menuTollBonus, 0, 100},
    {"bonusDiscountTow", &GameOptions::menuTowBonus, 0, 100},
    {"bonusDiscountRepair", &GameOptions::menuRepairBonus, 0, 100},
    {"bonusDiscountShop", &GameOptions::menuShopVehiclesBonus, 0, 100},
    {"bonusGameTime", &GameOptions::inGameTimeBonus, 0, 100},
    {"bonusGameRespect", &GameOptions::inGameRespectBonus, 0, 100},
    {"bonusGameSafe", &GameOptions::inGameSafeBonus, 0, 100},
    {"bonusGamePerfectLoad", &GameOptions::inGamePerfectLoad, 0, 100},
    {"bonusGamePerfectUnload", &GameOptions::inGamePerfectUnload, 0, 100},
    // A divisor of the job's experience.
    {"kmNeededToGetNextLicense", &GameOptions::kmNeededToGetNextLicense, 1, 1000000},
    {"multMapArgChlLarge", &GameOptions::multMapArgChlLarge, 0.01, 100},
    {"multMapBraNorthMedium", &GameOptions::multMapBraNorthMedium, 0.01, 100},
    {"multMapArgNorthSmall", &GameOptions::multMapArgNorthSmall, 0.01, 100},
    {"multMapUsWestLarge", &GameOptions::multMapUsWestLarge, 0.01, 100},
};

// A whole-number field takes only whole numbers; a decimal field takes either.
bool Apply(GameOptions& options, const Key& key, const nlohmann::json& value) {
    // Strings, booleans and null all stop here, so "5" in quotes is refused although it reads like
    // a number.
    if (!value.is_number()) {
        Log::Warning(std::string("[RemoteConfig] ") + key.name +
                     " is not a number; the current value stays.");
        return false;
    }
    const double number = value.get<double>();
    const bool whole = std::holds_alternative<int GameOptions::*>(key.field);
    // The test is on how the number was written, not on its value: the JSON parser stores 2.0 as a
    // decimal, so an int field refuses it and takes 2. A float field takes both.
    if (whole && !value.is_number_integer()) {
        Log::Warning(std::string("[RemoteConfig] ") + key.name +
                     " is not a whole number; the current value stays.");
        return false;
    }
    // Written as a negated "inside" test, so that NaN, which fails every comparison, is refused as
    // well. Writing it as number < min || number > max would let NaN through to the cast.
    if (!(number >= key.min && number <= key.max)) {
        Log::Warningf("[RemoteConfig] {} = {} is outside {}..{}; the current value stays.", key.name, number,
                      key.min, key.max);
        return false;
    }
    if (whole) {
        // The range check has to come first: the largest max in the table is 100000000, well under
        // the 2147483647 a 32-bit int holds, so the cast cannot overflow.
        options.*std::get<int GameOptions::*>(key.field) = static_cast<int>(number);
    } else {
        options.*std::get<float GameOptions::*>(key.field) = static_cast<float>(number);
    }
    return true;
}

}  // namespace

// Works without a QRN2Manager too: the log line then carries empty names and globalSettings keeps
// the value it had. Calling it again replaces the service and starts a new fetch.
void RemoteConfigManager::Init(std::string url) {
    QRN2Manager* boot = QRN2Manager::Existing();
    Log::Info(
        "[RemoteConfig] Initializing with environment: " + (boot ? boot->environmentName : std::string()) +
        " - " + (boot ? boot->environmentId : std::string()));
    if (boot) globalSettings = boot->globalSettings;
    // Set before the fetch starts, so the options hold a usable link whatever the answer brings. A
    // supportURL in the fetched document overwrites it later.
    if (globalSettings) globalSettings->supportURL = kBuiltInSupportUrl;
    const std::string cache = engine::Application::persistentDataPath() + "/remote_config.json";
    service_ = std::make_unique<engine::RemoteConfigService>(std::move(url), cache);
    // The callback captures this and is given to a service that this object owns, so the manager
    // has to stay alive while an answer is pending.
    service_->FetchAsync([this](engine::RemoteConfigService::Result result) { ApplyRemoteSettings(result); });
}

void RemoteConfigManager::Update() {
    // Has to keep running each frame after Init: an answer waiting in the service is handed over
    // from this call, so the options change here, between frames of game logic, and not while
    // other code is reading them.
    if (service_) service_->DeliverPending();
}

// Only an answer of Remote origin writes to the options. The other two origins log a line and
// leave every field as it is.
void RemoteConfigManager::ApplyRemoteSettings(const engine::RemoteConfigService::Result& response) {
    switch (response.origin) {
        case engine::RemoteConfigService::Origin::Default:
            Log::Info("[RemoteConfig] No settings loaded this session. Using default values.");
            return;
        case engine::RemoteConfigService::Origin::Cached:
            Log::Info(
                "[RemoteConfig] No settings loaded this session. Using cached values from previous session.");
            return;
        case engine::RemoteConfigService::Origin::Remote:
            Log::Info("[RemoteConfig] New settings loaded this session. Update values accordingly.");
            UpdateWithRemoteValues(response.values);
            return;
    }
}

// Traced on {"remoteCheck": 1, "priceToll": 50, "jobSecXKm": 0}: the check passes, priceToll is
// inside its range and is written, jobSecXKm is below its minimum of 1 and is refused, and the
// result is 1.
int RemoteConfigManager::UpdateWithRemoteValues(const nlohmann::json& values) {
    Log::Info("[RemoteConfig] UpdateWithRemoteValues.");
    // Asking for a key by name with a default throws in nlohmann::json when the value is not an
    // object, so an array or null is turned into 0 here and ends at the test below.
    const nlohmann::json check =
        values.is_object() ? values.value("remoteCheck", nlohmann::json(0)) : nlohmann::json(0);
    // The document's own switch: any whole number except 0 lets it through. A missing key, true,
    // "1" or 1.0 cancels the whole update, because none of them is stored as an integer. Past this
    // point values is known to be an object.
    if (!check.is_number_integer() || check.get<long long>() == 0) {
        Log::Info("[RemoteConfig] remoteCheck == 0. Return. UpdateWithRemoteValues cancelled.");
        return 0;
    }
    int taken = 0;
    if (globalSettings) {
        for (const Key& key : kKeys) {
            auto found = values.find(key.name);
            if (found == values.end()) continue;  // missing: the current value stays
            if (Apply(*globalSettings, key, *found)) ++taken;
        }
        auto support = values.find("supportURL");
        // An empty link is ignored, so the built-in one set by Init remains.
        if (support != values.end() && support->is_string() && !support->get<std::string>().empty()) {
            globalSettings->supportURL = support->get<std::string>();
            ++taken;
        }
    }
    auto coupons = values.find("bugRefoundMoney");
    if (coupons != values.end() && coupons->is_string()) {
        // Replaces the whole string and does not need globalSettings. Unlike the support link, an
        // empty string is accepted and replaces the previous coupons.
        GiftCoupon::coupons = coupons->get<std::string>();
        ++taken;
    }
    auto ios = values.find("latestiOSVersion");
    if (ios != values.end() && ios->is_string()) {
        // Goes to the stored settings instead of GameOptions, so it outlives the session; it
        // leaves the returned count unchanged.
        engine::PlayerPrefs::SetString("latestiOSVersion", ios->get<std::string>());
        engine::PlayerPrefs::Save();
        Log::Info("Latest iOS version: " + engine::PlayerPrefs::GetString("latestiOSVersion"));
    }
    return taken;
}

}  // namespace game
