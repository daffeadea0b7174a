/*
 * Checks how a remote document of settings is laid over the game options. The document counts only
 * if its remoteCheck is the number 1; then each key is judged by itself, and the number of values
 * applied is returned. An answer from the defaults or the cache is ignored, and a failed fetch
 * leaves the built-in values.
 */
#include <gtest/gtest.h>

#include "game/data/GameOptions.h"
#include "game/services/GiftCoupon.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/game/core/ProfileTestFixture.h"

namespace game {
namespace {

class RemoteConfigManagerTest : public test::ProfileTest {
  protected:
    void SetUp() override {
        test::ProfileTest::SetUp();
        // The coupon list is static, so one left by an earlier test would be taken for a value
        // from the document.
        GiftCoupon::coupons.reset();
        // Known starting values, so that an option left alone can be told from one that was
        // written.
        options.peaje = 120;
        options.trucksPriceMultiplier = 1.5f;
        options.kmNeededToGetNextLicense = 40;
        options.secXkm = 30;
        options.supportURL = "https://built.in/";
        manager = engine::GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        // The manager writes through this pointer, so the tests read the results straight from the
        // options.
        manager->globalSettings = &options;
    }
    RemoteConfigManager* manager = nullptr;
};

TEST_F(RemoteConfigManagerTest, AMissingKeyKeepsItsValueAndTheGuardCancelsAll) {
    manager->UpdateWithRemoteValues({{"remoteCheck", 1}, {"priceTruckMultiplier", 2.0}, {"jobSecXKm", 45}});
    EXPECT_FLOAT_EQ(options.trucksPriceMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(options.secXkm, 45.0f);
    EXPECT_EQ(options.peaje, 120);  // not in the document: the toll stays
    EXPECT_EQ(options.supportURL, "https://built.in/");
    EXPECT_FALSE(GiftCoupon::coupons);

    for (const nlohmann::json& cancelled :
         {nlohmann::json{{"remoteCheck", 0}, {"priceToll", 5}}, nlohmann::json{{"priceToll", 5}},
          nlohmann::json{{"remoteCheck", "1"}, {"priceToll", 5}}, nlohmann::json::array()}) {
        // The guard fails when it is 0, absent or the text "1", and when the document is an array
        // instead of an object. Nothing is applied then, not even a toll of 5 that is valid by
        // itself.
        EXPECT_EQ(manager->UpdateWithRemoteValues(cancelled), 0) << cancelled;
        EXPECT_EQ(options.peaje, 120) << cancelled;
    }
}

TEST_F(RemoteConfigManagerTest, ValuesOutsideTheirRangeOrOfTheWrongTypeAreRefused) {
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    const Case refused[] = {
        {"priceTruckMultiplier", 0},      // free trucks
        {"priceTruckMultiplier", -1},     //
        {"priceToll", -50},               // a toll that pays the player
        {"kmNeededToGetNextLicense", 0},  // a divisor
        {"priceToll", 12.5},              // whole-number field
        {"priceToll", "250"},             // text
        {"priceToll", nullptr},           //
        {"bonusExtraMoney", 1000},        // percent
    };
    for (const Case& c : refused) {
        // A braced list of pairs that start with a string becomes a JSON object. The result is 0
        // although remoteCheck is present: the guard is not counted as an applied value.
        EXPECT_EQ(manager->UpdateWithRemoteValues({{"remoteCheck", 1}, {c.key, c.value}}), 0)
            << c.key << c.value;
    }
    EXPECT_EQ(options.peaje, 120);
    EXPECT_FLOAT_EQ(options.trucksPriceMultiplier, 1.5f);
    EXPECT_EQ(options.kmNeededToGetNextLicense, 40);
    // One bad key does not spoil the rest.
    EXPECT_EQ(manager->UpdateWithRemoteValues({{"remoteCheck", 1},
                                               {"priceToll", -1},
                                               {"priceTrailerMultiplier", 0.8},
                                               {"bugRefoundMoney", "a_b_1"},
                                               {"supportURL", "https://help/"}}),
              3);
    // The 3 counted above are the trailer multiplier, the coupon text and the support link. The
    // toll of -1 was refused and the guard doesn't count.
    EXPECT_FLOAT_EQ(options.trailersPriceMultiplier, 0.8f);
    EXPECT_EQ(GiftCoupon::coupons.value_or(""), "a_b_1");
    EXPECT_EQ(options.supportURL, "https://help/");
}

TEST_F(RemoteConfigManagerTest, OnlyAFreshRemoteAnswerIsApplied) {
    engine::RemoteConfigService::Result result;
    // The same valid values go in with each origin, so the origin alone decides whether the toll
    // moves from 120 to 300.
    result.values = {{"remoteCheck", 1}, {"priceToll", 300}};
    for (auto origin :
         {engine::RemoteConfigService::Origin::Default, engine::RemoteConfigService::Origin::Cached}) {
        result.origin = origin;
        manager->ApplyRemoteSettings(result);
        EXPECT_EQ(options.peaje, 120);
    }
    result.origin = engine::RemoteConfigService::Origin::Remote;
    manager->ApplyRemoteSettings(result);
    EXPECT_EQ(options.peaje, 300);
}

TEST_F(RemoteConfigManagerTest, UnreachableAddressLeavesTheBuiltInValuesWithTheBuiltInSupportLink) {
    manager->Init("http://127.0.0.1:9/");
    // The fetch runs beside the test, so it is polled for at most 300 * 10 ms = 3 s. No frames run
    // here, hence the call to Update by hand afterwards.
    for (int i = 0; i < 300 && manager->fetching(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    manager->Update();
    EXPECT_FALSE(manager->fetching());
    EXPECT_EQ(options.peaje, 120);
    // The link is the one option that changes on a failed fetch: the value from SetUp gives way to
    // the manager's own constant.
    EXPECT_EQ(options.supportURL, RemoteConfigManager::kBuiltInSupportUrl);
}

}  // namespace
}  // namespace game
