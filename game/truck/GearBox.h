#pragma once

// The transmission: one ordered table of forward ratios built from the gearbox's low and high
// ranges (or from a two-speed axle), the engaged gear and its ratio, the player's gear requests in
// the three gearbox modes, wear of the box and its oil, the oil's temperature, a worn box jumping
// out of gear, and its workshop services.
//
// Vehicle interface:
//   Setup(context, gearBoxSpecs)   once, after Battery::Setup (reads the differential; runs
//                                  PlayerDriveAssist::Setup); the workshop calls it again after a swap
//   ProcessInput()                 every frame, before PlayerDriveAssist::ProcessInput
//   Process()                      every physics step, after Brake::Process, before Differential
//   SetRandomFailures()            in the delayed initialisation
// The engine reads currentGear and currentRatio. Reads of the context: inputs, engine->isOn,
// clutch (coupling, slipping), differential->specs, brake (air for the range switch), driveAssist,
// motion (traction rpm and speed), airTemperature, mapScale, options, saveData->gearboxData,
// profile, services (sounds, HUD, messages, save).

#include <vector>

#include "game/data/GearBoxSpecs.h"
#include "game/data/GearboxMode.h"
#include "game/truck/FloatEvent.h"
#include "game/truck/GearOilPart.h"

namespace game {

struct PowertrainContext;

// The range the engaged gear lies in.
enum class GearBoxRelation { Lo = 0, Hi = 1, NoSwitch = 2 };
// The selector of the automatic mode.
enum class AutoGearBoxSelection { Forward = 0, Neutral = 1, Reverse = 2, NotAutomatic = 3 };

class GearBox : public GearOilPart {
  public:
    enum Record { kGearBox = 0, kOil = 1, kRecordCount = 2 };
    // Wear of one engagement and of a shift refused with the clutch up, in hours of use on the
    // odometer's clock: counted straight into model hours, an engagement would cost a new box 2 %
    // and it would jump out of gear after a few dozen shifts.
    static constexpr float kShiftHoursOfUse = 0.01f;
    static constexpr float kMissedShiftHoursOfUse = 500.0f;

    GearBox();

    const GearBoxSpecs* specs = nullptr;
    int gearboxPrice = 0;
    GearboxMode mode = GearboxMode::Auto;
    int currentGear = 0;        // within its range table; -1 reverse, 0 neutral
    int currentGlobalGear = 0;  // 1-based in globalGearsRatios; -1 reverse, 0 neutral
    float currentRatio = 0.0f;
    std::vector<float> gearsRatioLo;
    std::vector<float> gearsRatioHi;
    std::vector<float> globalGearsRatios;  // every forward gear, lowest first
    float reverseGearRatio = 0.0f;
    GearBoxRelation relation = GearBoxRelation::Lo;
    GearBoxRelation relationSwitch = GearBoxRelation::Lo;
    bool isInDeathPoint = true;  // neutral
    bool isInFirstGear = false;
    bool isInReverse = false;
    bool isInLastGear = false;  // reverse counts as the last gear
    AutoGearBoxSelection autoSelection = AutoGearBoxSelection::Neutral;
    bool hasLoGears = false;
    bool differentialHasLow = false;
    float differentialLowMultiplier = 1.0f;
    int gearsGlobalQty = 0;
    bool isSwitchingGear = false;       // a gear changed since the last Process
    bool isMissedClutchSwitch = false;  // a shift was refused: the grind lasts while it is set
    float oilTemp = 0.0f;               // °C
    // wearingPart[0]: curve 0 wear factor by the oil's health.
    bool isActionSaltaElCambioTimerSet = false;
    float actionSaltaElCambioTimer = 0.0f;  // s to the next jump out of gear
    FloatEvent OnHealthChanged;
    FloatEvent OnOilLevelChanged;
    FloatEvent OnOilHealthChanged;

    void Setup(PowertrainContext& truck, const GearBoxSpecs* gearBoxSpecs);
    void LoadPP();
    void ProcessInput();
    void Process();
    // -1 reverse, 0 neutral, otherwise the global position (Auto, Secuential) or the stick position
    // within the current range (H).
    void SwitchToGear(int gear);
    void GearUp();
    void GearDown();
    void SwitchRelation();

    int GetOilLevelPercentage() const;
    float GetPrice() const;
    float GetRepairPrice() const;
    int GetRefillOilPrice() const { return 100 - GetOilLevelPercentage(); }
    void NotifyChanges();

    int GearsHiQty() const { return specs ? static_cast<int>(specs->gearsRatioHi.size()) : 0; }
    int GearsLoQty() const { return specs ? static_cast<int>(specs->gearsRatioLo.size()) : 0; }

  private:
    void BuildTables();
    void ProcessInputH();
    bool EngineRunning() const;
    void ProcessJumpOutFault(float dt);
    void JumpOutOfGear();
    const std::vector<float>& CurrentRangeTable() const {
        return relation == GearBoxRelation::Lo ? gearsRatioLo : gearsRatioHi;
    }
};

}  // namespace game
