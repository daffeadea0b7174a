// The first job as a new player plays it, from a fresh start to the first pay, headless, for ten
// seeds of the game's random generator: the same journey as the scenario test. Prints how many
// seeds delivered and the median game minutes from the drive button to the pay.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/BenchTiming.h"
#include "tests/scenarios/FirstJobJourney.h"

namespace {

std::vector<FirstJobOutcome>& Outcomes() {
    static std::vector<FirstJobOutcome> outcomes;
    return outcomes;
}

class FirstJobBench : public FirstJob, public ::testing::WithParamInterface<uint32_t> {
  protected:
    void SetUp() override {
        seed_ = GetParam();
        FirstJob::SetUp();
    }
};

TEST_P(FirstJobBench, FirstJob) {
    const auto started = bench::Clock::now();
    Play(GetParam());
    Outcomes().push_back(outcome);
    std::printf("seed %u: %s, %s at %s, %.1f game minutes, paid %d, %.0f s\n", outcome.seed, outcome.job.c_str(),
                outcome.delivered ? "delivered" : "not delivered", outcome.step.c_str(), outcome.gameMinutes,
                outcome.paid, std::chrono::duration<double>(bench::Clock::now() - started).count());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstJobBench, ::testing::ValuesIn(FirstJob::kSeeds));

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("HV_AUDIO_OUTPUT", "loopback", 0);
    setenv("HV_TEST_TMP", HV_BENCH_TMP_DIR, 0);
    std::error_code ec;
    std::filesystem::create_directories(std::getenv("HV_TEST_TMP"), ec);
    ::testing::InitGoogleTest(&argc, argv);
    // A seed that fails is counted, not the end of the run.
    if (RUN_ALL_TESTS() != 0) std::printf("some seeds did not deliver\n");
    int delivered = 0;
    std::vector<double> minutes;
    for (const FirstJobOutcome& o : Outcomes())
        if (o.delivered) ++delivered, minutes.push_back(o.gameMinutes);
    std::printf("figure first_job_delivered %d\n", delivered);
    std::printf("figure first_job_game_minutes %.1f\n", minutes.empty() ? 0.0 : bench::Median(minutes));
    return 0;
}
