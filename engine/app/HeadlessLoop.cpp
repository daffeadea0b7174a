#include "engine/app/HeadlessLoop.h"

#include "engine/app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"

namespace engine {

int HeadlessLoop::Run(const AppOptions& options) {
    RegisterModules();
    Random::InitState(options.seed);
    PlayerLoop::UseWallClock(false);
    const int frames = options.frames < 0 ? 600 : options.frames;
    Log::Infof("[Engine] Headless run: {} frames of {:.4f} s, seed {}", frames, options.frameTime,
               options.seed);
    PlayerLoop::RunFrames(frames, options.frameTime, [] { return Application::isQuitting(); });
    return 0;
}

}  // namespace engine
