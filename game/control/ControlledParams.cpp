/*
 * Turns controls into names and lists them, in both cases by treating the enumeration as the plain
 * numbers 0 to 46.
 */
#include "game/control/ControlledParams.h"

namespace game {

namespace {

// Indexed by the control's value, so a new control needs its name at the same place here as in the
// enumeration.
constexpr std::string_view kNames[ControlledParams::kCount] = {
    "SteerLeft",
    "SteerRight",
    "Throttle",
    "Brake",
    "Clutch",
    "GearUp",
    "GearN",
    "GearDown",
    "Gear1",
    "Gear2",
    "Gear3",
    "Gear4",
    "Gear5",
    "Gear6",
    "GearR",
    "StartEngine",
    "GearsHiLo",
    "CruiseControl",
    "EngineBrake",
    "ParkBrake",
    "DiffLock",
    "TruckAxleLift",
    "TrailerAxleLift",
    "CamSwitch",
    "CamLeft",
    "CamRight",
    "CamUp",
    "CamDown",
    "Menu",
    "Hood",
    "ResetOC",
    "MainLights",
    "LightBeam",
    "LightTurnRight",
    "LightTurnLeft",
    "Beacon",
    "LightFogFront",
    "LightFogRear",
    "CabinInternalLight",
    "Wipers",
    "Horn",
    "OCNextScreen",
    "Batea",
    "WalkMode",
    "Pause",
    "Map",
    "Tow",
};

}  // namespace

const std::array<ControlledParam, ControlledParams::kCount>& ControlledParams::All() {
    // Built on the first call and shared by later ones, so a caller may keep the reference.
    static const auto all = [] {
        std::array<ControlledParam, kCount> params{};
        for (int i = 0; i < kCount; ++i) params[static_cast<size_t>(i)] = static_cast<ControlledParam>(i);
        return params;
    }();
    return all;
}

std::string_view ControlledParams::Name(ControlledParam param) {
    // The range check comes before the lookup: -1 or 47 would read outside the table.
    return IsValid(param) ? kNames[static_cast<int>(param)] : std::string_view();
}

}  // namespace game

static_assert(static_cast<int>(game::ControlledParam::Tow) == game::ControlledParams::kCount - 1,
              "the names above follow the enumeration");
