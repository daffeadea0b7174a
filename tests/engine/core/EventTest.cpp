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
