#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// The HUD's symbols, drawn in code as clean white vector shapes (tinted by the image colour) with
// smooth edges, made once per run and shared.
enum class HudIcon {
    Engine,
    PositionLights,
    LowBeam,
    HighBeam,
    TurnLeft,
    TurnRight,
    Hazard,
    FogFront,
    CabinLight,
    Wipers,
    ParkBrake,
    EngineBrake,
    DiffLock,
    Hood,
    TruckAxleLift,
    TrailerAxleLift,
    Tipper,
    Horn,
    Fuel,
    Battery,
    Warning,
    Prohibido,
    Crash,
    TrafficLight,
    Blocked,
    Learn,
    Toll,
    Discount,
    Pause,
    Map,
    Menu,
    Tow,
    CameraSetup,
    GpsCamera,
    Walk,
    Cruise,
    Lock,
    Unlock,
    Actions,
    Lights,
    TruckSystems,
    SteeringWheel,
    Throttle,
    Brake,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    OilCan,
    Coolant,
    SwitchCamera,
    RightMirror,
    Dashboard,
    Count
};

class HudIcons {
  public:
    // Square, kSize pixels a side.
    static constexpr int kSize = 96;
    static std::shared_ptr<engine::Sprite> Get(HudIcon icon);
    // Whether `sprite` is one of these drawn symbols (and not a shipped picture).
    static bool IsSymbol(const engine::Sprite* sprite);
    static void Clear();
};

}  // namespace game
