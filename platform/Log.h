// Debug log to standard error. Quiet by default: warnings and errors only.
#pragma once

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLogLevel(LogLevel level);
LogLevel logLevel();
void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define NV_LOG_DEBUG(...) ::engine::logMessage(::engine::LogLevel::Debug, __VA_ARGS__)
#define NV_LOG_INFO(...) ::engine::logMessage(::engine::LogLevel::Info, __VA_ARGS__)
#define NV_LOG_WARN(...) ::engine::logMessage(::engine::LogLevel::Warn, __VA_ARGS__)
#define NV_LOG_ERROR(...) ::engine::logMessage(::engine::LogLevel::Error, __VA_ARGS__)

}  // namespace engine
