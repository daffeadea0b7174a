#include "game/presentation/VehicleVisuals.h"

#include "engine/core/Time.h"
#include "game/core/StandIn.h"

namespace game {

void VehicleVisuals::Bare() {
    StandIn::NotBuiltYet("VehicleVisuals", "the truck keeps its bare model, no skins or effects");
}

void VehicleVisuals::WipersSwitch() {
    Bare();
    switch (wipersMode) {
        case WipersMode::Off:
            wipersMode = WipersMode::Intermitent;
            break;
        case WipersMode::Intermitent:
            wipersMode = WipersMode::LowSpeed;
            break;
        case WipersMode::LowSpeed:
            wipersMode = WipersMode::HiSpeed;
            break;
        case WipersMode::HiSpeed:
            wipersMode = WipersMode::Off;
            break;
    }
}

void VehicleVisuals::OpenHood() {
    Bare();
    if (hoodStatus == HoodStatus::Open || hoodStatus == HoodStatus::Opening) return;
    // A hood turned back mid-way takes the way it has come.
    hoodTravel_ = hoodStatus == HoodStatus::Closing ? kHoodTravelSeconds - hoodTravel_ : kHoodTravelSeconds;
    hoodStatus = HoodStatus::Opening;
}

void VehicleVisuals::CloseHood() {
    Bare();
    if (hoodStatus == HoodStatus::Closed || hoodStatus == HoodStatus::Closing) return;
    hoodTravel_ = hoodStatus == HoodStatus::Opening ? kHoodTravelSeconds - hoodTravel_ : kHoodTravelSeconds;
    hoodStatus = HoodStatus::Closing;
}

void VehicleVisuals::Update() {
    if (hoodStatus != HoodStatus::Opening && hoodStatus != HoodStatus::Closing) return;
    hoodTravel_ -= engine::Time::deltaTime();
    if (hoodTravel_ > 0.0f) return;
    hoodTravel_ = 0.0f;
    hoodStatus = hoodStatus == HoodStatus::Opening ? HoodStatus::Open : HoodStatus::Closed;
}

}  // namespace game
