#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "game/core/Singleton.h"
#include "game/truck/CoupledTrailer.h"

namespace game {

class Trailer;
class Vehicle;
struct CurrentJobSaveData;
struct TrailerSaveData;
struct TruckSaveData;

// The page the telemetry panel shows.
enum class TelemetryMode {
    Speedometre = 0,
    CruiseControl = 1,
    ConsumeProm = 2,
    Autonomy = 3,
    TireTemp = 4,
    TirePSI = 5,
    TireTempTrailer = 6,
    TirePSITrailer = 7
};

// One axle of a tyre diagram, as the panel draws it. Rows are chosen by the axle's telemetry id, so
// the diagram's layout does not depend on the order of the axles.
struct TelemetryAxleRow {
    bool isActive = false;
    int axleID = 0;  // position in the vehicle's axle list
    bool twinTyres = false;
    bool diff = false;  // a driven axle behind the first one (truck only)
    std::string textLeft, textRight;
    engine::Color leftColor = engine::Color::white();
    engine::Color rightColor = engine::Color::white();
    float tempLeftColorLerp = 0.0f;  // 0 cold .. 1 hot
    float tempRightColorLerp = 0.0f;
};

// A brake block of a tyre page: the brake's temperature as text and as a coloured bar.
struct TelemetryBrakeBlock {
    std::string text;
    float fill = 0.05f;  // 0.05..1
    engine::Color color = engine::Color::white();
};

// The telemetry panel of the driving HUD: its pages (speed with clock and outside temperature,
// average consumption, range, cruise-control speed, the tyre and brake pages), the bars of engine
// speed, fuel, premium fuel, oil pressure and coolant temperature, the oil and overheat warnings and
// the job's bonus indicators. It reads the level's truck and trailer; the HUD draws what it holds.
class VehicleTelemetry : public Singleton<VehicleTelemetry> {
  public:
    static constexpr int kAxleRows = 6;
    static constexpr float kFastSeconds = 0.2f, kMedSeconds = 1.0f, kLowSeconds = 4.0f;
    static constexpr float kAlarmBlinkSeconds = 0.6f;
    static constexpr float kMaxShownKmh = 299.0f;
    static constexpr float kRpmFull = 3500.0f;     // rpm at a full bar
    static constexpr float kOilPressFull = 7.0f;   // bar at a full bar
    static constexpr float kLowOilLevel = 50.0f;   // percent of the sump
    static constexpr float kOverheat = 100.0f;     // °C, the warning starts above
    static constexpr float kOverheatEnds = 99.0f;  // °C, the warning stops at or below
    // Fractions of each bar's picture that its track covers.
    static constexpr float kRpmBarSpan = 0.727f, kFuelBarSpan = 0.24f, kOilBarSpan = 0.216f,
                           kCoolantBarSpan = 0.216f;

    bool initialized = false;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<Trailer> trailer;
    TelemetryMode mode = TelemetryMode::Speedometre;
    bool miles = false;
    bool isSpeedLocked = false;  // the driving-school lesson holds the page
    // The HUD's driving panel is up (no full-screen panel over it): only then does a warning start.
    bool drivingPanelUp = true;

    // What the pages show.
    std::string speedText = "0", speedUnitText = "km/h", hourText = "--:--", tempText;
    std::string autonomyText, autonomyUnitText = "km";
    std::string consumePromText, consumePromUnitText = "l/100 km";
    std::string cruiseControlText, cruiseControlUnitText = "km/h";
    bool cruiseBackground = false;  // the background shows the cruise-control colour
    float speed = 0.0f;             // shown speed, km/h or mph
    float consume = 0.0f;           // shown average consumption
    float autonomy = 0.0f;          // shown range
    int ambientTemp = 0;            // °C or °F
    float timerCC = 0.0f;           // s on the cruise page since cruise control last went off

    // Bars (fill of each bar's picture) and the engine-speed colour position.
    float rpmFillAmountLerp = 0.0f, rpmColorLerp = 0.0f;
    float fuelFillAmountLerp = 0.0f, fuelPremiumFillAmountLerp = 0.0f;
    float oilrPressFillAmountLerp = 0.0f, coolantTempFillAmountLerp = 0.0f;
    engine::Gradient rpmColorGrad, tiresTempGrad;

    // Warnings: the icons' visibility and whether their blinking runs.
    bool oilPressIconShown = true, coolantTempIconShown = true;
    bool isOilPressAlarmActive = false, isCoolantAlarmActive = false;

    // Bonus indicators: shown lit (true) or dark, and the time bar.
    bool panelBonusShown = false;
    bool respectBonusLit = true, safeBonusLit = true, loadBonusLit = false, unloadBonusLit = false;
    float timeBonusFill = 0.0f;
    bool isTimeBonusRunning = false, isRespectBonusRunning = false, isSafeBonusRunning = false,
         isLoadBonusRunning = false, isUnloadBonusRunning = false;
    float elapsedTime = 0.0f, limitTime = 0.0f;  // s
    std::shared_ptr<CurrentJobSaveData> currentJob;

    // Tyre and brake pages.
    std::array<TelemetryAxleRow, kAxleRows> truckRows, trailerRows;
    TelemetryBrakeBlock truckBrake, trailerBrake;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { Process(engine::Time::fixedDeltaTime()); }

    void Init(const TruckSaveData& data, Vehicle& v);
    void InitTrailer(const TrailerSaveData& data, Trailer& t);
    // The unit texts and conversions of the player's distance unit.
    void SetUnits(bool inMiles);
    void CheckTrailerConnection(ConnectionStatus status);
    void ResetBonus();
    // One physics step of `dt` seconds: bars, warnings, bonuses, tyre pages and the timers.
    void Process(float dt);

    // The panel's tap: the next page.
    void TelemetrySwitch();
    void SwitchToSpeedometre();
    void SwitchToConsumeProm();
    void SwitchToAutonomy();
    void SwitchToCruiseControl(bool value);
    void SwitchToTireTemp();
    void SwitchToTirePSI();
    void SwitchToTireTempTrailer();
    void SwitchToTirePSITrailer();
    void ResetCruiseTimer() { timerCC = 0.0f; }

    void EnablePanelBonus();
    void DisablePanelBonus();

    float Speed() const { return speed; }
    bool IsTyrePage() const { return mode >= TelemetryMode::TireTemp; }
    bool IsTrailerPage() const {
        return mode == TelemetryMode::TireTempTrailer || mode == TelemetryMode::TirePSITrailer;
    }

  private:
    void CustomFixedUpdateFast();
    void CustomFixedUpdateMed();
    void CustomFixedUpdateLow();
    void UpdateSpeed();
    void TyreStep();
    void ProcessTyrePage();
    void StepAlarm(float dt, bool& active, bool& iconShown, float& timer, bool& iconPhaseOn, bool stillWrong);

    float fastTimer_ = 0.0f, medTimer_ = 0.0f, lowTimer_ = 0.0f;
    float oilBlinkTimer_ = 0.0f, coolantBlinkTimer_ = 0.0f;
    bool oilIconPhaseOn_ = false, coolantIconPhaseOn_ = false;
    engine::EventHandle truckLoaded_, trailerLoaded_, hookChanged_;
};

}  // namespace game
