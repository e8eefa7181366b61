#pragma once

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform's log. Fixed texts of the game are passed exactly as written.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }

    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lowest level that reaches the console sink (captures see every level).
    static void SetConsoleLevel(LogLevel level);
    // Also append every line to this file (empty path: no file sink).
    static void SetFile(const std::string& path);
};

// Collects every log line written while it lives (from any thread). Used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    [[nodiscard]] std::vector<std::string> Texts(LogLevel level) const;
    [[nodiscard]] int Count(LogLevel level, std::string_view text) const;
    [[nodiscard]] int CountContaining(LogLevel level, std::string_view fragment) const;
    void Clear();

    void Append(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace Platform
