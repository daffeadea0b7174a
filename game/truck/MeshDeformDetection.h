#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Vehicle;

// A glass or lamp piece of the truck that breaks in a crash: a window hides its pane (and is heard
// to break), a lamp goes out. Points are in world space; the direction plays no part.
class MeshDeformDetection : public engine::Behaviour {
  public:
    engine::Ref<Vehicle> vehicle;
    bool isWindow = false;  // a window rather than a lamp
    engine::Ref<engine::MeshRenderer> mr;
    std::vector<engine::Vector3> vertices;  // m, local, read once
    bool alreadyFired = false;

    void Awake() override;

    void Crash(const engine::Vector3& point, const engine::Vector3& direction, float force,
               float affectedArea, bool shouldPlaySound);
    void CrashForSaved(const engine::Vector3& point, const engine::Vector3& direction, float force,
                       float affectedArea, bool shouldPlaySound, bool affectsBodyParts);
    // A crash that breaks whatever the sensor is, window or lamp alike, silently.
    void CrashIA(const engine::Vector3& point, const engine::Vector3& direction, float force,
                 float affectedArea);
    void Repair();
    bool IsBroken() const;

  private:
    void EnsureSetUp();
    bool setUp_ = false;
};

}  // namespace game
