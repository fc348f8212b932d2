#pragma once
// "{0} ({1})"-style text formatting on fmt, plus the text forms the game rules use
// (bools as "True"/"False", vectors as "(1, 0)").
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/math.h"

template <>
struct fmt::formatter<engine::Vector2> : fmt::formatter<std::string> {
    auto format(const engine::Vector2& v, format_context& ctx) const {
        return fmt::formatter<std::string>::format(v.ToString(), ctx);
    }
};
template <>
struct fmt::formatter<engine::Vector3> : fmt::formatter<std::string> {
    auto format(const engine::Vector3& v, format_context& ctx) const {
        return fmt::formatter<std::string>::format(v.ToString(), ctx);
    }
};
template <>
struct fmt::formatter<engine::Vector2Int> : fmt::formatter<std::string> {
    auto format(const engine::Vector2Int& v, format_context& ctx) const {
        return fmt::formatter<std::string>::format(v.ToString(), ctx);
    }
};

namespace engine {

// Formats with positional "{0}" placeholders; a malformed format gives the format
// text itself instead of throwing.
template <class... A>
std::string Format(std::string_view f, A&&... a) {
    try {
        return fmt::vformat(f, fmt::make_format_args(a...));
    } catch (const fmt::format_error&) {
        return std::string(f);
    }
}

inline std::string BoolText(bool b) { return b ? "True" : "False"; }
// The way the system prints a float in log lines: shortest form that reads back.
std::string FloatText(float f);
std::string RemoveSpaces(std::string_view s);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
bool Contains(std::string_view s, std::string_view part);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string Trim(std::string_view s);
// A key or password as log lines may show it: whether it is set and its last two
// characters when it is long enough to keep the rest unguessable ("(set, ends in a5)").
std::string MaskedSecret(std::string_view secret);

}  // namespace engine
