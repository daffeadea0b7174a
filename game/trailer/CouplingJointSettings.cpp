/*
 * Copies the tunable values of a coupling joint into a plain struct and writes them back onto a
 * newly added joint. Of and Build carry the same eleven values, so a setting added to one has to
 * be added to the other or a rebuilt joint loses it. The connected body is not among them.
 */
#include "game/trailer/CouplingJointSettings.h"

#include "engine/core/Core.h"
#include "engine/physics/ConfigurableJoint.h"

namespace game {

CouplingJointSettings CouplingJointSettings::Of(const engine::ConfigurableJoint& joint) {
    CouplingJointSettings s;
    s.anchor = joint.anchor();
    s.axis = joint.axis();
    s.secondaryAxis = joint.secondaryAxis();
    s.breakForce = joint.breakForce();
    s.breakTorque = joint.breakTorque();
    s.lowAngularXLimit = joint.lowAngularXLimit();
    s.highAngularXLimit = joint.highAngularXLimit();
    s.angularYLimit = joint.angularYLimit();
    s.angularZLimit = joint.angularZLimit();
    s.angularXLimitSpring = joint.angularXLimitSpring();
    s.angularYZLimitSpring = joint.angularYZLimitSpring();
    return s;
}

// The joint belongs to `go`, so the caller must not delete the returned pointer. Each call adds
// another joint.
engine::ConfigurableJoint* CouplingJointSettings::Build(engine::GameObject& go) const {
    auto* joint = go.AddComponent<engine::ConfigurableJoint>();
    joint->SetAnchor(anchor);
    joint->SetAxis(axis);
    joint->SetSecondaryAxis(secondaryAxis);
    joint->SetBreakForce(breakForce);
    joint->SetBreakTorque(breakTorque);
    joint->SetLowAngularXLimit(lowAngularXLimit);
    joint->SetHighAngularXLimit(highAngularXLimit);
    joint->SetAngularYLimit(angularYLimit);
    joint->SetAngularZLimit(angularZLimit);
    joint->SetAngularXLimitSpring(angularXLimitSpring);
    joint->SetAngularYZLimitSpring(angularYZLimitSpring);
    return joint;
}

}  // namespace game
