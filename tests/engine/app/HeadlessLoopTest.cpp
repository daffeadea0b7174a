/*
 * Runs the headless loop with a component that raises a signal inside its own third update, and
 * checks that the loop ends in an orderly quit instead of the process dying.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sends itself a signal on the third frame, as a session manager or `kill` would.
struct SignalOnThirdFrame : Behaviour {
    int signal = SIGTERM;
    int updates = 0;
    bool quitSeen = false;
    void Update() override {
        if (++updates == 3) std::raise(signal);
    }
    void OnApplicationQuit() override { quitSeen = true; }
};

TEST(HeadlessLoopTest, ASignalEndsTheRunAtTheNextFrameAndTheGameHearsOfTheQuit) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each round starts on a fresh engine, so the first signal's quit cannot reach the second.
        ResetModules();
        auto* probe = GameObject::Create("Probe")->AddComponent<SignalOnThirdFrame>();
        probe->signal = signal;
        AppOptions options;
        options.headless = true;
        // Far above three, so the frame limit cannot be what ends the run.
        options.frames = 100000;
        LogCapture log;
        EXPECT_EQ(HeadlessLoop::Run(options), 0);
        EXPECT_EQ(probe->updates, 3) << "the frame after the signal does not run";
        EXPECT_TRUE(probe->quitSeen);
        EXPECT_TRUE(log.Contains("received: quitting"));
    }
    ResetModules();
}

}  // namespace
}  // namespace engine
