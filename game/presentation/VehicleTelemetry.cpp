/*
 * Turns the state of the truck, trailer, job, clock and weather into texts, bar fills, colours and
 * icon flags for the driving panel. The loader's events bring in the vehicles, and Process does
 * nothing until Init has stored a truck. From then on each physics step advances three timers that
 * refresh the texts at different rates, then works out the bars, warnings and bonuses, and fills
 * the tyre rows if such a page is up. The current mode is the shared switch: TelemetrySwitch and
 * the SwitchTo methods set it, and the processing methods read it to decide what to compute.
 */
#include "game/presentation/VehicleTelemetry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/LevelInfo.h"
#include "game/core/PlayerManager.h"
#include "game/core/Settings.h"
#include "game/data/AxleSpecs.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/TripUnits.h"
#include "game/trailer/Trailer.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"
#include "game/world/DayCycle.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

// Black marks a wheel running on its bare rim, on the temperature and the pressure page alike.
const engine::Color kRimColor{0, 0, 0, 1};
// Step times add up in floats: a period that is a whole number of steps must not slip by one.
constexpr float kTimerSlack = 1e-4f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Rounds rather than cuts: 87.6 with 0 decimals gives 88.
std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Where a tyre sits on the temperature ramp: cold at 25 °C and below, hot at 140 °C and above.
float TyreTempLerp(float celsius) {
    // For example 82.5 °C lies 57.5 above the cold end, and 57.5 / 115 gives 0.5.
    return Clamp01((celsius - 25.0f) / 115.0f);
}

// The bar runs from 10 to 250 °C: 130 °C gives 120 / 240 = 0.5. The fill keeps a floor of 0.05 so
// a cold brake still shows a strip, while the colour follows the value before that floor. The text
// drops the decimals.
TelemetryBrakeBlock BrakeBlock(float celsius, const engine::Gradient& grad) {
    TelemetryBrakeBlock block;
    block.text = std::to_string(static_cast<int>(celsius)) + " Cº";
    const float f = (celsius - 10.0f) / 240.0f;
    block.fill = f < 0.05f ? 0.05f : (f > 1.0f ? 1.0f : f);
    block.color = grad.Evaluate(Clamp01(f));
    return block;
}

// One side of a diagram row from its wheel.
void WriteSide(const Wheel& wheel, bool temperaturePage, const engine::Gradient& grad, std::string& text,
               engine::Color& color, float& lerp) {
    // A wheel on its rim gets the rim colour instead of one from the ramp, and its lerp keeps the
    // last value it had.
    const bool onRim = wheel.status == WheelStatus::SoloLlanta;
    if (temperaturePage) {
        text = Fixed(wheel.temperature, 0) + " C";
        if (onRim) {
            color = kRimColor;
        } else {
            lerp = TyreTempLerp(wheel.temperature);
            color = grad.Evaluate(lerp);
        }
    } else {
        text = Fixed(wheel.airPressure, 0) + " PSI";
        color = onRim ? kRimColor : engine::Color::white();
    }
}

// Refreshes texts and colours of the rows that SetUpRows laid out. The axle index is checked
// against the present list because the layout dates from the loading of the vehicle.
template <class AxleList>
void WriteRows(std::array<TelemetryAxleRow, VehicleTelemetry::kAxleRows>& rows, const AxleList& axles,
               bool temperaturePage, const engine::Gradient& grad) {
    for (TelemetryAxleRow& row : rows) {
        if (!row.isActive || row.axleID < 0 || row.axleID >= static_cast<int>(axles.size())) continue;
        const auto& axle = axles[static_cast<size_t>(row.axleID)];
        WriteSide(axle.leftWheel, temperaturePage, grad, row.textLeft, row.leftColor, row.tempLeftColorLerp);
        WriteSide(axle.rightWheel, temperaturePage, grad, row.textRight, row.rightColor,
                  row.tempRightColorLerp);
    }
}

// Rows are cleared and then given to the axles by their telemetry id.
template <class AxleList, class HasDiff>
void SetUpRows(std::array<TelemetryAxleRow, VehicleTelemetry::kAxleRows>& rows, const AxleList& axles,
               HasDiff hasDiff, const char* vehicleName) {
    // Clearing first removes the rows of a vehicle loaded before, which may have had more axles.
    for (TelemetryAxleRow& row : rows) row = TelemetryAxleRow{};
    for (size_t i = 0; i < axles.size(); ++i) {
        const int id = axles[i].telemetryID;
        // An id outside 0 to 5 would write past the array; that axle is left out of the diagram.
        if (id < 0 || id >= VehicleTelemetry::kAxleRows) {
            engine::Log::Warning(std::string("[VehicleTelemetry] The ") + vehicleName + "'s axle " +
                                 std::to_string(i) + " has no row on the tyre page (id " +
                                 std::to_string(id) + ").");
            continue;
        }
        // If two axles carry the same id, the later one takes the row.
        TelemetryAxleRow& row = rows[static_cast<size_t>(id)];
        row.isActive = true;
        row.axleID = static_cast<int>(i);
        // An axle without specs is drawn with single tyres.
        row.twinTyres = axles[i].axleSpecs && axles[i].axleSpecs->type != WheelType::Single;
        // The axle at index 0 gets no differential mark even if it is driven.
        row.diff = i != 0 && hasDiff(axles[i]);
    }
}

}  // namespace

void VehicleTelemetry::Awake() {
    // Read at rpm / 3500: green up to 0.5, which is 1750 rpm, amber at 0.72 or 2520 rpm, and red
    // from 0.9 or 3150 rpm.
    rpmColorGrad.SetKeys({{engine::Color(0.32f, 0.86f, 0.46f, 1), 0.0f},
                          {engine::Color(0.32f, 0.86f, 0.46f, 1), 0.5f},
                          {engine::Color(1.0f, 0.74f, 0.20f, 1), 0.72f},
                          {engine::Color(0.96f, 0.28f, 0.26f, 1), 0.9f}},
                         {{1.0f, 0.0f}});
    // Tyres and brakes share this ramp but enter it on their own scales: the green key at 0.35 is
    // about 65 °C for a tyre and 94 °C for a brake.
    tiresTempGrad.SetKeys({{engine::Color(0.30f, 0.60f, 1.0f, 1), 0.0f},
                           {engine::Color(0.34f, 0.88f, 0.48f, 1), 0.35f},
                           {engine::Color(1.0f, 0.80f, 0.22f, 1), 0.7f},
                           {engine::Color(0.96f, 0.26f, 0.22f, 1), 1.0f}},
                          {{1.0f, 0.0f}});
}

void VehicleTelemetry::OnEnable() {
    // The truck handle stands for all three subscriptions, so a second enable does not subscribe
    // twice.
    if (truckLoaded_) return;
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame +=
        [this](const TruckSaveData& data, Vehicle& v) { Init(data, v); };
    trailerLoaded_ = VehicleLoader::OnTrailerLoadedForGame +=
        [this](const TrailerSaveData& data, Trailer& t) { InitTrailer(data, t); };
    hookChanged_ = CoupledTrailer::onTrailerHookStatusChanged +=
        [this](ConnectionStatus status) { CheckTrailerConnection(status); };
}

void VehicleTelemetry::OnDisable() {
    // The handlers hold a pointer to this object, so they have to be taken off before it goes.
    // Clearing the handles lets OnEnable subscribe again.
    if (!truckLoaded_) return;
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded_;
    CoupledTrailer::onTrailerHookStatusChanged -= hookChanged_;
    truckLoaded_ = trailerLoaded_ = hookChanged_ = {};
}

// Takes over a newly loaded truck and brings the panel to its first state. A trailer already known
// is kept when the level has none to offer.
void VehicleTelemetry::Init(const TruckSaveData&, Vehicle& v) {
    vehicle = &v;
    if (LevelManager* level = LevelManager::Existing())
        if (Trailer* t = level->currentTrailer.get()) trailer = t;
    initialized = true;
    mode = TelemetryMode::Speedometre;

    const Settings* settings = Settings::Instance();
    // The units come before the refreshes below, which convert with the miles flag.
    SetUnits(settings && settings->gameplay.distanceUnit == DistanceUnit::Miles);

    if (LevelInfo::isTutorial()) {
        // A lesson brings its job through a hook that may be unset; the job is then null and
        // Process skips the bonuses.
        currentJob = LevelManager::lessonJob ? LevelManager::lessonJob() : nullptr;
        DisablePanelBonus();
    } else {
        ResetBonus();
    }

    // One run of all three refreshes fills the texts at once; otherwise consumption and range
    // would stay blank for the first 4 s. The timers are zeroed afterwards so that the next
    // periods are whole.
    CustomFixedUpdateFast();
    CustomFixedUpdateLow();
    CustomFixedUpdateMed();
    fastTimer_ = medTimer_ = lowTimer_ = 0.0f;

    SetUpRows(
        truckRows, v.chasis.axles, [](const Axle& a) { return a.hasTraction; }, "truck");
    engine::Log::Info("[VehicleTelemetry] Initialized.");
}

void VehicleTelemetry::SetUnits(bool inMiles) {
    // This changes the unit texts and the flag alone. The numbers follow with their next refresh,
    // which for consumption and range can take up to 4 s.
    miles = inMiles;
    speedUnitText = miles ? "mph" : "km/h";
    // The value 0 does not matter here; the call is made for its unit text.
    consumePromUnitText = TripUnits::Consumption(0.0, miles).unit;
    autonomyUnitText = miles ? "miles" : "km";
    cruiseControlUnitText = speedUnitText;
}

void VehicleTelemetry::InitTrailer(const TrailerSaveData&, Trailer& t) {
    trailer = &t;
    // No trailer axle counts as driven, so its rows carry no differential mark.
    SetUpRows(
        trailerRows, t.axles, [](const TrailerAxle&) { return false; }, "trailer");
}

void VehicleTelemetry::CheckTrailerConnection(ConnectionStatus) {
    // Coupling and uncoupling both leave a trailer page, since the trailer it showed may no longer
    // be the one attached.
    if (IsTrailerPage()) SwitchToSpeedometre();
}

void VehicleTelemetry::ResetBonus() {
    PlayerManager* players = PlayerManager::Instance();
    currentJob = players && players->profile ? players->profile->currentJob : nullptr;
    // A job that is present but not accepted counts as no job for the panel.
    if (currentJob && currentJob->acceptedJob)
        EnablePanelBonus();
    else
        DisablePanelBonus();
}

void VehicleTelemetry::EnablePanelBonus() {
    // A running flag means the bonus is still open. This method leaves the lit flags as they are;
    // DisablePanelBonus is what resets them.
    isTimeBonusRunning = isRespectBonusRunning = isSafeBonusRunning = isLoadBonusRunning =
        isUnloadBonusRunning = true;
    panelBonusShown = true;
}

void VehicleTelemetry::DisablePanelBonus() {
    isTimeBonusRunning = isRespectBonusRunning = isSafeBonusRunning = isLoadBonusRunning =
        isUnloadBonusRunning = false;
    panelBonusShown = false;
    // The start of a job: the two bonuses that are kept lit, the two that are earned dark.
    loadBonusLit = unloadBonusLit = false;
    safeBonusLit = respectBonusLit = true;
}

void VehicleTelemetry::Process(float dt) {
    if (!initialized) return;
    Vehicle* v = vehicle.get();
    // The truck may be gone while initialized is still true, so it is looked up anew in each step.
    if (!v) return;

    fastTimer_ += dt;
    medTimer_ += dt;
    lowTimer_ += dt;
    if (fastTimer_ + kTimerSlack >= kFastSeconds) {
        // Subtracting the period carries the surplus into the next one, and max stops the slack
        // from leaving a negative rest. At 0.19999 s the refresh runs and the timer goes to 0. A
        // long step still gives one run: 0.5 s leaves 0.3 s for the next step.
        fastTimer_ = std::max(0.0f, fastTimer_ - kFastSeconds);
        CustomFixedUpdateFast();
    }
    if (medTimer_ + kTimerSlack >= kMedSeconds) {
        medTimer_ = std::max(0.0f, medTimer_ - kMedSeconds);
        CustomFixedUpdateMed();
    }
    if (lowTimer_ + kTimerSlack >= kLowSeconds) {
        lowTimer_ = std::max(0.0f, lowTimer_ - kLowSeconds);
        CustomFixedUpdateLow();
    }

    const Engine& engine = v->engine;
    // On the truck's temperature page the bars hold their last values and no new warning starts.
    if (mode != TelemetryMode::TireTemp) {
        rpmFillAmountLerp = Clamp01(engine.RPM() / kRpmFull);
        rpmColorLerp = rpmFillAmountLerp;
        fuelFillAmountLerp = Clamp01(v->chasis.fuelPercent / 100.0f);
        fuelPremiumFillAmountLerp = Clamp01(v->chasis.fuelPremiumPercent / 100.0f);
        oilrPressFillAmountLerp = Clamp01(engine.lubricantPress / kOilPressFull);
        // The bar spans 30 to 130 °C: 90 °C fills 0.6 of it.
        coolantTempFillAmountLerp = Clamp01((engine.refrigerantTemp - 30.0f) / 100.0f);
        if (engine.isOn && engine.lubricantLevel < kLowOilLevel && !isOilPressAlarmActive && drivingPanelUp) {
            isOilPressAlarmActive = true;
            // A full timer and a lit phase make StepAlarm reach its fault test in this same step,
            // so the icon goes dark without a 0.6 s delay.
            oilBlinkTimer_ = kAlarmBlinkSeconds;
            oilIconPhaseOn_ = true;  // the first test comes at once
        }
        // The warning starts above 100 °C and ends at 99 °C or less; the gap keeps it from
        // restarting while the temperature hovers round the limit.
        if (engine.refrigerantTemp > kOverheat && !isCoolantAlarmActive && drivingPanelUp) {
            isCoolantAlarmActive = true;
            coolantBlinkTimer_ = kAlarmBlinkSeconds;
            coolantIconPhaseOn_ = true;
        }
        // TelemetrySwitch needs this time to decide whether a tap may leave the cruise page.
        if (mode == TelemetryMode::CruiseControl) timerCC += dt;
    }
    // A running warning goes on whatever the page and whatever panel is up.
    if (isOilPressAlarmActive)
        StepAlarm(dt, isOilPressAlarmActive, oilPressIconShown, oilBlinkTimer_, oilIconPhaseOn_,
                  engine.lubricantLevel < kLowOilLevel && engine.isContactOn);
    if (isCoolantAlarmActive)
        StepAlarm(dt, isCoolantAlarmActive, coolantTempIconShown, coolantBlinkTimer_, coolantIconPhaseOn_,
                  engine.refrigerantTemp > kOverheatEnds && engine.isContactOn);

    if (const CurrentJobSaveData* job = currentJob.get()) {
        // Clearing the running flag makes the loss final: later steps skip the test even if the
        // job's flag changes back.
        if (isRespectBonusRunning && job->hasRedLight) {
            isRespectBonusRunning = false;
            respectBonusLit = false;
        }
        if (isSafeBonusRunning && job->HasCrashed) {
            isSafeBonusRunning = false;
            safeBonusLit = false;
        }
        if (isTimeBonusRunning && job->acceptedJob) {
            elapsedTime = job->elapsedTimeSeconds;
            limitTime = static_cast<float>(job->timeLimitSeconds);
            // With a limit of 600 s, 150 s used leaves 0.75 of the bar. A limit of 0 gives an
            // empty bar instead of a division by zero, and overtime stays at 0.
            timeBonusFill = limitTime == 0.0f ? 0.0f : Clamp01(1.0f - elapsedTime / limitTime);
        }
        // The parking bonuses work the other way round: they start dark and light up once earned.
        if (isLoadBonusRunning && job->hasPerfectParkLoad) {
            isLoadBonusRunning = false;
            loadBonusLit = true;
        }
        if (isUnloadBonusRunning && job->hasPerfectParkUnload) {
            isUnloadBonusRunning = false;
            unloadBonusLit = true;
        }
    }

    if (IsTyrePage()) ProcessTyrePage();
}

// The blinking of one warning: off for 0.6 s, on for 0.6 s, then the fault is tested again; once it
// has gone the icon stays lit and the warning ends.
void VehicleTelemetry::StepAlarm(float dt, bool& active, bool& iconShown, float& timer, bool& iconPhaseOn,
                                 bool stillWrong) {
    // The fault is tested just at the end of a lit phase, so a full round takes 1.2 s and a
    // warning cannot end with its icon dark. The references let the oil and coolant warnings share
    // this code with separate timers and phases.
    timer += dt;
    if (timer + kTimerSlack < kAlarmBlinkSeconds) return;
    timer = 0.0f;
    if (!iconPhaseOn) {
        iconShown = iconPhaseOn = true;
        return;
    }
    if (!stillWrong) {
        iconShown = true;
        active = false;
        return;
    }
    iconShown = iconPhaseOn = false;
}

void VehicleTelemetry::ProcessTyrePage() {
    const bool temperaturePage = mode == TelemetryMode::TireTemp || mode == TelemetryMode::TireTempTrailer;
    if (IsTrailerPage()) {
        Trailer* t = trailer.get();
        // Without a trailer the rows and the brake block keep what they last showed.
        if (!t) return;
        trailerBrake = BrakeBlock(t->brake.Temp(), tiresTempGrad);
        WriteRows(trailerRows, t->axles, temperaturePage, tiresTempGrad);
    } else {
        // No null test is needed here: Process, the sole caller, has already checked the truck.
        Vehicle* v = vehicle.get();
        truckBrake = BrakeBlock(v->brake.temp, tiresTempGrad);
        WriteRows(truckRows, v->chasis.axles, temperaturePage, tiresTempGrad);
    }
}

void VehicleTelemetry::UpdateSpeed() {
    const Vehicle* v = vehicle.get();
    if (!v) return;
    // The limit applies in km/h before the conversion, so the highest reading in miles is about
    // 186 mph.
    speed = std::clamp(v->kmhRigidbody, 0.0f, kMaxShownKmh);
    if (miles) speed *= static_cast<float>(TripUnits::kMilesPerKm);
    speedText = Fixed(speed, 0);
}

void VehicleTelemetry::CustomFixedUpdateFast() {
    // The truck's temperature page skips this quick refresh; the speed still follows once a second
    // through CustomFixedUpdateMed.
    if (mode != TelemetryMode::TireTemp) UpdateSpeed();
}

void VehicleTelemetry::CustomFixedUpdateMed() {
    UpdateSpeed();
    // Without a day cycle the clock keeps its last text.
    if (const DayCycle* day = DayCycle::Existing()) hourText = day->GetCurrentTimeFormattedNoSeconds();
}

void VehicleTelemetry::CustomFixedUpdateLow() {
    const Vehicle* v = vehicle.get();
    const OnboardComputer* oc = v ? v->gameObject()->GetComponent<OnboardComputer>() : nullptr;
    // A truck without an onboard computer leaves the consumption and range texts as they were.
    if (oc) {
        // Imperial consumption is US gallons per 100 miles, not litres relabelled.
        consume = static_cast<float>(TripUnits::Consumption(oc->promConsumptionX100km, miles).value);
        consumePromText = Fixed(consume, 1);
        autonomy =
            static_cast<float>(TripUnits::Distance(oc->autonomy, miles, OnboardComputer::kNoReading).value);
        autonomyText = Fixed(autonomy, 0);
    }
    const WeatherManager* weather = WeatherManager::Existing();
    // 20 °C is assumed when there is no weather.
    float t = weather ? weather->temperature : 20.0f;
    const char* unit = " Cº";
    if (miles) {
        // For example 20 °C becomes 68 °F. The cast below cuts towards zero, so -0.5 is shown as
        // 0.
        t = t * 1.8f + 32.0f;
        unit = " Fº";
    }
    ambientTemp = static_cast<int>(t);
    tempText = std::to_string(ambientTemp) + unit;
}

void VehicleTelemetry::TelemetrySwitch() {
    // While a lesson holds the page, taps do nothing; the SwitchTo methods still work when called
    // directly.
    if (isSpeedLocked) return;
    switch (mode) {
        case TelemetryMode::Speedometre:
            SwitchToConsumeProm();
            break;
        case TelemetryMode::ConsumeProm:
            SwitchToAutonomy();
            break;
        // The cruise page comes up in the round of taps only while cruise control is on; otherwise
        // the round goes straight to the tyre step.
        case TelemetryMode::Autonomy: {
            const Vehicle* v = vehicle.get();
            const PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
            if (assist && assist->IsCruiseControlOn())
                SwitchToCruiseControl(true);
            else
                TyreStep();
            break;
        }
        case TelemetryMode::CruiseControl:
            // A tap is ignored until the timer has passed 1 s. Entering the page does not zero the
            // timer; ResetCruiseTimer does.
            if (timerCC > 1.0f) {
                // This clears the cruise background and sets the speed page, which TyreStep then
                // replaces outside the tutorial.
                SwitchToCruiseControl(false);
                TyreStep();
            }
            break;
        case TelemetryMode::TireTemp:
            SwitchToTirePSI();
            break;
        case TelemetryMode::TirePSI: {
            const Vehicle* v = vehicle.get();
            // The trailer pages need both a connected hitch and a known trailer; otherwise the
            // round starts again at the speed page.
            if (v && v->chasis.status == ConnectionStatus::Connected && trailer)
                SwitchToTireTempTrailer();
            else
                SwitchToSpeedometre();
            break;
        }
        case TelemetryMode::TireTempTrailer:
            SwitchToTirePSITrailer();
            break;
        case TelemetryMode::TirePSITrailer:
            SwitchToSpeedometre();
            break;
    }
}

void VehicleTelemetry::TyreStep() {
    // The tutorial leaves the tyre pages out of the round.
    if (LevelInfo::isTutorial())
        SwitchToSpeedometre();
    else
        SwitchToTireTemp();
}

void VehicleTelemetry::SwitchToSpeedometre() {
    mode = TelemetryMode::Speedometre;
}

void VehicleTelemetry::SwitchToConsumeProm() {
    mode = TelemetryMode::ConsumeProm;
}

void VehicleTelemetry::SwitchToAutonomy() {
    mode = TelemetryMode::Autonomy;
}

void VehicleTelemetry::SwitchToCruiseControl(bool value) {
    if (!value) {
        SwitchToSpeedometre();
        cruiseBackground = false;
        return;
    }
    mode = TelemetryMode::CruiseControl;
    cruiseBackground = true;
    const Vehicle* v = vehicle.get();
    const PlayerDriveAssist* assist = v ? v->playerDriveAssist.get() : nullptr;
    // The set speed is written once, on entry; Process does not refresh it, so a later change
    // shows after another call. Without a drive assist it reads 0.
    double shown = assist ? assist->CruiseControlSpeed() : 0;
    if (miles) shown *= TripUnits::kMilesPerKm;
    cruiseControlText = Fixed(shown, 0);
}

void VehicleTelemetry::SwitchToTireTemp() {
    // Setting the mode is enough: the next Process sees a tyre page and fills its rows.
    mode = TelemetryMode::TireTemp;
}

void VehicleTelemetry::SwitchToTirePSI() {
    mode = TelemetryMode::TirePSI;
}

void VehicleTelemetry::SwitchToTireTempTrailer() {
    mode = TelemetryMode::TireTempTrailer;
}

void VehicleTelemetry::SwitchToTirePSITrailer() {
    mode = TelemetryMode::TirePSITrailer;
}

}  // namespace game
