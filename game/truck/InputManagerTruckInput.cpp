#include "game/truck/InputManagerTruckInput.h"

#include "game/control/FirstPersonController.h"
#include "game/control/InputManager.h"
#include "game/truck/PlayerDriveAssist.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

constexpr float kCruiseHoldSeconds = 1.0f;

}  // namespace

InputManagerTruckInput::InputManagerTruckInput(Vehicle& vehicle) : vehicle_(&vehicle) {}

void InputManagerTruckInput::Read(DriverInputs& inputs) {
    const InputManager* channels = InputManager::Existing();
    if (!channels || !channels->initialized) return;
    inputs.inputMode = channels->inputMode;
    inputs.touchMode = channels->touchMode;
    inputs.gearboxMode = channels->gearboxMode;
    const FirstPersonController* walker = FirstPersonController::Existing();
    if (walker && walker->isActive) {
        // The driver is out and the keys walk him: no one is at the truck's controls.
        const DriverInputs modes = inputs;
        inputs = DriverInputs{};
        inputs.inputMode = modes.inputMode;
        inputs.touchMode = modes.touchMode;
        inputs.gearboxMode = modes.gearboxMode;
        inputs.throttleType = channels->throttleType;
        inputs.brakeType = channels->brakeType;
        return;
    }
    inputs.throttleInput = channels->throttleInput;
    inputs.brakeInput = channels->brakeInput;
    inputs.clutchInput = channels->clutchInput;
    inputs.throttleType = channels->throttleType;
    inputs.brakeType = channels->brakeType;
    inputs.throttleDoubleClick = channels->throttleDoubleClick;
    inputs.brakeDoubleClick = channels->brakeDoubleClick;
    inputs.steerInput = channels->steerInput;
    inputs.gearUp = channels->gearUp;
    inputs.gearN = channels->gearN;
    inputs.gearDown = channels->gearDown;
    inputs.gearsHiLoSwitch = channels->gearsHiLoSwitch;
    inputs.startEngineSwitch = channels->startEngineSwitch;
    inputs.gearPosition_1 = channels->gearPosition_1;
    inputs.gearPosition_2 = channels->gearPosition_2;
    inputs.gearPosition_3 = channels->gearPosition_3;
    inputs.gearPosition_4 = channels->gearPosition_4;
    inputs.gearPosition_5 = channels->gearPosition_5;
    inputs.gearPosition_6 = channels->gearPosition_6;
    inputs.gearPosition_R = channels->gearPosition_R;
    ApplySwitches(*channels);
}

void InputManagerTruckInput::ApplySwitches(const InputManager& channels) {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    // The HUD ignores the park-brake switch while the spring brake holds the truck on low air.
    if (channels.parkBrakeSwitch && !truck->brake.isLowPressAutoBrakeActive) {
        truck->brake.EngageParkBrake(!truck->brake.isParkBrakeActive);
    }
    if (channels.differentialLockSwitch) truck->differential.SwitchLock();
    if (channels.engineBrakeSwitch) truck->engine.EngageBrakeEngine(!truck->engine.isEngineBrakeOn);
    if (channels.truckAxleLiftSwitch) truck->HydraulicAxleLift();
    PlayerDriveAssist* assist = truck->playerDriveAssist.get();
    if (!assist) return;
    // Cruise control engages after the switch is held a second; a short press turns it off.
    if (channels.cruiseControlHeld) {
        cruiseHeld_ += engine::Time::deltaTime();
        if (!assist->isCruiseControlOn && cruiseHeld_ > kCruiseHoldSeconds) {
            assist->EngageCruiseControl();
            cruiseHeld_ = -1000.0f;
        }
    } else {
        if (assist->isCruiseControlOn && cruiseHeld_ > 0.0f) assist->EngageCruiseControl();
        cruiseHeld_ = 0.0f;
    }
}

}  // namespace game
