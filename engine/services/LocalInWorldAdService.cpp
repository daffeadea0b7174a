#include "engine/services/LocalInWorldAdService.h"

namespace engine {

void LocalInWorldAdService::Initialize() {
    if (state_ == State::Idle) state_ = State::Starting;
}

void LocalInWorldAdService::Terminate() {
    state_ = State::Terminated;
    camera_ = nullptr;
}

void LocalInWorldAdService::Update() {
    // One step a frame, so a listener sees ready before any content, as from a real service.
    switch (state_) {
        case State::Starting:
            state_ = State::Ready;
            ready();
            break;
        case State::Ready:
            state_ = State::Serving;
            contentLoaded(InWorldAdContent{kHouseLineItem});
            break;
        default:
            break;
    }
}

}  // namespace engine
