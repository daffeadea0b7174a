/*
 * Turns the driver's gear requests into an engaged gear and ratio, and ages the box and its oil.
 * Setup builds the ratio tables once per gearbox, merging a low range from the box or from a
 * two-speed axle into one global list. Requests arrive through ProcessInput, directly in H mode
 * and through the drive assist in sequential mode, while automatic mode only moves a selector.
 * SwitchToGear is where a gear is engaged or refused, and it keeps the gear numbers, ratio, range
 * and flags in step. Process then runs wear, oil temperature and the jump-out fault at the physics
 * step, and raises the displayed values.
 */
#include "game/truck/GearBox.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rounding.h"
#include "game/truck/Brake.h"
#include "game/truck/Clutch.h"
#include "game/truck/Differential.h"
#include "game/truck/Engine.h"
#include "game/truck/PartPrices.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/PowertrainContext.h"

namespace game {

using engine::Mathf;

namespace {

// 1-based position of the last entry equal to `ratio`, 0 when there is none.
int LastIndexOf(const std::vector<float>& table, float ratio) {
    // Exact float comparison works because the ratios looked up are copies from these same tables.
    // Scanning from the end makes duplicates resolve to the highest position: 4 in {6, 4, 4} gives
    // 3.
    for (size_t i = table.size(); i > 0; --i) {
        if (table[i - 1] == ratio) return static_cast<int>(i);
    }
    return 0;
}

// Low {12, 6} and high {9, 4} give {12, 9, 6, 4}. The loop runs over `hi` and indexes `lo` with
// it, so both must be the same length; BuildTables sees to that.
std::vector<float> Interleave(const std::vector<float>& lo, const std::vector<float>& hi) {
    std::vector<float> global;
    global.reserve(lo.size() + hi.size());
    for (size_t i = 0; i < hi.size(); ++i) {
        global.push_back(lo[i]);
        global.push_back(hi[i]);
    }
    return global;
}

}  // namespace

// The base gets pointers to GameOptions members, not values, so no options object is needed at
// construction.
GearBox::GearBox()
    : GearOilPart({&GameOptions::gearBoxUL, &GameOptions::gearBoxOilUL, &GameOptions::priceGearboxOilChange,
                   "Gearbox"}) {}

// `vehicle` must be set first, since BuildTables reads the differential through it and LoadPP the
// save data. Without specs the price is 0 and the tables stay empty, so every forward gear is
// refused.
void GearBox::Setup(PowertrainContext& truck, const GearBoxSpecs* gearBoxSpecs) {
    vehicle = &truck;
    specs = gearBoxSpecs;
    if (!specs) engine::Log::Error("[Gearbox] No gearbox data: the truck has no gears.");
    gearboxPrice = specs ? static_cast<int>(std::trunc(truck.Options().gearboxesPriceMultiplier *
                                                       static_cast<float>(specs->price)))
                         : 0;
    PrepareRecords();
    BuildTables();
    oilTemp = truck.airTemperature;
    if (truck.driveAssist) truck.driveAssist->Setup(truck);
    LoadPP();
}

void GearBox::BuildTables() {
    // Static, so that the reference `hi` has a living empty table to bind to when there are no
    // specs.
    static const std::vector<float> kNone;
    std::vector<float> lo = specs ? specs->gearsRatioLo : kNone;
    const std::vector<float>& hi = specs ? specs->gearsRatioHi : kNone;
    // Ranges are paired gear by gear; a low range that does not pair up is refused.
    if (!lo.empty() && lo.size() != hi.size()) {
        engine::Log::Errorf(
            "[Gearbox] \"{}\" has {} low-range and {} high-range ratios; the ranges must pair up, so the "
            "low range is not used.",
            specs->name(), lo.size(), hi.size());
        // Once emptied, the box counts as having no low range, so a two-speed axle may still
        // supply one below.
        lo.clear();
    }
    hasLoGears = !lo.empty();
    differentialHasLow = false;
    differentialLowMultiplier = 1.0f;
    const DifferentialSpecs* axle = vehicle->differential ? vehicle->differential->specs : nullptr;
    if (!hasLoGears && axle && axle->ratioLo > 0.0f) {
        if (axle->ratio > 0.0f) {
            differentialHasLow = true;
            // How much shorter the axle's low ratio is than its normal one. With ratio 4 and
            // ratioLo 5.5 the multiplier is 1.375, and a high gear of 2 gets a low partner of
            // 2.75.
            differentialLowMultiplier = axle->ratioLo / axle->ratio;
        } else {
            engine::Log::Errorf(
                "[Gearbox] The differential \"{}\" has a low ratio but no final ratio; its low "
                "range is not used.",
                axle->name());
        }
    }
    const GearBoxRelation start =
        hasLoGears || differentialHasLow ? GearBoxRelation::Lo : GearBoxRelation::Hi;
    relation = start;
    relationSwitch = start;

    isInDeathPoint = true;
    isInFirstGear = isInReverse = isInLastGear = false;
    autoSelection = AutoGearBoxSelection::Neutral;
    reverseGearRatio = specs ? specs->reverseGearRatio : 0.0f;
    gearsRatioHi = hi;
    if (hasLoGears) {
        gearsRatioLo = lo;
        globalGearsRatios = Interleave(gearsRatioLo, gearsRatioHi);
    } else if (differentialHasLow) {
        // Set only now, after the axle check above has used the old value. From here on shifting
        // treats the axle's low range just like one in the gearbox.
        hasLoGears = true;
        gearsRatioLo.clear();
        for (float ratio : gearsRatioHi) gearsRatioLo.push_back(ratio * differentialLowMultiplier);
        globalGearsRatios = Interleave(gearsRatioLo, gearsRatioHi);
        // The product starts from the specs' value reloaded above, so a second Setup does not
        // multiply it twice.
        reverseGearRatio *= differentialLowMultiplier;
    } else {
        gearsRatioLo.clear();
        globalGearsRatios = gearsRatioHi;
    }
    gearsGlobalQty = static_cast<int>(globalGearsRatios.size());
    currentGear = 0;
    currentGlobalGear = 0;
    currentRatio = 0.0f;
}

void GearBox::LoadPP() {
    LoadHours(vehicle->saveData ? vehicle->saveData->gearboxData.get() : nullptr);
}

// A truck without an engine counts as not running, which also lets gears engage without the
// clutch.
bool GearBox::EngineRunning() const {
    return vehicle->engine && vehicle->engine->isOn;
}

void GearBox::ProcessInput() {
    const DriverInputs& in = vehicle->inputs;
    mode = in.gearboxMode;
    PlayerDriveAssist* assist = vehicle->driveAssist;
    switch (mode) {
        case GearboxMode::Auto:
            // With no button pressed the selector keeps its last position. If several are pressed,
            // neutral wins over up, and up over down.
            if (!(in.gearN || in.gearUp || in.gearDown)) break;
            autoSelection = in.gearN    ? AutoGearBoxSelection::Neutral
                            : in.gearUp ? AutoGearBoxSelection::Forward
                                        : AutoGearBoxSelection::Reverse;
            vehicle->Services().SetGearboxButtons();
            break;
        case GearboxMode::Secuential:
            autoSelection = AutoGearBoxSelection::NotAutomatic;
            if (!assist) break;
            if (in.gearN) {
                assist->StartShiftToDeathPointSecuential();
            } else if (in.gearUp) {
                assist->ShiftSecuential(1);
            } else if (in.gearDown) {
                assist->ShiftSecuential(-1);
            }
            break;
        case GearboxMode::H:
            // The stick is read only from an external controller; with other input modes H makes
            // no shifts here.
            if (in.inputMode != ControllerMode::External) break;
            autoSelection = AutoGearBoxSelection::NotAutomatic;
            // The stick comes before the range switch, so SwitchRelation re-engages the gear
            // chosen in this same frame.
            ProcessInputH();
            if (in.gearsHiLoSwitch) SwitchRelation();
            break;
    }
}

// Positions 1 to 6 are forward gears and 7 stands for reverse. A refused shift leaves currentGear
// unchanged, so while the stick stays there the next call tries again.
void GearBox::ProcessInputH() {
    const DriverInputs& in = vehicle->inputs;
    bool anyHeld = false;
    for (int position = 1; position <= 7; ++position) {
        const bool isReverse = position == 7;
        if (!(isReverse ? in.gearPosition_R : in.GearPosition(position))) continue;
        anyHeld = true;
        const int gear = isReverse ? -1 : position;
        // Goes on looking instead of returning, so another held position can still take over.
        // `anyHeld` is already set, which keeps the gear from dropping to neutral.
        if (gear == currentGear) continue;
        if (isReverse) {
            SwitchToGear(-1);
        } else if (static_cast<int>(CurrentRangeTable().size()) >= gear) {
            SwitchToGear(gear);
        }
        return;
    }
    if (!anyHeld) {
        isMissedClutchSwitch = false;
        if (currentGear != 0) SwitchToGear(0);
    }
}

// All refusals come before the gear state is touched, so a refused shift leaves the old gear,
// ratio and range flags in force.
void GearBox::SwitchToGear(int gear) {
    isMissedClutchSwitch = false;
    if (gear > 0) {
        const size_t gears = mode == GearboxMode::H ? CurrentRangeTable().size() : globalGearsRatios.size();
        if (static_cast<size_t>(gear) > gears) return;  // no such gear
    }
    const Clutch* clutch = vehicle->clutch;
    const bool clutchFailing = clutch && clutch->isFailing;
    const bool clutchTransmits = clutch && clutch->clutchForTorque > 0.2f;
    // Neutral is exempt, so a gear can be dropped at any clutch position. With the engine running,
    // a clutchForTorque of 0.5 refuses the shift and 0.1 allows it, unless the clutch is failing,
    // which refuses it either way. A truck without a clutch is not refused.
    if (gear != 0 && EngineRunning() && (clutchTransmits || clutchFailing)) {
        isMissedClutchSwitch = true;
        vehicle->Services().PlayMissedClutchSound();
        useHs += WearingPart::UseHours(kMissedShiftHoursOfUse);
        if (clutchFailing) {
            engine::Log::Info("[Gearbox] Cluth Fail.");
            vehicle->Services().ShowLiveMessage("clutch_faulty", 4, LiveMessageIcon::Engine, 0.85f);
        }
        return;
    }

    isInDeathPoint = isInFirstGear = isInReverse = isInLastGear = false;
    isSwitchingGear = true;
    useHs += WearingPart::UseHours(kShiftHoursOfUse);
    currentGear = gear;
    currentGlobalGear = gear;
    // Returns to the range the driver last selected, which reverse may have overridden in
    // `relation` alone.
    relation = relationSwitch;
    if (gear == -1) {
        currentRatio = reverseGearRatio;
        isInReverse = isInLastGear = true;
        // relationSwitch keeps the low range, so the next forward gear goes back to it.
        if (relation == GearBoxRelation::Lo) relation = GearBoxRelation::Hi;  // no low reverse
        return;
    }
    if (gear == 0) {
        currentRatio = 0.0f;
        isInDeathPoint = true;
        return;
    }
    // Here `gear` is a global position, and the range and the number within it are worked out from
    // the ratio. With low {12, 6} and high {9, 4}, gear 3 has ratio 6, found second in the low
    // table: currentGear becomes 2, currentGlobalGear stays 3.
    if (mode != GearboxMode::H) {
        if (!hasLoGears) {
            relation = GearBoxRelation::Hi;
            currentRatio = gearsRatioHi[static_cast<size_t>(gear - 1)];
        } else {
            currentRatio = globalGearsRatios[static_cast<size_t>(gear - 1)];
            // The high table is searched first, so a ratio present in both ranges counts as a high
            // gear.
            if (const int hi = LastIndexOf(gearsRatioHi, currentRatio)) {
                relation = GearBoxRelation::Hi;
                currentGear = hi;
                currentRatio = gearsRatioHi[static_cast<size_t>(hi - 1)];
            } else if (const int lo = LastIndexOf(gearsRatioLo, currentRatio)) {
                relation = GearBoxRelation::Lo;
                currentGear = lo;
            }
        }
    } else if (relation == GearBoxRelation::Lo) {
        currentRatio = gearsRatioLo[static_cast<size_t>(gear - 1)];
    } else if (relation == GearBoxRelation::Hi) {
        currentRatio = gearsRatioHi[static_cast<size_t>(gear - 1)];
    }
    // Needed above all in H mode, where `gear` was a stick position: second gear of the high range
    // {9, 4} is global gear 4 in {12, 9, 6, 4}.
    if (const int global = LastIndexOf(globalGearsRatios, currentRatio)) currentGlobalGear = global;
    isInLastGear = !globalGearsRatios.empty() && currentRatio == globalGearsRatios.back();
    isInFirstGear = currentGlobalGear == 1;
}

void GearBox::GearUp() {
    isMissedClutchSwitch = false;
    // Reverse is flagged as the last gear too, hence the separate test. Its global number is -1,
    // so going up from it lands in neutral.
    if (isInReverse || !isInLastGear) SwitchToGear(currentGlobalGear + 1);
}

void GearBox::GearDown() {
    isMissedClutchSwitch = false;
    // From neutral this asks for -1, which is reverse; in reverse there is nothing further down.
    if (!isInReverse) SwitchToGear(currentGlobalGear - 1);
}

void GearBox::SwitchRelation() {
    if (mode != GearboxMode::H) return;
    const Brake* brake = vehicle->brake;
    // The range change works on air: both tanks together must hold more than 4, and a truck
    // without a brake part cannot switch.
    if (!brake || brake->airPressTank1 + brake->airPressTank2 <= 4.0f) {
        engine::Log::Info("Low Air Pressure");
        return;
    }
    if (currentGlobalGear == -1) {
        engine::Log::Info("No hay lowReverse");
        return;
    }
    // The sound doubles as a lock: no second change is accepted while the air of the last one is
    // still heard.
    if (!hasLoGears || vehicle->Services().IsSwitchRelationAirPlaying()) return;
    const GearBoxRelation other = relation == GearBoxRelation::Hi ? GearBoxRelation::Lo : GearBoxRelation::Hi;
    relation = other;
    // Both are set because SwitchToGear checks the gear against `relation` but then takes the
    // range from relationSwitch.
    relationSwitch = other;
    vehicle->Services().PlaySwitchRelationAirSound();
    isMissedClutchSwitch = false;
    // Engages the same stick number in the other range, subject to the same clutch rule as a
    // normal shift.
    SwitchToGear(currentGear);
}

void GearBox::Process() {
    const float dt = engine::Time::fixedDeltaTime();
    // Cleared at the start, so the flag reports shifts made since the previous step.
    isSwitchingGear = false;
    const bool running = EngineRunning();
    StepWear(dt, running && currentGear != 0, wearingPart[kGearBox].WearFactor(0, wearingPart[kOil].health),
             std::fabs(vehicle->motion.tractionAxlesAvgRPM) > 5.0f);
    // The oil tends to the air temperature plus the speed in km/h.
    oilTemp +=
        (vehicle->airTemperature + vehicle->motion.kmhTractionWheel - oilTemp) * Mathf::Clamp01(0.07f * dt);
    ProcessJumpOutFault(dt);
    const bool assistBusy = vehicle->driveAssist && vehicle->driveAssist->isGearboxBusy;
    // The missed-shift mark lasts only while the engine runs, the drive assist is busy with the
    // gearbox and a gear is in.
    if (!running || !assistBusy || currentGear == 0) isMissedClutchSwitch = false;
    NotifyChanges();
}

void GearBox::ProcessJumpOutFault(float dt) {
    const float health = wearingPart[kGearBox].health;
    // Armed once below 20 health, with a shorter delay at 8 or less: 15 health waits 10 to 25 s, 5
    // health 2 to 8 s.
    if (health < 20.0f && isRandomFailuresLoaded && !isActionSaltaElCambioTimerSet) {
        actionSaltaElCambioTimer =
            health > 8.0f ? engine::Random::Range(10.0f, 25.0f) : engine::Random::Range(2.0f, 8.0f);
        isActionSaltaElCambioTimerSet = true;
    }
    // The countdown pauses in neutral or with the engine off instead of starting over.
    if (!isActionSaltaElCambioTimerSet || !EngineRunning() || currentGear == 0) return;
    actionSaltaElCambioTimer -= dt;
    if (actionSaltaElCambioTimer > 0.0f) return;
    // Disarmed before the jump, so a box that is still worn draws a fresh delay on the next step.
    isActionSaltaElCambioTimerSet = false;
    JumpOutOfGear();
}

// In H mode neutral is engaged at once, which the clutch check cannot refuse. The other modes only
// ask for it, through the drive assist or the selector.
void GearBox::JumpOutOfGear() {
    PowertrainServices& services = vehicle->Services();
    switch (mode) {
        case GearboxMode::H:
            SwitchToGear(0);
            break;
        case GearboxMode::Secuential:
            if (vehicle->driveAssist) vehicle->driveAssist->StartShiftToDeathPointSecuential();
            services.PlayMissedClutchSoundFailure();
            break;
        case GearboxMode::Auto:
            autoSelection = AutoGearBoxSelection::Neutral;
            services.SetGearboxButtons();
            services.PlayMissedClutchSoundFailure();
            break;
    }
    services.ShowLiveMessage("transmission_fault", 4, LiveMessageIcon::Engine, 0.85f);
}

// Halves go to the even number: 62.5 shows as 62, and GetRefillOilPrice, which is 100 less this,
// gives 38.
int GearBox::GetOilLevelPercentage() const {
    return static_cast<int>(engine::RoundHalfEvenToInt(oilLevel));
}

float GearBox::GetPrice() const {
    return static_cast<float>(
        PartPrices::Percentage(gearboxPrice, vehicle->Options().pricePercentageGearBox));
}

float GearBox::GetRepairPrice() const {
    return PartPrices::Repair(GetHealthPercentage(), GetPrice(), vehicle->WorkshopDiscount(),
                              vehicle->Options().menuRepairBonus);
}

void GearBox::NotifyChanges() {
    OnHealthChanged.Invoke(GetHealthPercentage());
    OnOilLevelChanged.Invoke(static_cast<float>(GetOilLevelPercentage()));
    OnOilHealthChanged.Invoke(GetOilHealthPercentage());
}

}  // namespace game
