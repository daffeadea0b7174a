#include <string>
#include <vector>

#include "CoreFixture.h"

using namespace engine;

using PlayerLoopTest = CoreTest;

// Hooks run by phase, then order, then age; one may add or remove hooks, itself included, while
// they run: a removed hook is not called again, an added one runs from the next time its phase comes.
TEST_F(PlayerLoopTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> journal;
    std::vector<LoopHook> added;
    LoopHook late, once, later;
    const LoopHook end = PlayerLoop::AddHook(LoopPhase::FrameEnd, [&] { journal.push_back("end"); });
    late = PlayerLoop::AddHook(
        LoopPhase::FrameStart, [&] { journal.push_back("late"); }, 10);
    once = PlayerLoop::AddHook(
        LoopPhase::FrameStart,
        [&] {
            journal.push_back("once");
            PlayerLoop::RemoveHook(once);  // itself
            PlayerLoop::RemoveHook(late);  // one not yet called in this phase
            added.push_back(PlayerLoop::AddHook(
                LoopPhase::FrameStart, [&] { journal.push_back("new"); }, 5));
        },
        0);
    later = PlayerLoop::AddHook(
        LoopPhase::FrameStart, [&] { journal.push_back("second"); }, 0);

    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"once", "second", "end"}));
    journal.clear();
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "new", "end"}));

    PlayerLoop::RemoveHook(later);
    for (LoopHook h : added) PlayerLoop::RemoveHook(h);
    journal.clear();
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
    PlayerLoop::RemoveHook(end);
}
