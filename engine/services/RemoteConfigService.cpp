/*
 * Fetches a JSON object over HTTP, keeps the last good answer in a file and falls back to that
 * file. Fetch does this on the calling thread; FetchAsync runs it on worker_, which parks the
 * result in finished_ until DeliverPending hands it to the callback. mutex_ guards finished_ and
 * done_, the two fields shared with the worker. The address and cache path are set at construction
 * and then only read, so Fetch takes no lock.
 */
#include "engine/services/RemoteConfigService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

namespace engine {

namespace fs = std::filesystem;

RemoteConfigService::RemoteConfigService(std::string url, std::string cachePath)
    : url_(std::move(url)), cachePath_(std::move(cachePath)) {}

RemoteConfigService::~RemoteConfigService() {
    // The worker uses this object, so destruction waits for a running fetch to end. Destroying a
    // joinable std::thread would terminate the program.
    if (worker_.joinable()) worker_.join();
}

std::string RemoteConfigService::UrlFromEnvironment() {
    const char* url = std::getenv("HV_REMOTE_CONFIG_URL");
    // getenv gives null for an unset variable, and a std::string cannot be built from null.
    return url ? url : "";
}

std::optional<nlohmann::json> RemoteConfigService::ReadCache() const {
    if (cachePath_.empty()) return std::nullopt;
    std::ifstream in(cachePath_, std::ios::binary);
    if (!in) return std::nullopt;
    // With exceptions off, broken JSON comes back as a discarded value; it is treated like a
    // missing cache.
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    if (values.is_discarded() || !values.is_object()) return std::nullopt;
    return values;
}

void RemoteConfigService::WriteCache(const std::string& body) const {
    if (cachePath_.empty()) return;
    // Written aside and renamed, so a full disk or a crash leaves the old copy whole.
    std::error_code ec;
    // The result is not checked here, since a missing folder makes the write below fail and be
    // logged.
    fs::create_directories(fs::path(cachePath_).parent_path(), ec);
    const std::string temp = cachePath_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << body;
        // Buffered bytes may fail only when they reach the disk, so the flush comes before the
        // test. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            Log::Warning("[RemoteConfig] Could not write the cache " + cachePath_);
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, cachePath_, ec);
    if (ec) Log::Warning("[RemoteConfig] Could not write the cache " + cachePath_ + ": " + ec.message());
}

RemoteConfigService::Result RemoteConfigService::Fetch() const {
    Result result;
    if (url_.empty()) {
        result.error = "no address set";
    } else {
        const HttpClient::Response response = HttpClient::Get(url_);
        if (response.ok()) {
            nlohmann::json values = nlohmann::json::parse(response.body, nullptr, false);
            // Valid JSON such as [1] is refused too. Only a body that passes is cached, so a bad
            // answer cannot replace a good copy.
            if (!values.is_discarded() && values.is_object()) {
                WriteCache(response.body);
                result.origin = Origin::Remote;
                result.values = std::move(values);
                return result;
            }
            result.error = "the answer is no JSON object";
        } else {
            result.error =
                !response.error.empty() ? response.error : "HTTP " + std::to_string(response.status);
        }
    }
    // error stays set beside cached values, telling why the remote copy was not used. Without a
    // cache the result keeps Origin::Default and an empty object.
    if (std::optional<nlohmann::json> cached = ReadCache()) {
        result.origin = Origin::Cached;
        result.values = std::move(*cached);
    }
    return result;
}

void RemoteConfigService::FetchAsync(std::function<void(Result)> done) {
    // A call during a running fetch is ignored and its callback dropped.
    if (busy()) return;
    // A finished thread stays joinable, and assigning over it would terminate the program.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = std::move(done);
        finished_.reset();
    }
    worker_ = std::thread([this] {
        Result result = Fetch();
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = std::move(result);
    });
}

bool RemoteConfigService::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(done_) && !finished_;
}

bool RemoteConfigService::DeliverPending() {
    std::function<void(Result)> done;
    Result result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!finished_ || !done_) return false;
        result = std::move(*finished_);
        finished_.reset();
        done = std::move(done_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly for
        // busy() and the test above.
        done_ = {};
    }
    if (worker_.joinable()) worker_.join();
    // Called without the lock and with the state cleared, so the callback may itself start another
    // FetchAsync.
    done(std::move(result));
    return true;
}

}  // namespace engine
