#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "game/core/SecureHelper.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

// Saves the stored profile again and again, one more unit of money each time, until killed.
[[noreturn]] void SaveForever(PlayerManager& player, const std::string& prefsPath) {
    engine::Log::EnableStderr(false);
    PlayerPrefs::Open(prefsPath);
    player.LoadProfile();
    for (;;) {
        player.profile->money += 1;
        player.SaveProfile();
    }
}

class ProfileCrashTest : public ProfileTest {};

TEST_F(ProfileCrashTest, AKilledSaveAlwaysLeavesAWholeProfile) {
    player->Init();
    // A profile of some size, so that kills land inside commits as well as between them.
    for (int i = 0; i < 6; ++i) {
        auto truck = OwnedTruck("Tractor", "truck-" + std::to_string(i));
        truck->chasisData = std::make_shared<ChasisSaveData>();
        for (int a = 0; a < 3; ++a) truck->chasisData->axlesData.push_back(std::make_shared<AxleSaveData>());
        player->profile->storedTrucks.push_back(truck);
    }
    player->SaveProfile();
    PlayerPrefs::Close();

    // Kills spread over the time a child needs to start and make a few saves on this machine.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(PlayerPrefs::Open(prefsPath));
    player->LoadProfile();
    for (int i = 0; i < 4; ++i) player->SaveProfile();
    PlayerPrefs::Close();
    const auto window =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    // Three windows, since a forked child on a loaded machine starts later than the measured saves.
    const int maxDelay = std::clamp(3 * static_cast<int>(window.count()), 5000, 60000);

    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMicros(0, maxDelay);
    int last = 0;
    int advanced = 0;
    for (int iteration = 0; iteration < 300; ++iteration) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(*player, prefsPath);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        ASSERT_TRUE(PlayerPrefs::Open(prefsPath));
        engine::LogCapture log;
        player->LoadProfile();
        ASSERT_FALSE(log.Contains("There was a problem")) << "iteration " << iteration;
        ASSERT_TRUE(KeptAside().empty()) << "iteration " << iteration;
        ASSERT_EQ(player->profile->storedTrucks.size(), 6u) << "iteration " << iteration;
        const int money = player->profile->money;
        ASSERT_GE(money, last) << "a saved profile was lost, iteration " << iteration;
        if (money > last) ++advanced;
        last = money;
        PlayerPrefs::Close();
    }
    // The kills must have landed while saves were being made for the test to mean anything.
    EXPECT_GT(advanced, 30);
    ASSERT_TRUE(PlayerPrefs::Open(prefsPath));
}

}  // namespace
}  // namespace game::test
