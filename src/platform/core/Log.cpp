/*
 * Filters messages by level and passes them to the installed sink, or to stderr when there is
 * none. The sink, the minimum level and the error count are shared by the whole process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
LogLevel& minimumLevel() {
    // The environment is read once, on first use; a later setMinimumLevel replaces the result.
    static LogLevel level = [] {
        const char* env = std::getenv("TOLLIVEX_LOG");
        return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
    }();
    return level;
}
int errors = 0;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}   // namespace

void Log::write(LogLevel level, std::string_view message) {
    // Counted before the filter, so a raised minimum level or a sink cannot hide errors from
    // errorCount.
    if (level == LogLevel::Error) ++errors;
    if (level < minimumLevel()) return;
    if (sink()) {
        sink()(level, message);
        return;
    }
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::setMinimumLevel(LogLevel level) { minimumLevel() = level; }
int Log::errorCount() { return errors; }
void Log::resetCounts() { errors = 0; }

}   // namespace platform
