#pragma once

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/AlarmType.h"

namespace game {

class Vehicle;
class VehicleLights;

// One dial needle: its pivot turns about z from the reading, in degrees.
struct DashboardNeedle {
    engine::Ref<engine::Transform> pivot;
    engine::Vector3 initEuler;  // degrees, the pivot's rest rotation
    float mult = 1.0f;          // degrees per unit of the reading
    float off = 0.0f;           // degrees at a reading of 0
    float min = -360.0f;        // degrees
    float max = 360.0f;         // degrees
    float value = 0.0f;         // the smoothed reading, in the reading's units
    float shown = std::numeric_limits<float>::quiet_NaN();  // degrees the pivot was last turned to
};

// One numbered lamp of the dashboard.
struct DashboardLamp {
    engine::Ref<engine::MeshRenderer> mesh;
    bool requieresContact = true;
    bool isBlinker = false;
    bool onContactTurnOn = false;  // bulb check: lit from ignition until the engine runs
    AlarmType alarmType = AlarmType::None;
    bool hasRelatedOCScreen = false;  // lighting it brings an onboard-computer screen forward
    int relatedOCScreen = 0;
    bool isOCScreenPendent = false;  // the screen was brought forward for this lighting
    bool lit = false;
};

// The instruments on the cab's dashboard: the speedometer's and rev counter's needles, the small
// gauges of fuel, temperatures, pressures, battery, brake and load, the clock, the numbered warning
// and indicator lamps and the backlight, fed each physics step from the truck's state.
class CabDashboard {
  public:
    static constexpr int kLampCount = 37;
    static constexpr int kOilPressure = 0, kCoolantHot = 1, kCoolantLow = 2, kFuelLow = 3, kBattery = 4,
                         kAirLow = 5, kPosition = 6, kLowBeam = 7, kHighBeam = 8, kFog = 9, kTurnLeft = 10,
                         kTurnRight = 11, kHazard = 12, kParkBrake = 13, kDiffLock = 14, kCruise = 15,
                         kEcu = 16, kEngineBrake = 17, kAbs = 18, kLoRange = 19, kSparkHeater = 21,
                         kAlternator = 22, kAirCircuit1 = 23, kAirCircuit1Twin = 24, kOilHot = 25,
                         kManualGearbox = 28, kEcoMode = 29, kSportMode = 30, kOilLevelLow = 31,
                         kOilPressLow = 32, kOilPressOk = 33, kCoolantCold = 34, kCoolantWarm = 35,
                         kCoolantHigh = 36;
    static constexpr float kSpeedNeedleRate = 100.0f;  // km/h per second
    static constexpr float kRpmNeedleRate = 4000.0f;   // rpm per second
    static constexpr float kFuelNeedleRate = 80.0f;    // % per second

    static constexpr int kNeedleCount = 16;
    static constexpr float kSmallGaugeTop = 0.065f;   // m up the binnacle, the upper row of small gauges
    static constexpr float kSmallGaugePitch = 0.055f;  // m between the rows
    static constexpr float kSmallGaugeHead = 0.12f;    // m up the binnacle, the clock's and odometer's row

    DashboardNeedle speed;       // km/h
    DashboardNeedle rpm;         // rpm
    DashboardNeedle fuel;        // % of the tank
    DashboardNeedle waterTemp;   // °C
    DashboardNeedle oilPress;    // bar
    DashboardNeedle oilTemp;     // °C
    DashboardNeedle transmTemp;  // °C, the gearbox oil
    DashboardNeedle battVolts;   // V
    DashboardNeedle battAmps;    // A, charging above 0
    DashboardNeedle brakeAir;    // bar, the two circuits' mean
    DashboardNeedle brakeAir1;   // bar, circuit 1
    DashboardNeedle brakeAir2;   // bar, circuit 2
    DashboardNeedle brakeApp;    // N·m per wheel of service brake
    DashboardNeedle suspLoad;    // kg on the rear axles
    DashboardNeedle hours;       // h on a 12-hour face
    DashboardNeedle minutes;     // min
    std::array<DashboardLamp, kLampCount> lamps;
    float backlight = 0.0f;                  // 0..1
    float arrowRPMRalentiVibration = 25.0f;  // rpm the needle shakes at idle
    float arrowFuelNoContactRot = 0.0f;      // % shown by the fuel needle with the key off
    // A lit lamp with an alarm asks for its sound; the truck's sound plays it.
    bool isContinuousAlarmOn = false, isIntermittentAlarmOn = false;
    // A lamp lit after the boot that brings its screen forward; -1 when none did in this step.
    int requestedOCScreen = -1;
    bool isBootFinish = false;  // copied from the display before each step

    // Every needle the feed drives, in the feed's order.
    std::array<DashboardNeedle*, kNeedleCount> Needles();
    std::array<const DashboardNeedle*, kNeedleCount> Needles() const;

    // Lays the needles and lamps over the binnacle `CabInteriorMesh` built under `cockpit`; the
    // truck's brake power and axle load set the full scale of the brake and load gauges.
    void Build(engine::Transform& cockpit, const Vehicle* truck = nullptr);
    // From a few metres away the binnacle's needles, lamps and drums are a few pixels behind tinted
    // glass, and each is a draw of its own: they are drawn only while the binnacle is large in the
    // view (from the seat, the dashboard view, or someone at the window). Called again by what adds
    // pieces to the binnacle later (the odometer's drums).
    static void DrawDetailOnlyNear(engine::Transform& bin);
    static constexpr const char* kMarksName = "DashboardMarks";  // the scales' ticks, merged
    static constexpr const char* kFacesName = "GaugeFaces";      // the dials' faces, merged
    void Process(Vehicle& v, const VehicleLights* lights, bool blinkOn, float dt);
    bool IsLampLit(int index) const { return index >= 0 && index < kLampCount && lamps[index].lit; }

  private:
    void Drive(int index, bool v, bool engineOn, bool blinkOn);
    // The marks and faces that never move, gathered for one mesh each.
    struct FixedPieces;
    void BuildSmallGauges(engine::Transform* bin, int layer, const Vehicle* truck,
                          const std::shared_ptr<engine::Material>& needleMat,
                          const std::shared_ptr<engine::Material>& tickMat, FixedPieces& fixed);
    void BuildClock(engine::Transform* bin, int layer, const engine::Vector3& centre,
                    const std::shared_ptr<engine::Material>& needleMat,
                    const std::shared_ptr<engine::Material>& tickMat, FixedPieces& fixed);
    void ShowLamp(DashboardLamp& lamp, bool visible);

    std::shared_ptr<engine::Material> backlightMat_;
};

}  // namespace game
