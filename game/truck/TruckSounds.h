#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector3.h"
#include "game/data/WheelTypes.h"

namespace game {

class Vehicle;
struct StereoSaveData;

// The sound component of a truck as the truck calls it: the presentation implements it on the truck's
// object and the truck finds it there. A truck without one runs silent and otherwise the same; the
// ignition's timing is the truck's own.
class TruckSounds : public engine::Behaviour {
  public:
    // Contact forces above which a wheel's suspension bump is heard, N.
    float suspensionHitFrontTreshold = 60000.0f;
    float suspensionHitRearTreshold = 90000.0f;

    virtual void Init(Vehicle& vehicle) = 0;
    // The engine was swapped: its sounds follow the new one.
    virtual void UpdateEngineSounds() = 0;

    // 0 the normal start, 1 the weak-battery start.
    virtual void PlayStartEngineSound(int kind) = 0;
    virtual void PlayContactKeySound() = 0;
    virtual void PlayStopEngineSound() = 0;
    // `force` is the wheel's ground-contact force, N.
    virtual void PlaySuspensionHitFrontSound(Side side, float force) = 0;
    virtual void PlaySuspensionHitRearSound(Side side, float force) = 0;
    virtual void PlayTyreBreak(engine::Transform* wheel) = 0;
    virtual void PlayTyreExplode(engine::Transform* wheel) = 0;
    virtual void StopTyreInflateSound() = 0;
    virtual void PlayCruiseControlBip() = 0;
    // A crash heard at `point` (world), `force` the crash score (|impulse N·s|² / 1 600 000).
    virtual void PlayCrashSound(const engine::Vector3& point, float force) = 0;
    // A window broke; `force` is the push that broke it.
    virtual void PlayBrokeGlassSound(float force) = 0;
    // Starts the missed-shift grind; it lasts while GearBox::isMissedClutchSwitch stays true.
    virtual void PlayMissedClutchSound() = 0;
    // The grind of a gear popping out: one second.
    virtual void PlayMissedClutchSoundFailure() = 0;
    // The air valve (range switch, park brake, compressor relief).
    virtual void PlaySwitchRelationAirSound() = 0;
    virtual bool IsSwitchRelationAirPlaying() const = 0;
    // The lift-axle pump of one of the truck's axles, or of the coupled trailer's, while it moves.
    virtual void StartAxleLiftSound(int axleIndex) = 0;
    virtual void StartTrailerAxleLiftSound(int axleIndex) = 0;
    // The cab stereo's song and place in it, for the truck's record.
    virtual void WriteStereo(StereoSaveData& record) const = 0;
};

}  // namespace game
