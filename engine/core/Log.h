#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

// A destination for log lines. Sinks are called on the thread that logs.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The engine's log. Lines carry their own tag ("[PlayerManager] ..."), as the game writes them.
class Log {
  public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    template <typename... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view line);

    // Sinks are shared so a test can keep its capture sink after removing it.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level go nowhere (stderr defaults to Info).
    static void SetStderrLevel(LogLevel level);
    static void EnableStderr(bool enabled);
    // Appends to a file (the data folder's "haulvane2.log" in the game).
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Keeps every line logged while it is alive; for tests.
class LogCapture : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override;

    std::vector<Line> Lines() const;
    // Lines of at least this level containing the text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    bool Contains(std::string_view contains) const;
    void Clear();

  private:
    struct Forwarder;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    std::shared_ptr<LogSink> registered_;
};

}  // namespace engine
