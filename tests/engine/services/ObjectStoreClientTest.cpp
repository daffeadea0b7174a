/*
 * Tests the object store client over HTTP against a local S3-compatible server. The suite setup
 * installs the server if needed, starts it and uploads the objects; the tests then only read, so
 * they can share one server. Setup problems are kept as text and turned into a skip or a failure
 * before each test. The cases cover paging, downloads, the server's error codes and a server that
 * is not there.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/services/HttpClient.h"
#include "engine/services/ObjectStoreClient.h"
#include "tests/engine/services/LocalServer.h"

namespace {

namespace fs = std::filesystem;

// The shell's exit status gives the answer: command -v returns 0 when the tool is found.
bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Uploads one object the way any S3 client would (anonymous PUT, path style).
bool Put(const std::string& url, const std::string& body) {
    // libcurl does not copy the data given as POSTFIELDS, so body must live until the transfer
    // ends. That option alone would send a POST; CUSTOMREQUEST changes the method to PUT. The
    // explicit size means the body need not end at a zero byte.
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // Discards the reply, which libcurl would otherwise print to stdout. Returning the full size
    // reports it as consumed, since a smaller number would abort the transfer. The plus turns the
    // lambda into the plain function pointer that a variadic call needs.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return code == CURLE_OK && status == 200;
}

// A real S3-compatible server (s3rver from the npm registry, under tools/s3rver) on 127.0.0.1,
// started once for the suite with a bucket of map objects and stopped after it.
class ObjectStoreClientTest : public ::testing::Test {
  protected:
    // Missing tools lead to a skip, while a failed install or start is an error. Both are only
    // recorded here, and SetUp acts on them for each test.
    static void SetUpTestSuite() {
        const fs::path tool = fs::path(HV_SOURCE_DIR) / "tools/s3rver";
        const fs::path script = tool / "node_modules/s3rver/bin/s3rver.js";
        if (!OnPath("node") || !OnPath("npm")) {
            skipReason = "node or npm is not installed: the S3-compatible test server cannot run";
            return;
        }
        // The exit code of npm is not used; the script's presence afterwards decides whether the
        // install worked.
        if (!fs::exists(script))
            std::system(("npm install --prefix '" + tool.string() + "' --no-audit --no-fund >/dev/null 2>&1")
                            .c_str());
        if (!fs::exists(script)) {
            setupError = "s3rver could not be installed into " + tool.string() + " (see scripts/setup.sh)";
            return;
        }
        // The process id in the name keeps test runs at the same time out of each other's data.
        dataDir = fs::path(std::getenv("HV_TEST_TMP")) / ("s3rver-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        // Stored before Start, so the teardown frees it even when the start fails.
        server = new hvtest::LocalServer;
        const int port = hvtest::LocalServer::FreePort();
        // Its continuation tokens use a cipher that OpenSSL 3 keeps in the legacy provider.
        if (!server->Start(
                {"node", "--openssl-legacy-provider", script.string(), "-d", dataDir.string(), "-a",
                 "127.0.0.1", "-p", std::to_string(port), "-s", "--configure-bucket", "hv-maps"},
                port)) {
            setupError = "s3rver did not start on port " + std::to_string(port);
            return;
        }
        // Seven maps, one object outside the maps prefix and one key with a space and a plus make
        // nine objects, eight of them under "maps/".
        for (int i = 0; i < 7; ++i)
            Put(server->url() + "/hv-maps/maps/map" + std::to_string(i) + ".hvmap",
                "map body " + std::to_string(i));
        Put(server->url() + "/hv-maps/skins/other.png", "not a map");
        Put(server->url() + "/hv-maps/" + engine::HttpClient::Escape("maps/with space+plus.hvmap", true),
            "odd name");
    }
    // Deleting the server stops its process before its data goes. After a skip the pointer is null
    // and dataDir is empty, so nothing is removed; the error_code form reports a failed removal
    // without throwing.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        std::error_code ec;
        if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    }
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(setupError.empty()) << setupError;
    }
    // The small page size used by the paging test forces several requests; the default fits all
    // the test objects in one page.
    engine::ObjectStoreClient Client(int pageSize = 1000) const {
        return engine::ObjectStoreClient({server->url(), "hv-maps", "us-west-2", pageSize});
    }

    static inline hvtest::LocalServer* server = nullptr;
    static inline fs::path dataDir;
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
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(object.key.rfind("maps/", 0), 0u) << object.key;
            EXPECT_TRUE(keys.insert(object.key).second) << "listed twice: " << object.key;
        }
        token = page.nextContinuationToken;
        ASSERT_EQ(page.isTruncated, !token.empty());
        // Bounds the loop, so a token that repeats ends in a failure and not a hang.
        ASSERT_LT(++pages, 10);
    } while (!token.empty());
    // Eight keys in pages of 3 arrive as 3, 3 and 2.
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

    // The error must carry the server's own code, which tells a missing object from a missing
    // bucket.
    const auto missing = client.GetObject("maps/none.hvmap");
    EXPECT_NE(missing.error.find("NoSuchKey"), std::string::npos) << missing.error;
    EXPECT_TRUE(missing.content.empty());
    const auto noBucket = engine::ObjectStoreClient({server->url(), "no-such-bucket"}).ListObjects("maps/");
    EXPECT_NE(noBucket.error.find("NoSuchBucket"), std::string::npos) << noBucket.error;
}

TEST_F(ObjectStoreClientTest, AnUnreachableStoreIsAnErrorNotAnEmptyList) {
    // The port was just released and no server is started on it, so the connection should be
    // refused.
    const int port = hvtest::LocalServer::FreePort();
    const auto page = engine::ObjectStoreClient({"http://127.0.0.1:" + std::to_string(port), "hv-maps"})
                          .ListObjects("maps/");
    EXPECT_FALSE(page.error.empty());
    EXPECT_TRUE(page.objects.empty());
}

}  // namespace
