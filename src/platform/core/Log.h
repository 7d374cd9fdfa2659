// The engine's log: one line per message, with a level. Tests may capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    /// Replaces where messages go (stderr by default); an empty sink restores stderr.
    static void setSink(Sink sink);
    /// Messages below this level are dropped (default Info; `TOLLIVEX_LOG=debug` lowers it).
    static void setMinimumLevel(LogLevel level);
    /// Number of errors written since the start or the last reset; tests use it to see that nothing failed.
    static int errorCount();
    static void resetCounts();
};

}   // namespace platform
