/*
 * Answers with the override while one is set, even when it is false, and with the engine's debug
 * flag otherwise.
 */
#include "game/core/DevelopmentBuild.h"

#include "engine/platform/Application.h"

namespace game {

namespace {
std::optional<bool> overridden;
}

bool DevelopmentBuild::IsOn() {
    return overridden.value_or(engine::Application::isDebugBuild());
}

void DevelopmentBuild::OverrideForTests(std::optional<bool> on) {
    overridden = on;
}

}  // namespace game
