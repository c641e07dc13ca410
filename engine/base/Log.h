#pragma once

#include <functional>
#include <string>

// The log. Without a sink, warnings and errors go to stderr and debug lines nowhere.
namespace engine {

enum class LogLevel {
    Debug,
    Warning,
    Error,
    MissingResource, ///< An error in the build itself: a picture, font or text that should have been shipped.
};

using LogSink = std::function<void(LogLevel, const std::string& line)>;

void setLogSink(LogSink sink);
void printLogLine(LogLevel level, const std::string& line);

[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logWarning(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);
void logMissingResource(const std::string& name);

} // namespace engine
