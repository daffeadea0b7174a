/*
 * Drives the local ad service by hand, one Update per frame, and compares the events it raises
 * with an expected list of text lines. The tests fix the order of calls: nothing before
 * Initialize, then ready, then a single content, and silence once terminated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalInWorldAdService.h"

namespace engine {
namespace {

// What the desktop's service tells its owner, frame by frame.
struct Heard {
    // The handlers keep a pointer to this object, so it must stay in place while the service can
    // still raise events.
    explicit Heard(LocalInWorldAdService& service) {
        service.ready += [this] { lines.push_back("ready"); };
        service.contentLoaded += [this](const InWorldAdContent& c) { lines.push_back("content " + c.lineItemType); };
        service.contentFailed += [this](const std::string& why) { lines.push_back("failed " + why); };
    }
    std::vector<std::string> lines;
};

TEST(LocalInWorldAdServiceTest, ReadyThenOneContentOfTheGamesOwnLineAfterInitialize) {
    LocalInWorldAdService service;
    Heard heard(service);
    for (int frame = 0; frame < 3; ++frame) service.Update();
    EXPECT_TRUE(heard.lines.empty()) << "nothing before it is initialised";

    service.SetGdprApplies(true);
    service.SetGdprConsent(true);
    service.Initialize();
    EXPECT_TRUE(heard.lines.empty()) << "it answers on the next frames, not inside Initialize";
    // One Update yields ready alone; the content arrives within the next five, and the exact list
    // shows it comes once.
    service.Update();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"ready"});
    for (int frame = 0; frame < 5; ++frame) service.Update();
    ASSERT_EQ(heard.lines, (std::vector<std::string>{"ready", "content house"}));
    EXPECT_NE(std::string(LocalInWorldAdService::kHouseLineItem), "backfill") << "it serves, never backfills";
    EXPECT_TRUE(service.initialized());
    EXPECT_TRUE(service.gdprConsent());

    service.Initialize();
    for (int frame = 0; frame < 3; ++frame) service.Update();
    EXPECT_EQ(heard.lines.size(), 2u) << "a second Initialize starts nothing again";
}

TEST(LocalInWorldAdServiceTest, TerminatedBeforeReadyItSaysNothingMore) {
    LocalInWorldAdService service;
    Heard heard(service);
    service.Initialize();
    service.Terminate();
    // Initialize after Terminate must not revive the service, so four more frames still add no
    // line.
    service.Initialize();
    for (int frame = 0; frame < 4; ++frame) service.Update();
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_TRUE(service.terminated());
    EXPECT_FALSE(service.initialized());
}

}  // namespace
}  // namespace engine
