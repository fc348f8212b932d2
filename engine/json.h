#pragma once
// JSON through nlohmann-json behind helpers that never throw into game code: a
// malformed or missing input is a logged error and the caller's default.
//
// Every loader of outside data (files in the data folder, shipped assets, answers
// from the network) parses through TryParse, which refuses text larger than a size
// limit and values nested deeper than a depth limit before anything is built, so a
// hostile file cannot exhaust memory or the stack. Numbers are read through ToNumber:
// a value of another kind, a fraction read as a whole number, or a number outside
// the target type's range does not convert (no silent truncation, no undefined
// behaviour), and the reader drops that one value.
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::json;

struct JsonLimits {
    // Far above any file or answer the app makes; a loader may set its own.
    size_t MaxBytes = 16u << 20;
    // Arrays and objects inside one another; the app's own data stays within a handful.
    int MaxDepth = 64;
};

class JsonUtil {
public:
    // Parsed value, or nullopt with `error` set (nothing is logged).
    static std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr,
                                        const JsonLimits& limits = {});
    // Parsed value, or `def` with an error logged naming `what`.
    static Json ParseOr(std::string_view text, const Json& def, std::string_view what = "JSON",
                        const JsonLimits& limits = {});
    // A file parsed through TryParse; one larger than the size limit is refused without
    // being read. nullopt with `error` set when it is missing, unreadable or no JSON
    // (`missing`, when given, tells the first apart: a first start is no error).
    static std::optional<Json> TryReadFile(const std::string& path, std::string* error = nullptr,
                                           const JsonLimits& limits = {},
                                           bool* missing = nullptr);
    // A file larger than the size limit is refused without being read.
    static Json ReadFileOr(const std::string& path, const Json& def,
                           const JsonLimits& limits = {});
    static bool WriteFileAtomic(const std::string& path, const Json& value, int indent = -1);

    // The deepest nesting of arrays and objects in `text`, counting stops once it
    // passes `stopAbove` (exact for valid JSON; invalid text fails to parse anyway).
    static int NestingDepth(std::string_view text, int stopAbove);

    // The checked number conversion: `j` as T, or nullopt when `j` is not a number,
    // is a fraction and T is whole, or lies outside T's range (for floating T: not
    // finite or beyond T's largest value). bool is never a number.
    template <class T>
    static std::optional<T> ToNumber(const Json& j) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if constexpr (std::is_integral_v<T>) {
                if (j.is_number_unsigned()) {
                    auto u = j.get<uint64_t>();
                    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
                    return static_cast<T>(u);
                }
                auto i = j.get<int64_t>();
                if constexpr (std::is_unsigned_v<T>) {
                    if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max())
                        return std::nullopt;
                } else {
                    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                        i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                        return std::nullopt;
                }
                return static_cast<T>(i);
            } else {
                // Every integer fits a double (rounded) and a float (up to ~3.4e38).
                return static_cast<T>(j.is_number_unsigned() ? static_cast<double>(j.get<uint64_t>())
                                                             : static_cast<double>(j.get<int64_t>()));
            }
        }
        if (!j.is_number_float()) return std::nullopt;
        double d = j.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        if constexpr (std::is_integral_v<T>) {
            if (std::trunc(d) != d) return std::nullopt;
            // [-2^(bits-1), 2^(bits-1)) for signed T, [0, 2^bits) for unsigned T: the
            // bounds are powers of two, exact in a double.
            constexpr int bits = std::numeric_limits<T>::digits;
            const double hi = std::ldexp(1.0, bits);
            const double lo = std::is_signed_v<T> ? -hi : 0.0;
            if (d < lo || d >= hi) return std::nullopt;
            return static_cast<T>(d);
        } else {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(d);
        }
    }

    // `j` as T (numbers through ToNumber), or nullopt when it is of another kind.
    template <class T>
    static std::optional<T> Convert(const Json& j) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return std::nullopt;
            return j.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            return ToNumber<T>(j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return std::nullopt;
            return j.get<std::string>();
        } else {
            try {
                return j.template get<T>();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }

    // A member converted to T, or `def` when absent or of another kind or range.
    template <class T>
    static T Get(const Json& j, std::string_view key, T def) {
        if (!j.is_object()) return def;
        auto it = j.find(key);
        if (it == j.end()) return def;
        auto v = Convert<T>(*it);
        return v ? std::move(*v) : def;
    }
    // Converts the whole value, or `def` when it does not fit.
    template <class T>
    static T As(const Json& j, T def) {
        auto v = Convert<T>(j);
        return v ? std::move(*v) : def;
    }
    // A member converted to T. Absent: nullopt. Present but of another kind or out
    // of range: nullopt and one warning naming `where` and the key, so a bad value is
    // dropped alone and visibly.
    template <class T>
    static std::optional<T> Member(const Json& j, std::string_view key, std::string_view where) {
        if (!j.is_object()) return std::nullopt;
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        auto v = Convert<T>(*it);
        if (!v) WarnDropped(where, key, *it);
        return v;
    }
    // The warning Member gives, for readers that walk values themselves.
    static void WarnDropped(std::string_view where, std::string_view key, const Json& value);

    static std::string Dump(const Json& j, int indent = -1);
};

}  // namespace engine
