// A recording of the truck's engine from idle to the limiter and back, heard through the loopback
// device and written to "engine_idle_to_limiter.wav" in the test folder, so it can be listened to and
// its spectrum looked at. Its pitch must follow the engine's speed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/game/presentation/TruckSoundFixture.h"

namespace {

struct Window {
    double rpm = 0;
    double hz = 0;
};

double Correlation(const std::vector<Window>& w) {
    double mr = 0, mh = 0;
    for (const Window& x : w) mr += x.rpm, mh += x.hz;
    mr /= static_cast<double>(w.size());
    mh /= static_cast<double>(w.size());
    double srh = 0, srr = 0, shh = 0;
    for (const Window& x : w) {
        srh += (x.rpm - mr) * (x.hz - mh);
        srr += (x.rpm - mr) * (x.rpm - mr);
        shh += (x.hz - mh) * (x.hz - mh);
    }
    return srr > 0 && shh > 0 ? srh / std::sqrt(srr * shh) : 0.0;
}

using EngineRecording = TruckSound;

}  // namespace

TEST_F(EngineRecording, FromIdleToTheLimiterAndBackThePitchFollowsTheRevs) {
    ASSERT_NE(Spawn("Kordane_K420"), nullptr);
    RadioOff();
    ASSERT_TRUE(StartEngine());
    heard.clear();
    rpmOfFrame.clear();
    Hear(1.5f);
    input->held.throttleType = game::InputType::Analog;
    input->held.throttleInput = 1.0f;
    Hear(3.0f);
    const float top = *std::max_element(rpmOfFrame.begin(), rpmOfFrame.end());
    input->held.throttleInput = 0.0f;
    Hear(4.0f);
    EXPECT_GT(top, 1800.0f) << "the engine reached its limiter";

    const std::string path =
        (std::filesystem::path(std::getenv("HV_TEST_TMP")) / "engine_idle_to_limiter.wav").string();
    ASSERT_TRUE(WriteWav(path, heard)) << path;
    std::cout << "[ recording ] " << path << "\n";

    // A fifth of a second at a time: the engine's mean speed and the strongest low frequency.
    const size_t frameSamples = static_cast<size_t>(kDt * kRate);
    const size_t framesPerWindow = 10;
    std::vector<Window> windows;
    for (size_t f = 0; f + framesPerWindow <= rpmOfFrame.size(); f += framesPerWindow) {
        Window w;
        for (size_t k = f; k < f + framesPerWindow; ++k) w.rpm += rpmOfFrame[k] / framesPerWindow;
        w.hz = DominantHz(heard, f * frameSamples, framesPerWindow * frameSamples, 15.0, 250.0);
        windows.push_back(w);
        std::cout << "[ window    ] " << static_cast<int>(w.rpm) << " rpm: " << w.hz << " Hz\n";
    }
    ASSERT_GT(windows.size(), 30u);
    EXPECT_GT(Correlation(windows), 0.8) << "the heard pitch rises and falls with the revs";
    double idleHz = 0, topHz = 0;
    int idleCount = 0, topCount = 0;
    for (const Window& w : windows) {
        if (w.rpm < 750) idleHz += w.hz, ++idleCount;
        if (w.rpm > 1700) topHz += w.hz, ++topCount;
    }
    ASSERT_GT(idleCount, 0);
    ASSERT_GT(topCount, 0);
    EXPECT_GT(topHz / topCount, 2.0 * idleHz / idleCount) << "at the limiter the engine sounds far higher";
}
