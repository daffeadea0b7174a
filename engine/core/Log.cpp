/*
 * Sends each log line to stderr, an optional append-mode file and the registered sinks. One mutex
 * guards the settings, the file and the sink list, while the sinks themselves are called after it
 * is released. LogCapture receives its lines through a forwarder sink that it registers on
 * construction and removes on destruction, and it stores them under a mutex of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The level filters stderr alone: with Warning set, an Info line is skipped here but still
        // reaches the file and the sinks.
        if (s.stderrEnabled && level >= s.stderrLevel) {
            std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
                         line.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%s: %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
                         line.data());
            // Flushed per line so the last lines are not left in the stdio buffer if the process
            // crashes.
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    // Runs on the copy with the lock released, so a sink may log or add and remove sinks; the
    // mutex is not recursive and would deadlock.
    for (auto& sink : sinks) sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Matches by pointer and drops every registration of that sink; an unknown sink changes
    // nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetStderrLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

void Log::EnableStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // The previous file is already closed, so a failed open leaves file logging off.
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

// The capture registers a forwarder, so the sink list never holds the capture itself.
struct LogCapture::Forwarder : LogSink {
    explicit Forwarder(LogCapture* c) : capture(c) {}
    void Write(LogLevel level, std::string_view line) override { capture->Write(level, line); }
    LogCapture* capture;
};

LogCapture::LogCapture() : registered_(std::make_shared<Forwarder>(this)) {
    Log::AddSink(registered_);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(registered_);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(line)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        // Empty text is found in every line, so Count(LogLevel::Warning) gives all warnings and
        // errors.
        return l.level >= level && l.text.find(contains) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view contains) const {
    return Count(LogLevel::Info, contains) > 0;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
