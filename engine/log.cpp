/*
 * Delivers log lines to one replaceable sink, or to stderr when no sink is set, and offers small
 * stateless string helpers. Log, LogWarning and LogError go through Write, which shares one mutex
 * with SetSink, so the sink cannot be swapped while a line is being delivered.
 */
#include "engine/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Function-local statics are built on first use, so logging during another file's static
// initialisation still finds a ready mutex.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Debug::Sink& CurrentSink() {
    static Debug::Sink s;
    return s;
}
}  // namespace

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Debug::Write(LogLevel level, std::string_view msg) {
    // Lines may come from the SDK's threads too.
    std::lock_guard lock(SinkMutex());
    LogLine line{level, std::string(msg)};
    if (CurrentSink()) {
        // The sink runs with the mutex held and std::mutex is not recursive, so a sink must not
        // log or call SetSink itself.
        CurrentSink()(line);
        return;
    }
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%s\n", tag, line.text.c_str());
}

void Debug::Log(std::string_view msg) { Write(LogLevel::Info, msg); }
void Debug::LogWarning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Debug::LogError(std::string_view msg) { Write(LogLevel::Error, msg); }

std::string FloatText(float f) { return fmt::format("{}", f); }

std::string RemoveSpaces(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return r;
}

std::string ToUpper(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char matters: std::toupper is undefined for negative values other than
    // EOF.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string ToLower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    // The size test must come first, or the subtraction would wrap around for a suffix longer than
    // s.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::string MaskedSecret(std::string_view secret) {
    if (secret.empty()) return "(not set)";
    // Under 8 characters, even two shown would give away too much; "abcdefgh" gives "(set, ends in
    // gh)".
    if (secret.size() < 8) return "(set)";
    return "(set, ends in " + std::string(secret.substr(secret.size() - 2)) + ")";
}

}  // namespace engine
