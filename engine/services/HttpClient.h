#pragma once

#include <string>
#include <vector>

namespace engine {

// One blocking HTTP request over libcurl. Callers that must not stall a frame run it on a worker.
class HttpClient {
  public:
    struct Response {
        long status = 0;  // HTTP status; 0 when no answer came
        std::string body;
        std::string error;  // curl's message when the transfer failed
        bool ok() const { return error.empty() && status >= 200 && status < 300; }
    };

    // connectTimeoutMs and totalTimeoutMs bound the wait (milliseconds).
    static Response Get(const std::string& url, long connectTimeoutMs = 2000, long totalTimeoutMs = 10000);
    // Percent-encodes text for a query value; keepSlash leaves "/" as is (object keys in a path).
    static std::string Escape(const std::string& text, bool keepSlash = false);
};

}  // namespace engine
