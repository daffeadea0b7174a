/*
 * Answers questions about the machine from /proc, /sys, /etc and uname, falling back to a default
 * where a source is absent or unusable. Small helpers read a file whole, find a field and turn its
 * leading number into an int; the public Parse methods combine them on text passed in, so they
 * need no real files. Graphics values are not detected here but stored by their setters in one
 * shared object. Apart from those, values are read afresh on each call.
 */
#include "engine/platform/SystemInfo.h"

#include <openssl/evp.h>
#include <sys/utsname.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/platform/Application.h"

namespace engine {

namespace {

// The name is a string and needs the mutex for reading and writing; the size is a single atomic
// and is used without it.
struct GraphicsInfo {
    std::mutex mutex;
    std::string deviceName = "unknown";
    std::atomic<int> memoryMB{1024};
};

GraphicsInfo& Graphics() {
    static GraphicsInfo info;
    return info;
}

// Quietly: these files are optional and their absence is normal on many systems.
std::string ReadSmallFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    // Copies until end of file instead of relying on a size, since /proc files report 0.
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value after "name:" on the first line that starts with `name`.
std::string_view FieldValue(std::string_view text, std::string_view name) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.starts_with(name)) continue;
        const size_t colon = line.find(':');
        // Only blanks may stand between name and colon. "cpu MHz : 2400.000" matches "cpu MHz",
        // while a longer field name that merely begins the same is passed over.
        if (colon == std::string_view::npos || Trim(line.substr(name.size(), colon - name.size())) != "")
            continue;
        return Trim(line.substr(colon + 1));
    }
    return {};
}

// Parsing stops at the first character that is not part of the number, so "16318412 kB" gives
// 16318412. from_chars does not skip leading blanks, hence the trimming before. Negative, infinite
// and unparsable values become 0.
double LeadingNumber(std::string_view text) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && std::isfinite(value) && value > 0) ? value : 0;
}

int ClampToInt(double value) {
    // The limit is tested before rounding because a larger double would not fit the int. Callers
    // pass zero or more, so there is no lower limit.
    return value >= 2147483647.0 ? 2147483647 : static_cast<int>(std::lround(value));
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af". A SHA-256 digest of 32 bytes gives 64
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string OsReleaseName() {
    const std::string text = ReadSmallFile("/etc/os-release");
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // 12 is the length of "PRETTY_NAME=". The value may be quoted, and the quotes are cut off
        // below.
        std::string_view value = Trim(line.substr(12));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

}  // namespace

int SystemInfo::ParseCpuInfoMHz(std::string_view cpuinfo) {
    return ClampToInt(LeadingNumber(FieldValue(cpuinfo, "cpu MHz")));
}

int SystemInfo::ParseMemInfoMB(std::string_view meminfo) {
    // "MemTotal:       16318412 kB"
    return ClampToInt(LeadingNumber(FieldValue(meminfo, "MemTotal")) / 1024.0);
}

int SystemInfo::ParseCpuMaxFreqMHz(std::string_view cpuinfoMaxFreqKHz) {
    // The file holds a bare number in kHz, so 3600000 gives 3600.
    return ClampToInt(LeadingNumber(Trim(cpuinfoMaxFreqKHz)) / 1000.0);
}

int SystemInfo::processorFrequency() {
    // Uses the first "cpu MHz" line, so the value is that of the first processor listed. The
    // temporary string lives until the call returns, which keeps the views into it valid.
    if (int mhz = ParseCpuInfoMHz(ReadSmallFile("/proc/cpuinfo")); mhz > 0) return mhz;
    return ParseCpuMaxFreqMHz(ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
}

int SystemInfo::processorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is not known; callers get at least 1.
    return count > 0 ? static_cast<int>(count) : 1;
}

int SystemInfo::systemMemorySize() {
    return ParseMemInfoMB(ReadSmallFile("/proc/meminfo"));
}

int SystemInfo::graphicsMemorySize() {
    return Graphics().memoryMB;
}

void SystemInfo::SetGraphicsMemorySize(int megabytes) {
    Graphics().memoryMB = megabytes;
}

std::string SystemInfo::graphicsDeviceName() {
    GraphicsInfo& g = Graphics();
    std::lock_guard lock(g.mutex);
    // The copy is made while the lock is still held.
    return g.deviceName;
}

void SystemInfo::SetGraphicsDeviceName(std::string name) {
    GraphicsInfo& g = Graphics();
    std::lock_guard lock(g.mutex);
    g.deviceName = std::move(name);
}

std::string SystemInfo::deviceUniqueIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // Trim returns a view into a temporary, so the text is copied into a string within the
        // same statement.
        const std::string id(Trim(ReadSmallFile(path)));
        if (id.empty()) continue;
        // Mixing in the application's identifier gives the same machine a different id under a
        // different identifier. If hashing fails, the next path is tried.
        std::string hashed = Sha256Hex(Application::identifier() + ":" + id);
        if (!hashed.empty()) return hashed;
    }
    return "unknown-device";
}

std::string SystemInfo::operatingSystem() {
    std::string kernel;
    utsname uts{};
    if (::uname(&uts) == 0) kernel = std::string(uts.sysname) + " " + uts.release;
    const std::string distribution = OsReleaseName();
    // Either half may be missing: the distribution alone, the kernel alone, or plain "Linux" when
    // both are.
    if (distribution.empty()) return kernel.empty() ? "Linux" : kernel;
    return kernel.empty() ? distribution : distribution + ", " + kernel;
}

std::string SystemInfo::deviceModel() {
    const std::string model(Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name")));
    return model.empty() ? "PC" : model;
}

}  // namespace engine
