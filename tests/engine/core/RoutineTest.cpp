/*
 * Checks how coroutines written as Behaviour members are started, resumed and ended by the frame
 * loop. Host's routines append a word to steps around their waits, so the tests read timing and
 * order from that vector after running a known number of frames. StartCoroutine runs a routine to
 * its first wait at once; later parts run as Frame advances the loop. Stopping, deactivating and
 * destroying are checked through RoutineScheduler's running count, and delayed calls through plain
 * counters.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> steps;

    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds(s);
        steps.push_back("seconds");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("realtime");
    }
    // The labels count frames since the start: one for NextFrame, then two more for WaitFrames(2).
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("frame1");
        co_await WaitFrames(2);
        steps.push_back("frame3");
    }
    Routine EndAndFixed() {
        co_await WaitForFixedUpdate();
        steps.push_back("fixed");
        co_await WaitForEndOfFrame();
        steps.push_back("end");
    }
    // The flag is read through the pointer on later frames, so it must outlive the routine.
    Routine Predicates(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until");
        co_await WaitWhile([flag] { return *flag; });
        steps.push_back("while");
    }
    Routine Child() {
        steps.push_back("child-begin");
        co_await NextFrame();
        steps.push_back("child-end");
    }
    Routine Parent() {
        steps.push_back("parent-begin");
        co_await Child();
        steps.push_back("parent-end");
    }
    Routine Forever() {
        while (true) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    // Waits first so that the exception arises while the loop resumes the routine, not inside
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

}  // namespace

TEST_F(CoreTest, RoutineRunsToFirstWaitAtStart) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Seconds(0.1f));
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(CoreTest, GameTimeWaitHonoursTimeScaleAndRealtimeDoesNot) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    h->StartCoroutine(h->Seconds(0.09f));
    h->StartCoroutine(h->Realtime(0.09f));
    Frame(5);  // 0.1 s real, 0.05 s game
    EXPECT_EQ(Count(h->steps, "realtime"), 1);
    EXPECT_EQ(Count(h->steps, "seconds"), 0);
    // Ten frames now make 0.1 s of game time, past the 0.09 s wait.
    Frame(5);
    EXPECT_EQ(Count(h->steps, "seconds"), 1);

    Time::SetTimeScale(0);
    h->steps.clear();
    h->StartCoroutine(h->Seconds(0.01f));
    Frame(50);
    EXPECT_EQ(Count(h->steps, "seconds"), 0) << "paused game time never ends the wait";
}

TEST_F(CoreTest, FrameFixedAndEndOfFrameWaits) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Frames());
    h->StartCoroutine(h->EndAndFixed());
    EXPECT_TRUE(h->steps.empty());
    Frame();
    // Frames was started first, yet "fixed" leads: the order follows the phases of the frame, not
    // the order of starting.
    EXPECT_EQ(h->steps, (std::vector<std::string>{"fixed", "frame1", "end"}));
    Frame();
    EXPECT_EQ(Count(h->steps, "frame3"), 0);
    Frame();
    EXPECT_EQ(Count(h->steps, "frame3"), 1);
}

TEST_F(CoreTest, PredicateWaitsAndNestedRoutines) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    bool flag = false;
    h->StartCoroutine(h->Predicates(&flag));
    Frame(3);
    EXPECT_TRUE(h->steps.empty());
    // WaitUntil ends in the frame that sees true; WaitWhile then holds on the same value until it
    // turns false.
    flag = true;
    Frame();
    EXPECT_EQ(h->steps, (std::vector<std::string>{"until"}));
    flag = false;
    Frame();
    EXPECT_EQ(Count(h->steps, "while"), 1);

    h->steps.clear();
    Coroutine c = h->StartCoroutine(h->Parent());
    EXPECT_EQ(h->steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
    EXPECT_TRUE(c.isRunning());
    Frame();
    // The child's end and the parent's continuation fall in the same frame, with no extra frame
    // for the return.
    EXPECT_EQ(h->steps, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_FALSE(c.isRunning());
}

TEST_F(CoreTest, StoppingRoutinesByHandleNameAllAndDeactivation) {
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    Coroutine a = h->StartCoroutine(h->Forever());
    h->StartCoroutine(h->Forever(), "named");
    Frame();
    // Each of the two routines ticks once at its start and once in the frame, which makes four.
    EXPECT_EQ(Count(h->steps, "tick"), 4);
    h->StopCoroutine(a);
    h->StopCoroutine("named");
    Frame();
    EXPECT_EQ(Count(h->steps, "tick"), 4);

    h->StartCoroutine(h->Forever());
    h->StartCoroutine(h->Forever());
    h->StopAllCoroutines();
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);

    h->StartCoroutine(h->Forever());
    h->SetEnabled(false);
    EXPECT_EQ(RoutineScheduler::runningCount(), 1u) << "disabling the behaviour keeps its routines";
    go->SetActive(false);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u) << "deactivation ends them";
    LogCapture log;
    EXPECT_FALSE(h->StartCoroutine(h->Forever()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(CoreTest, RoutinesEndWithTheirObjectAndExceptionsAreContained) {
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    h->StartCoroutine(h->Forever());
    LogCapture log;
    h->StartCoroutine(h->Throws());
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "routine failed"), 1);
    // The failed routine is gone while the endless one on the same behaviour runs on.
    EXPECT_EQ(RoutineScheduler::runningCount(), 1u);
    Object::Destroy(go);
    Frame();
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(CoreTest, InvokeAndInvokeRepeating) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int once = 0, repeated = 0;
    h->Invoke("once", 0.05f, [&] { ++once; });
    h->InvokeRepeating("tick", 0.0f, 0.1f, [&] { ++repeated; });
    EXPECT_TRUE(h->IsInvoking("once"));
    EXPECT_TRUE(h->IsInvoking());
    // Three frames make 0.06 s, the first total past the 0.05 s delay.
    Frame(3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(h->IsInvoking("once"));
    Frame(22);  // 0.5 s in all: calls at 0.0 (next frame), 0.1, 0.2, 0.3, 0.4, 0.5
    // The call due at 0.5 s may fall just before or after the last frame's summed float time, so
    // five and six both pass.
    EXPECT_GE(repeated, 5);
    EXPECT_LE(repeated, 6);
    h->CancelInvoke("tick");
    int before = repeated;
    Frame(20);
    EXPECT_EQ(repeated, before);
    EXPECT_FALSE(h->IsInvoking());
}
