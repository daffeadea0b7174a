// The first job as a new player plays it, from a fresh start to the first pay and a new start that
// keeps it, for each of a set of seeds of the game's random generator: the offers, the company's
// rig and everything drawn on the way differ from seed to seed, and every one must deliver.

#include "FirstJobJourney.h"

class FirstJobScenario : public FirstJob, public ::testing::WithParamInterface<uint32_t> {
  protected:
    void SetUp() override {
        seed_ = GetParam();
        FirstJob::SetUp();
    }
};

TEST_P(FirstJobScenario, ANewPlayerTakesTheFirstJobWithACompanyRigAndIsPaid) {
    Play(GetParam());
    std::printf("Seed %u: %s; %s at step %s, %.1f game minutes, paid %d, %d experience points\n",
                outcome.seed, outcome.job.c_str(), outcome.delivered ? "delivered" : "not delivered",
                outcome.step.c_str(), outcome.gameMinutes, outcome.paid, outcome.xp);
    EXPECT_TRUE(outcome.delivered) << "stopped at " << outcome.step;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstJobScenario, ::testing::ValuesIn(FirstJob::kSeeds),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });
