/*
 * Feeds coupon lists to RefoundPlayers and compares the money, the messages and the marks left in
 * the profile. A list is split at semicolons, and a coupon reads as device, code, money and
 * optionally premium money and xp, joined by underscores. Each call goes through a new GiftCoupon,
 * so what is remembered between calls lies in saved data, not in the object.
 */
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "game/services/GiftCoupon.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

class GiftCouponTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        player->Init();
    }
    GiftCoupon Coupons() {
        GiftCoupon coupon;
        coupon.deviceId = "a1b2c3";
        // The callback holds the fixture's address, so a coupon object must not outlive the test;
        // the tests use it as a temporary.
        coupon.showMessage = [this](const std::string& text) { messages.push_back(text); };
        return coupon;
    }
    std::vector<std::string> messages;
};

TEST_F(GiftCouponTest, GrantsEachCouponOfThisDeviceOnceAcrossARestart) {
    profile().money = 1000;
    // The first coupon takes money from 1000 to 6000 and the last adds 5 premium and 300 xp. The
    // middle one belongs to another device and is passed over without a message.
    Coupons().RefoundPlayers("a1b2c3_c7_5000;ffee99_c8_100_2;a1b2c3_c9_0_5_300");
    EXPECT_EQ(profile().money, 6000);
    EXPECT_FLOAT_EQ(profile().moneyPremium, 5.0f);
    EXPECT_EQ(profile().xp, 300);
    EXPECT_EQ(messages, (std::vector<std::string>{"Added Money: 5000.",
                                                  "Added Money: 0. Added Premium money: 5. Added XP: 300"}));
    // The marks are in the saved profile itself, written with the grant.
    EXPECT_EQ(profile().redeemedCoupons, (std::vector<std::string>{"a1b2c3_c7", "a1b2c3_c9"}));

    Restart();
    player->Init();
    EXPECT_EQ(profile().money, 6000);
    messages.clear();
    Coupons().RefoundPlayers("a1b2c3_c7_5000;a1b2c3_c9_0_5_300");
    EXPECT_EQ(profile().money, 6000);
    EXPECT_EQ(messages, (std::vector<std::string>(2, "You don't have any coupon available.")));
}

TEST_F(GiftCouponTest, ADeviceIdThatOnlyContainsThisOneIsAnotherDevice) {
    profile().money = 0;
    // The first field has to equal the device id in full, so extra letters before or after it make
    // it another device. An empty list gives the same single message.
    for (const char* list : {"xxa1b2c3_c3_10", "a1b2c3x_c3_10", "", "ffee99_c1_10"}) {
        messages.clear();
        Coupons().RefoundPlayers(std::string(list));
        EXPECT_EQ(messages, std::vector<std::string>{"No coupons available."}) << list;
    }
    messages.clear();
    Coupons().RefoundPlayers(std::nullopt);
    EXPECT_EQ(messages, std::vector<std::string>{"No coupons available."});
    EXPECT_EQ(profile().money, 0);
}

TEST_F(GiftCouponTest, AMalformedCouponSkipsOnlyItself) {
    profile().money = 0;
    // Refused are an amount with a letter in it, a coupon with too many fields and a negative
    // amount. The two good ones add 10 + 20 = 30, and the refused ones leave no mark.
    Coupons().RefoundPlayers("a1b2c3_c1_10;a1b2c3_c2_1x;a1b2c3_c3_1_2_3_4;a1b2c3_c4_-5;a1b2c3_c5_20");
    EXPECT_EQ(profile().money, 30);
    EXPECT_EQ(messages, (std::vector<std::string>{"Added Money: 10.", "Invalid coupon.", "Invalid coupon.",
                                                  "Invalid coupon.", "Added Money: 20."}));
    EXPECT_EQ(profile().redeemedCoupons, (std::vector<std::string>{"a1b2c3_c1", "a1b2c3_c5"}));
}

TEST_F(GiftCouponTest, AMarkLeftInTheSettingsByAnOlderBuildStillCounts) {
    // The settings key has the same form as a mark in the profile, device id and code, so the
    // amount of 100 plays no part in the match.
    engine::PlayerPrefs::SetString("a1b2c3_c1", "refounded");
    profile().money = 0;
    Coupons().RefoundPlayers("a1b2c3_c1_100");
    EXPECT_EQ(profile().money, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"You don't have any coupon available."});
}

}  // namespace
}  // namespace game
