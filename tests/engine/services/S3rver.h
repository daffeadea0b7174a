#pragma once

// A real S3-compatible server for the tests (s3rver from the npm registry, under tools/s3rver) on
// 127.0.0.1 with one bucket, and the anonymous upload any S3 client would make.

#include <curl/curl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/services/LocalServer.h"

namespace hvtest {

class S3rver {
  public:
    // Starts the server with `bucket` over a fresh data folder; `skipReason` is set when node is
    // missing (the test should skip), `error` when it could not start.
    static std::unique_ptr<S3rver> Start(const std::string& sourceDir, const std::string& bucket,
                                         std::string& skipReason, std::string& error) {
        namespace fs = std::filesystem;
        const fs::path tool = fs::path(sourceDir) / "tools/s3rver";
        const fs::path script = tool / "node_modules/s3rver/bin/s3rver.js";
        if (!OnPath("node") || !OnPath("npm")) {
            skipReason = "node or npm is not installed: the S3-compatible test server cannot run";
            return nullptr;
        }
        if (!fs::exists(script))
            std::system(("npm install --prefix '" + tool.string() + "' --no-audit --no-fund >/dev/null 2>&1")
                            .c_str());
        if (!fs::exists(script)) {
            error = "s3rver could not be installed into " + tool.string() + " (see scripts/setup.sh)";
            return nullptr;
        }
        auto s3 = std::unique_ptr<S3rver>(new S3rver);
        const char* tmp = std::getenv("HV_TEST_TMP");
        s3->dataDir_ = fs::path(tmp ? tmp : "/tmp") / ("s3rver-" + bucket + "-" + std::to_string(getpid()));
        fs::remove_all(s3->dataDir_);
        fs::create_directories(s3->dataDir_);
        const int port = LocalServer::FreePort();
        // Its continuation tokens use a cipher that OpenSSL 3 keeps in the legacy provider.
        if (!s3->server_.Start({"node", "--openssl-legacy-provider", script.string(), "-d",
                                s3->dataDir_.string(), "-a", "127.0.0.1", "-p", std::to_string(port), "-s",
                                "--configure-bucket", bucket},
                               port)) {
            error = "s3rver did not start on port " + std::to_string(port);
            return nullptr;
        }
        return s3;
    }

    ~S3rver() {
        server_.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    std::string url() const { return server_.url(); }

    // Uploads one object at `path` (bucket and escaped key) with an anonymous PUT, path style.
    bool Put(const std::string& path, const std::string& body) const {
        CURL* curl = curl_easy_init();
        const std::string address = url() + "/" + path;
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        return code == CURLE_OK && status == 200;
    }

  private:
    S3rver() = default;
    static bool OnPath(const std::string& tool) {
        return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    LocalServer server_;
    std::filesystem::path dataDir_;
};

}  // namespace hvtest
