#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/services/HttpClient.h"
#include "engine/services/ObjectStoreClient.h"
#include "tests/engine/services/LocalServer.h"
#include "tests/engine/services/S3rver.h"

namespace {

// The store of the suite: started once with a bucket of map objects and stopped after it.
class ObjectStoreClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = hvtest::S3rver::Start(HV_SOURCE_DIR, "hv-maps", skipReason, setupError).release();
        if (!server) return;
        for (int i = 0; i < 7; ++i)
            server->Put("hv-maps/maps/map" + std::to_string(i) + ".hvmap", "map body " + std::to_string(i));
        server->Put("hv-maps/skins/other.png", "not a map");
        server->Put("hv-maps/" + engine::HttpClient::Escape("maps/with space+plus.hvmap", true), "odd name");
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(setupError.empty()) << setupError;
    }
    engine::ObjectStoreClient Client(int pageSize = 1000) const {
        return engine::ObjectStoreClient({server->url(), "hv-maps", "us-west-2", pageSize});
    }

    static inline hvtest::S3rver* server = nullptr;
    static inline std::string skipReason, setupError;
};

TEST_F(ObjectStoreClientTest, ListsEveryObjectUnderThePrefixAcrossPages) {
    const engine::ObjectStoreClient client = Client(3);
    std::set<std::string> keys;
    std::string token;
    int pages = 0;
    do {
        const engine::ObjectStoreClient::Page page = client.ListObjects("maps/", token);
        ASSERT_TRUE(page.error.empty()) << page.error;
        ASSERT_LE(page.objects.size(), 3u);
        for (const auto& object : page.objects) {
            EXPECT_EQ(object.key.rfind("maps/", 0), 0u) << object.key;
            EXPECT_TRUE(keys.insert(object.key).second) << "listed twice: " << object.key;
        }
        token = page.nextContinuationToken;
        ASSERT_EQ(page.isTruncated, !token.empty());
        ASSERT_LT(++pages, 10);
    } while (!token.empty());
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys.count("maps/with space+plus.hvmap"), 1u);
}

TEST_F(ObjectStoreClientTest, DownloadsObjectsAndReportsMissingOnes) {
    const engine::ObjectStoreClient client = Client();
    const auto map = client.GetObject("maps/map4.hvmap");
    ASSERT_TRUE(map.error.empty()) << map.error;
    EXPECT_EQ(map.content, "map body 4");
    const auto odd = client.GetObject("maps/with space+plus.hvmap");
    EXPECT_EQ(odd.content, "odd name") << odd.error;

    const auto missing = client.GetObject("maps/none.hvmap");
    EXPECT_NE(missing.error.find("NoSuchKey"), std::string::npos) << missing.error;
    EXPECT_TRUE(missing.content.empty());
    const auto noBucket = engine::ObjectStoreClient({server->url(), "no-such-bucket"}).ListObjects("maps/");
    EXPECT_NE(noBucket.error.find("NoSuchBucket"), std::string::npos) << noBucket.error;
}

TEST_F(ObjectStoreClientTest, AnUnreachableStoreIsAnErrorNotAnEmptyList) {
    const int port = hvtest::LocalServer::FreePort();
    const auto page = engine::ObjectStoreClient({"http://127.0.0.1:" + std::to_string(port), "hv-maps"})
                          .ListObjects("maps/");
    EXPECT_FALSE(page.error.empty());
    EXPECT_TRUE(page.objects.empty());
}

}  // namespace
