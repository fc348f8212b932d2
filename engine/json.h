#pragma once
// JSON through nlohmann-json behind helpers that never throw into game code: a
// malformed or missing input is a logged error and the caller's default.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

class JsonUtil {
public:
    // Parsed value, or nullopt with `error` set (nothing is logged).
    static std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);
    // Parsed value, or `def` with an error logged naming `what`.
    static Json ParseOr(std::string_view text, const Json& def, std::string_view what = "JSON");
    static Json ReadFileOr(const std::string& path, const Json& def);
    static bool WriteFileAtomic(const std::string& path, const Json& value, int indent = -1);
    // A member converted to T, or `def` when absent or of another type.
    template <class T>
    static T Get(const Json& j, std::string_view key, T def) {
        if (!j.is_object()) return def;
        auto it = j.find(key);
        if (it == j.end()) return def;
        try {
            return it->template get<T>();
        } catch (const std::exception&) {
            return def;
        }
    }
    // Converts the whole value, or `def` when it does not fit.
    template <class T>
    static T As(const Json& j, T def) {
        try {
            return j.template get<T>();
        } catch (const std::exception&) {
            return def;
        }
    }
    static std::string Dump(const Json& j, int indent = -1);
};

}  // namespace engine
