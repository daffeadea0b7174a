/*
 * Answers process-wide questions for the engine: where its folders are, which language the user
 * has, whether to stop, and how to open a web address. The folder and language lookups read the
 * environment afresh on each call and fall through a list of sources until one gives a usable
 * value. Settings made at run time live in one shared AppState, so a setter affects the next query
 * from any thread.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

extern char** environ;

namespace engine {

namespace {

// The mutex guards the strings and the handler; the atomics are read and written without it.
struct AppState {
    std::mutex mutex;
    std::string dataPathOverride;
    std::string documentsPathOverride;
    // The last data folder that was created successfully, kept so that repeated queries skip the
    // file system.
    std::string createdDataPath;
    std::function<void(const std::string&)> openUrlHandler;
    std::atomic<bool> quitting{false};
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> runInBackground{false};
};

// Built on first use, with initialisation that C++ makes thread-safe, so it also works when called
// from another static's constructor.
AppState& State() {
    static AppState state;
    return state;
}

// Unset and empty variables both give an empty string, which callers take as "try the next
// source".
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // getpwuid returns storage that later calls may overwrite, so the folder is copied into the
    // returned string at once.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// XDG variables only count when they hold an absolute path.
std::string XdgFolder(const char* variable) {
    std::string value = Env(variable);
    return (!value.empty() && value.front() == '/') ? value : std::string();
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7f would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void LaunchBrowser(const std::string& url) {
    // The address is its own argument with no shell in between, so characters such as & and ?
    // reach xdg-open unchanged.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number directly. Only a failed start is
    // reported here; the exit status of xdg-open is dropped.
    int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::Warningf("[Application] Cannot start xdg-open for {}", url);
        return;
    }
    // Reap it so no zombie stays behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

std::string Application::persistentDataPath() {
    AppState& s = State();
    std::string path;
    {
        // Held only for the copy: the mutex is not recursive and is locked again below, so keeping
        // it would deadlock.
        std::lock_guard lock(s.mutex);
        path = s.dataPathOverride;
    }
    if (path.empty()) path = Env("HV_DATA_DIR");
    if (path.empty()) {
        std::string base = XdgFolder("XDG_DATA_HOME");
        if (base.empty()) base = Files::Combine(HomeFolder(), ".local/share");
        path = Files::Combine(base, "haulvane2");
    }
    std::lock_guard lock(s.mutex);
    // A failed creation leaves createdDataPath as it was, so the next call tries again; the path
    // is returned either way.
    if (s.createdDataPath != path) {
        if (Files::CreateDirectory(path)) s.createdDataPath = path;
    }
    return path;
}

std::string Application::documentsPath() {
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.documentsPathOverride.empty()) return s.documentsPathOverride;
    }
    // Taken as it stands, even if relative, unlike the XDG variables.
    std::string path = Env("HV_DOCUMENTS_DIR");
    if (!path.empty()) return path;
    path = XdgFolder("XDG_DOCUMENTS_DIR");
    if (!path.empty()) return path;
    const std::string home = HomeFolder();
    std::string config = XdgFolder("XDG_CONFIG_HOME");
    if (config.empty()) config = Files::Combine(home, ".config");
    const std::string userDirs = Files::Combine(config, "user-dirs.dirs");
    // A missing or unreadable file, or one without a usable entry, falls through to the default
    // under the home folder.
    if (Files::FileExists(userDirs)) {
        if (auto text = Files::ReadAllText(userDirs)) {
            if (auto documents = ParseUserDirsDocuments(*text, home)) return *documents;
        }
    }
    return Files::Combine(home, "Documents");
}

void Application::SetPersistentDataPath(std::string path) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPathOverride = std::move(path);
}

void Application::SetDocumentsPath(std::string path) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.documentsPathOverride = std::move(path);
}

// Returns the first well-formed entry; malformed ones are skipped and the search goes on.
std::optional<std::string> Application::ParseUserDirsDocuments(std::string_view text, std::string_view home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Moved past the line before any check, so each continue below still makes progress. The
        // last line may lack a newline: npos then empties the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        if (!line.starts_with(key)) continue;
        std::string_view value = line.substr(key.size());
        // The size test comes first because a lone quote is both front and back, and size() - 2
        // would wrap around.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // The file format allows only "$HOME/..." or an absolute path.
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            std::string expanded(home);
            // 5 is the length of "$HOME": with home "/home/u", "$HOME/Docs" becomes
            // "/home/u/Docs", and a bare "$HOME" gives just the home folder.
            expanded += value.substr(5);
            return expanded;
        }
        if (value.starts_with('/')) return std::string(value);
    }
    return std::nullopt;
}

std::string Application::version() {
#ifdef HV_VERSION
    return HV_VERSION;
#else
    return "0.1.0";
#endif
}

std::string Application::productName() {
    return "Haulvane 2";
}

std::string Application::identifier() {
    return "org.haulvane.haulvane2";
}

RuntimePlatform Application::platform() {
    return RuntimePlatform::LinuxPlayer;
}

bool Application::isMobilePlatform() {
    return false;
}

bool Application::isEditor() {
    return false;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

SystemLanguage Application::ParseLanguage(std::string_view locale) {
    // "pt_BR.UTF-8@euro" -> "pt"
    const size_t end = locale.find_first_of("_.@-");
    // Without a separator, end is npos and the whole text is the code, so "C" becomes "c", which
    // matches nothing and gives Unknown.
    const std::string code = ToLower(locale.substr(0, end));
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    // Codes must be lower case, since the lookup key is lowered first. Several codes may share one
    // language.
    static constexpr Entry table[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hi", SystemLanguage::Hindi},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    for (const Entry& e : table) {
        if (e.code == code) return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(variable);
        // The first non-empty variable decides alone: LC_ALL=C with LANG=de_DE gives Unknown, not
        // German.
        if (!value.empty()) return ParseLanguage(value);
    }
    return SystemLanguage::Unknown;
}

// Only raises a flag and returns; the caller keeps running until something polls isQuitting.
void Application::Quit() {
    Log::Info("[Application] Quit requested.");
    State().quitting = true;
}

bool Application::isQuitting() {
    return State().quitting;
}

bool Application::OpenURL(const std::string& url) {
    const std::string lower = ToLower(url);
    const bool web = lower.starts_with("http://") || lower.starts_with("https://");
    // Control bytes are refused. As unsigned char, UTF-8 bytes from 0x80 up pass; as negative
    // values they would count as below 0x20.
    const bool printable =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!web || !printable) {
        Log::Warningf("[Application] OpenURL refused (only http and https addresses open): {}", url);
        return false;
    }
    Log::Infof("[Application] OpenURL: {}", url);
    std::function<void(const std::string&)> handler;
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        // Copied so the call runs without the lock: a handler may itself call SetOpenURLHandler,
        // and replacing it meanwhile does not destroy the function being run.
        handler = s.openUrlHandler;
    }
    if (handler) {
        handler(url);
    } else {
        LaunchBrowser(url);
    }
    // True means the address was accepted and handed on, not that a page opened.
    return true;
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.openUrlHandler = std::move(handler);
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

// Atomic, so one thread may change it while another reads it; the value is stored as given, with
// no range check.
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

bool Application::runInBackground() {
    return State().runInBackground;
}

void Application::SetRunInBackground(bool run) {
    State().runInBackground = run;
}

}  // namespace engine
