/*
 * Holds the one settings state, built on first use and shared.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

RenderSettings::State& RenderSettings::S() {
    static State state;
    return state;
}

}  // namespace engine
