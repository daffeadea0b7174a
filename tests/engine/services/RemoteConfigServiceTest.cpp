/*
 * Fetches configuration documents from a local Python web server and checks where the values came
 * from: the server, the cache file or the built-in defaults. The fixture gives each test a fresh
 * folder, so a cache exists only if that test has fetched successfully. Both the direct and the
 * asynchronous fetch are covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/PlayerLoop.h"
#include "engine/services/RemoteConfigService.h"
#include "tests/engine/services/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using Origin = engine::RemoteConfigService::Origin;

// A real HTTP server (python3 -m http.server) serving a folder of configuration documents.
class RemoteConfigServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(std::getenv("HV_TEST_TMP")) / ("remote-config-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "www");
        Serve("config.json", R"({"remoteCheck": 1, "priceToll": 250})");
        // Cut off after the comma, so it downloads normally but does not parse as JSON.
        Serve("broken.json", R"({"remoteCheck": 1, )");
        port = hvtest::LocalServer::FreePort();
        ASSERT_TRUE(server.Start({"python3", "-m", "http.server", std::to_string(port), "--bind", "127.0.0.1",
                                  "--directory", (folder / "www").string()},
                                 port))
            << "python3 -m http.server did not start";
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }
    void Serve(const std::string& name, const std::string& body) {
        std::ofstream(folder / "www" / name) << body;
    }
    std::string Url(const std::string& name) const { return server.url() + "/" + name; }
    // The fixture does not make the cache folder, so a successful fetch has to create it along
    // with the file.
    std::string Cache() const { return (folder / "cache/remote_config.json").string(); }

    fs::path folder;
    int port = 0;
    hvtest::LocalServer server;
};

TEST_F(RemoteConfigServiceTest, FetchesCachesAndFallsBackToTheCache) {
    // This fetch must come first: it fills the cache that the later failures fall back on.
    const auto fetched = engine::RemoteConfigService(Url("config.json"), Cache()).Fetch();
    ASSERT_EQ(fetched.origin, Origin::Remote) << fetched.error;
    EXPECT_EQ(fetched.values["priceToll"], 250);
    ASSERT_TRUE(fs::exists(Cache()));

    // The server down, or answering garbage or 404: the cached copy serves.
    for (const char* name : {"broken.json", "missing.json"}) {
        // The first name gives invalid JSON and the second a 404. Both must return the cached 250
        // and still report why the fetch failed.
        const auto result = engine::RemoteConfigService(Url(name), Cache()).Fetch();
        EXPECT_EQ(result.origin, Origin::Cached) << name;
        EXPECT_EQ(result.values["priceToll"], 250) << name;
        EXPECT_FALSE(result.error.empty()) << name;
    }
    // The address stays the same after the stop, so the document that loaded before now fails at
    // the connection.
    server.Stop();
    EXPECT_EQ(engine::RemoteConfigService(Url("config.json"), Cache()).Fetch().origin, Origin::Cached);
}

TEST_F(RemoteConfigServiceTest, WithoutAddressOrCacheTheBuiltInValuesStand) {
    // Nothing has been cached in this test, so an empty address leaves no values at all.
    const auto unset = engine::RemoteConfigService("", Cache()).Fetch();
    EXPECT_EQ(unset.origin, Origin::Default);
    EXPECT_TRUE(unset.values.empty());
    const auto unreachable =
        engine::RemoteConfigService("http://127.0.0.1:" + std::to_string(hvtest::LocalServer::FreePort()),
                                    Cache())
            .Fetch();
    EXPECT_EQ(unreachable.origin, Origin::Default);
    // Only web addresses are fetched.
    std::ofstream(folder / "secret.json") << R"({"remoteCheck": 1})";
    // The file exists and holds valid JSON, so getting the defaults shows that the file scheme was
    // turned down, not that the read failed.
    EXPECT_EQ(
        engine::RemoteConfigService("file://" + (folder / "secret.json").string(), Cache()).Fetch().origin,
        Origin::Default);
}

TEST_F(RemoteConfigServiceTest, AnAsyncFetchAnswersOnTheCallingThreadOnce) {
    engine::RemoteConfigService service(Url("config.json"), Cache());
    int answers = 0;
    Origin origin = Origin::Default;
    // The callback changes locals by reference without a lock, which relies on it running inside
    // DeliverPending on this thread.
    service.FetchAsync([&](engine::RemoteConfigService::Result result) {
        ++answers;
        origin = result.origin;
    });
    // Polls up to 400 times with 10 ms pauses, about 4 seconds, so a lost answer fails the count
    // below and does not hang.
    for (int i = 0; i < 400 && answers == 0; ++i) {
        service.DeliverPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(origin, Origin::Remote);
    // With the answer handed over, another call must find nothing pending and leave the count at
    // 1.
    EXPECT_FALSE(service.DeliverPending());
    EXPECT_EQ(answers, 1);
}

}  // namespace
