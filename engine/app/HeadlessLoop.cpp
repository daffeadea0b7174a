#include "engine/app/HeadlessLoop.h"

#include "engine/app/Modules.h"
#include "engine/app/QuitSignals.h"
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
    // A signal ends the run as it ends the window's, so that the final commit still happens.
    QuitSignals signals;
    PlayerLoop::RunFrames(frames, options.frameTime,
                          [&signals] { return Application::isQuitting() || signals.Received(); });
    BroadcastApplicationQuit();
    return 0;
}

}  // namespace engine
