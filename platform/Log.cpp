/*
 * Writes messages at or above the current level to standard error, with the level's name in front.
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogLevel currentLevel = LogLevel::Warn;
// Indexed by LogLevel, so the order must match the enum. Off has no name, and logMessage returns
// before looking it up.
const char* const levelNames[] = {"debug", "info", "warning", "error"};
}  // namespace

void setLogLevel(LogLevel level) { currentLevel = level; }
LogLevel logLevel() { return currentLevel; }

void logMessage(LogLevel level, const char* format, ...) {
    if (level < currentLevel || level == LogLevel::Off) return;
    std::fprintf(stderr, "nomvale %s: ", levelNames[static_cast<int>(level)]);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
