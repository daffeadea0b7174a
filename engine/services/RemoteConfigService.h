#pragma once

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Remote configuration: a JSON object fetched over HTTP from a configurable address. A good
// answer is cached in a file; when the address is unset or unreachable the cached copy serves,
// and without one the caller keeps its built-in values.
class RemoteConfigService {
  public:
    enum class Origin { Default, Cached, Remote };
    struct Result {
        Origin origin = Origin::Default;
        nlohmann::json values = nlohmann::json::object();
        std::string error;  // why the remote copy was not used; empty for Remote
    };

    RemoteConfigService(std::string url, std::string cachePath);
    ~RemoteConfigService();

    // Blocking; runs on any thread.
    Result Fetch() const;
    // Fetches on a worker; done runs on the main thread, from DeliverPending (at frame start).
    void FetchAsync(std::function<void(Result)> done);
    // Runs the finished fetch's callback; returns true when one ran.
    bool DeliverPending();
    bool busy() const;

    // The address from HV_REMOTE_CONFIG_URL, or empty (nothing to fetch).
    static std::string UrlFromEnvironment();

  private:
    std::optional<nlohmann::json> ReadCache() const;
    void WriteCache(const std::string& body) const;

    std::string url_;
    std::string cachePath_;
    mutable std::mutex mutex_;
    std::thread worker_;
    std::optional<Result> finished_;
    std::function<void(Result)> done_;
};

}  // namespace engine
