/*
 * Sends each log line to two places: the live LogCapture objects, and one shared spdlog logger
 * that prints to stderr and optionally to a file. Captures add themselves to a list on
 * construction and leave it on destruction, so Write just walks that list under its mutex. They
 * receive a line before the level filter is applied, while the logger may still drop it. The list,
 * its mutex and the logger are function-local statics, built at first use.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Platform {
namespace {

std::mutex& CapturesMutex() {
    static std::mutex m;
    return m;
}
// Holds bare pointers it doesn't own; read or change the list only while holding CapturesMutex().
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("tycoon", sink);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    {
        // Holding the list's lock during the appends keeps a capture from being destroyed halfway
        // through one. Locks are taken in the order list, then capture, so code holding a
        // capture's mutex_ must not log.
        std::lock_guard lock(CapturesMutex());
        for (LogCapture* c : Captures()) c->Append(level, text);
    }
    // The text goes in as an argument, not as the format, so braces such as "{0}" print as they
    // are.
    Logger()->log(ToSpd(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level) { Logger()->set_level(ToSpd(level)); }

void Log::SetFile(const std::string& path) {
    // The first sink is the console and stays; a file sink from an earlier call is dropped. If the
    // new file can't be opened, logging goes on with the console alone.
    auto& sinks = Logger()->sinks();
    while (sinks.size() > 1) sinks.pop_back();
    if (!path.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
        } catch (const spdlog::spdlog_ex& e) {
            Logger()->warn("Cannot open log file {}: {}", path, e.what());
        }
    }
}

LogCapture::LogCapture() {
    std::lock_guard lock(CapturesMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CapturesMutex());
    std::erase(Captures(), this);
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

// Matching is case-sensitive, and an empty fragment matches every line of the level.
int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Platform
