/*
 * Passes its button's click to the truck found among its parents, looked up in Awake and, if still
 * missing, again in Start; without a truck a click does nothing.
 */
#include "game/ui/hud/UIButtonGPSCam.h"

#include "engine/ui/Button.h"
#include "game/truck/Vehicle.h"

namespace game {

void UIButtonGPSCam::Awake() {
    if (!v) v = GetComponentInParent<Vehicle>();
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) b->onClick += [this] { OnClick(); };
}

void UIButtonGPSCam::Start() {
    if (!v) v = GetComponentInParent<Vehicle>();
}

void UIButtonGPSCam::OnClick() {
    if (Vehicle* truck = v.get()) truck->SwitchToGPSCam();
}

}  // namespace game
