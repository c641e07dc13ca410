/*
 * Turns printf-style messages into lines and passes them to one process-wide sink, or to stderr
 * when there is none. The public functions differ only in the level they attach, and those that
 * log all go through `write`.
 */
#include "engine/base/Log.h"

#include "engine/base/Format.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

LogSink& sink() {
    // Never destroyed: static objects may still log while the process exits.
    static auto* current = new LogSink;
    return *current;
}

void write(LogLevel level, std::string line) {
    // Only one line feed is dropped; `printLogLine` adds its own.
    if (line.ends_with('\n'))
        line.pop_back();
    // A sink receives debug lines as well; the level is filtered only without one.
    if (sink())
        sink()(level, line);
    else if (level != LogLevel::Debug)
        printLogLine(level, line);
}

} // namespace

// An empty function brings back the stderr output.
void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

void printLogLine(LogLevel level, const std::string& line) {
    // Lines quote what a device sent, which must not reach the terminal as control codes.
    std::string printable = line;
    // The byte is taken as unsigned so that UTF-8 text, whose bytes lie above 127, is kept. Tabs
    // and inner line feeds become '?'.
    std::ranges::replace_if(
        printable, [](unsigned char byte) { return byte < ' '; }, '?');
    const char* prefix = level == LogLevel::Debug ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(stderr, "%s%s\n", prefix, printable.c_str());
}

void log(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Debug, formatList(pattern, arguments));
    va_end(arguments);
}

void logWarning(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Warning, formatList(pattern, arguments));
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    write(LogLevel::Error, formatList(pattern, arguments));
    va_end(arguments);
}

void logMissingResource(const std::string& name) {
    write(LogLevel::MissingResource, "missing resource: " + name);
}

} // namespace engine
