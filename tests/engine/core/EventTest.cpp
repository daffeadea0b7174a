#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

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
