#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "tests/AllocationCounter.h"

using namespace engine;

TEST(Event, HandlersMayRemoveThemselvesAndOthersDuringDispatch) {
    Event<int> evt;
    std::vector<std::string> calls;
    EventHandle first, second, third;
    first = evt += [&](int v) {
        calls.push_back("first" + std::to_string(v));
        evt -= first;  // removes itself
        evt -= third;  // and one not yet called
    };
    second = evt += [&](int v) {
        calls.push_back("second" + std::to_string(v));
        evt += [&](int w) { calls.push_back("late" + std::to_string(w)); };
    };
    third = evt += [&](int v) { calls.push_back("third" + std::to_string(v)); };
    evt.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    evt.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second2", "late2"}));
    EXPECT_EQ(evt.count(), 3u);
}

// Many subscribers leaving in any order (a large map's parts going): exactly the others are still
// called, twice-removed handles change nothing, and a removed handler's captures are let go at once.
TEST(Event, SubscribersLeavingInAnyOrderLeaveExactlyTheOthers) {
    Event<> evt;
    constexpr int kCount = 1000;
    std::vector<int> calls;
    std::vector<EventHandle> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(evt += [&calls, i] { calls.push_back(i); });
    std::vector<int> kept;
    for (int i = 0; i < kCount; ++i) {
        const int j = (i * 7919) % kCount;  // a scattered order
        if (j % 3 == 0) {
            EventHandle copy = handles[j];
            evt -= handles[j];
            evt.Remove(copy);  // a second time: nothing
        }
    }
    for (int i = 0; i < kCount; ++i)
        if (i % 3 != 0) kept.push_back(i);
    EXPECT_EQ(evt.count(), kept.size());
    evt.Invoke();
    EXPECT_EQ(calls, kept);

    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    EventHandle h = evt += [held] {};
    held.reset();
    evt -= h;
    EXPECT_TRUE(watch.expired()) << "the removed handler still holds what it captured";
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto owner = std::make_unique<Event<int>>();
    std::vector<int> calls;
    *owner += [&](int v) {
        calls.push_back(v);
        owner.reset();        // as a control destroyed by its own click handler
        calls.push_back(-v);  // the handler itself lives on until it returns
    };
    *owner += [&](int v) { calls.push_back(100 + v); };
    owner->Invoke(7);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{7, -7})) << "the dispatch stops with its event";
}

TEST(Event, DispatchAllocatesNothing) {
    Event<int> evt;
    int sum = 0;
    std::string big(64, 'x');  // a handler too big for std::function's own space
    evt += [&sum, big](int v) { sum += v + static_cast<int>(big.size()); };
    EventHandle self;
    self = evt += [&](int v) {
        sum += v;
        evt -= self;  // removes itself mid-dispatch
    };
    evt += [&sum](int v) { sum += 2 * v; };
    hv_test::AllocationCount count;
    for (int i = 0; i < 10; ++i) evt.Invoke(1);
    count.Stop();
    EXPECT_EQ(count.allocations(), 0);
    EXPECT_EQ(sum, 10 * (1 + 64 + 2) + 1);
}

TEST(Event, ThrowingHandlerDoesNotStopTheOthers) {
    Event<> evt;
    int after = 0;
    evt += [] { throw std::runtime_error("bad handler"); };
    evt += [&] { ++after; };
    LogCapture log;
    evt.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("bad handler"));
}

TEST(Event, ScopedSubscriptionUnsubscribes) {
    Event<> evt;
    int n = 0;
    {
        ScopedSubscription<> sub(evt, [&] { ++n; });
        evt.Invoke();
    }
    evt.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(evt.empty());
}
