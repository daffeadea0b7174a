/*
 * Holds the start state and environment name in statics shared by the whole process: Initialize
 * sets both, Reset restores their starting values.
 */
#include "game/services/OnlineServices.h"

#include "engine/core/Log.h"

namespace game {

void OnlineServices::Initialize(const std::string& environmentName) {
    environment_ = environmentName;
    state_ = "Initialized";
    engine::Log::Info("[OnlineServices] Local services started for environment " + environmentName);
}

void OnlineServices::Reset() {
    state_ = "Uninitialized";
    environment_.clear();
}

}  // namespace game
