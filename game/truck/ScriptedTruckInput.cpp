/*
 * Feeds the truck scripted controls: Press latches one-shot requests in pending_, and Read lays
 * them over the held values and then empties the latch, so a request reaches a single Read.
 */
#include "game/truck/ScriptedTruckInput.h"

namespace game {

void ScriptedTruckInput::Press(Request request) {
    switch (request) {
        case Request::GearUp:
            pending_.gearUp = true;
            break;
        case Request::GearDown:
            pending_.gearDown = true;
            break;
        case Request::GearN:
            pending_.gearN = true;
            break;
        case Request::GearsHiLo:
            pending_.gearsHiLoSwitch = true;
            break;
        case Request::StartEngine:
            pending_.startEngineSwitch = true;
            break;
        case Request::ThrottleDoubleClick:
            pending_.throttleDoubleClick = true;
            break;
        case Request::BrakeDoubleClick:
            pending_.brakeDoubleClick = true;
            break;
    }
}

// Overwrites the whole of inputs. The seven one-shot fields come from pending_ alone, so setting
// them in held has no effect, and pressing one request twice before a Read counts once.
void ScriptedTruckInput::Read(DriverInputs& inputs) {
    inputs = held;
    inputs.gearUp = pending_.gearUp;
    inputs.gearDown = pending_.gearDown;
    inputs.gearN = pending_.gearN;
    inputs.gearsHiLoSwitch = pending_.gearsHiLoSwitch;
    inputs.startEngineSwitch = pending_.startEngineSwitch;
    inputs.throttleDoubleClick = pending_.throttleDoubleClick;
    inputs.brakeDoubleClick = pending_.brakeDoubleClick;
    pending_ = DriverInputs{};
}

}  // namespace game
