#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"

namespace game {

enum class WipersMode { Off = 0, Intermitent = 1, LowSpeed = 2, HiSpeed = 3 };
enum class WipersStatus { Down = 0, Up = 1 };

struct WipersGO {
    engine::Ref<engine::Transform> go;  // one arm, turning about its local z
    bool isInversed = false;            // turns the other way
};

// The wiper arms and where their sweep is. The sweep itself is a routine of the truck's looks,
// which uses the steps here.
class Wipers {
  public:
    WipersMode mode = WipersMode::Off;
    WipersStatus status = WipersStatus::Down;
    std::vector<WipersGO> wipersGO;
    float speed = 2.4f;                       // degrees per physics step at full voltage
    std::vector<engine::Quaternion> initRot;  // each arm's rest rotation
    float maxAngle = 100.0f;                  // sweep width, degrees
    float position = 0.0f;                    // 0 at rest .. 100 at the end of the sweep, of arm 0
    float speedMultiplier = 1.0f;
    bool isWipeningNoWipeArea = false, isWipeningBottom = false, isWipeningTop = false;

    // Volts at and above which the arms turn at full speed.
    static constexpr float kFullSpeedVolts = 25.5f;

    void SetWipers();
    // Off, intermittent, low, high, off.
    void Switch();
    // Degrees arm 0 stands from its rest.
    float Distance() const;
    void UpdatePosition();
    // Turns every arm one step outward (+1) or back (-1); with the contact off nothing turns.
    void Turn(int direction, bool contactOn, float systemTension);
    // Every arm back at its rest.
    void Rest();
};

}  // namespace game
