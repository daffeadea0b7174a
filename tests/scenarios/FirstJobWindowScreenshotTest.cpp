// The first job as a new player plays it, in a window (run it under a virtual display to see it
// as a player does): the menus by the mouse and the keys, the truck by the keys of the default
// layout only, and a picture at every step, written to screenshots/first_job_*.png. One seed: the
// scenario test plays the others headless.

#include <cstdlib>

#include "FirstJobJourney.h"
#include "tests/OffscreenShots.h"

class FirstJobWindow : public FirstJob {
  protected:
    static void SetUpTestSuite() {
        engine::WindowSettings window;
        window.resizable = false;
        if (!engine::Graphics::OpenWindow(window, &reason_) && reason_.empty()) reason_ = "unknown";
    }
    static void TearDownTestSuite() { engine::Graphics::Shutdown(); }

    void SetUp() override {
        seed_ = kSeeds[0];
        FirstJob::SetUp();
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "no window: " << reason_;
        // Minutes of drawn frames: played under a display of its own, not in every suite run.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run it under xvfb-run";
        byKeys = true;
        // A desktop without a touch screen, as the player's: the level drives from the keyboard.
        mouse->SetTouchSupported(false);
        onStep = [this](const std::string& step) { Picture(step); };
    }

    // The step drawn, also while the level's drives play undrawn.
    void Picture(const std::string& step) {
        engine::Graphics::RegisterLoopHooks();
        Frames(3);
        if (CaptureShot("first_job_" + std::to_string(++shots) + "_" + step + ".png")) pictures.push_back(step);
        if (undrawn) engine::Graphics::UnregisterLoopHooks();
    }

    static inline std::string reason_;
    int shots = 0;
    std::vector<std::string> pictures;
};

TEST_F(FirstJobWindow, ANewPlayerAtTheKeyboardDeliversTheFirstJobAndEveryStepIsPictured) {
    Play(seed_);
    std::printf("Seed %u: %s; %s at step %s, %.1f game minutes, paid %d\n", outcome.seed, outcome.job.c_str(),
                outcome.delivered ? "delivered" : "not delivered", outcome.step.c_str(), outcome.gameMinutes,
                outcome.paid);
    EXPECT_TRUE(outcome.delivered) << "stopped at " << outcome.step;
    if (outcome.delivered) {
        for (const char* step : {"menu", "licence_rookie", "jobs", "offer_accepted", "bonus", "loading", "level_start",
                                 "coupled", "driving", "unloading", "job_finished", "menu_paid"})
            EXPECT_NE(std::find(pictures.begin(), pictures.end(), step), pictures.end()) << step;
    }
}
