#pragma once
// The engine's log: info, warnings and errors. The window prints to stderr; tests
// capture every line through a sink.
#include <functional>
#include <string>
#include <string_view>

#include "engine/format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    template <class... A>
    static void LogFormat(std::string_view f, A&&... a) {
        Log(Format(f, std::forward<A>(a)...));
    }

    using Sink = std::function<void(const LogLine&)>;
    // Replaces where lines go (nullptr: stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view msg);
};

}  // namespace engine
