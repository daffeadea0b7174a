/*
 * Performs one blocking GET with a curl handle of its own and collects the answer in a Response,
 * and percent-encodes text for addresses. A transfer that fails sets error and leaves status at 0;
 * an HTTP failure such as 404 leaves error empty and sets status, so callers test ok().
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

void GlobalInit() {
    // Requests may start on several threads at once, and call_once makes the others wait until
    // curl's global setup is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // curl aborts the transfer when the returned count differs from the bytes it passed.
    return size * count;
}

}  // namespace

HttpClient::Response HttpClient::Get(const std::string& url, long connectTimeoutMs, long totalTimeoutMs) {
    GlobalInit();
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "curl could not start";
        return response;
    }
    // Zeroed so that message[0] tells whether curl wrote a text; the buffer must outlive
    // curl_easy_perform.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    // Keeps curl from using signals for timeouts, which does not suit requests on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Only web addresses: a configured "file://" or other scheme must not read the disk.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        response.error = message[0] ? message : curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    curl_easy_cleanup(curl);
    return response;
}

std::string HttpClient::Escape(const std::string& text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 index the hex table correctly: 0xC3 gives 12 and 3, written
    // "%C3".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
