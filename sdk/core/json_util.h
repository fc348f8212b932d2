#pragma once
// The SDK's JSON: every stored value is the JSON text of the value. Reading is
// strict about kinds (a bool is not an int, a number is not a string), so a value
// stored as another kind reads as absent rather than as a converted guess.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json.h"
#include "sdk/core/v_time.h"

namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    static void from_json(const json& j, std::optional<T>& v) {
        if (j.is_null())
            v.reset();
        else
            v = j.get<T>();
    }
};
}  // namespace nlohmann

namespace sdk {

using Json = engine::Json;
// Records keep their members in the order they are declared.
using OrderedJson = nlohmann::ordered_json;

// Dates and date-times travel as their written forms.
inline void to_json(Json& j, const VDate& d) {
    j = d.ToString();
}
inline void from_json(const Json& j, VDate& d) {
    auto t = VDateTime::Parse(j.get<std::string>());
    if (!t) throw std::invalid_argument("not a date");
    d = t->Date;
}
inline void to_json(Json& j, const VDateTime& t) {
    j = t.ToString();
}
inline void from_json(const Json& j, VDateTime& t) {
    auto p = VDateTime::Parse(j.get<std::string>());
    if (!p) throw std::invalid_argument("not a date");
    t = *p;
}

class JsonUtil {
  public:
    template <class T>
    static std::string ToJson(const T& value) {
        return engine::JsonUtil::Dump(Json(value));
    }

    // The value, or nullopt when the text is not JSON or not of kind T.
    template <class T>
    static std::optional<T> FromJson(std::string_view text) {
        auto j = engine::JsonUtil::TryParse(text);
        if (!j) return std::nullopt;
        return FromValue<T>(*j);
    }

    template <class T>
    static std::optional<T> FromValue(const Json& j) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return std::nullopt;
        } else if constexpr (std::is_integral_v<T>) {
            // Whole numbers only, and only those that fit T.
            if (!j.is_number_integer()) return std::nullopt;
            return engine::JsonUtil::ToNumber<T>(j);
        } else if constexpr (std::is_floating_point_v<T>) {
            return engine::JsonUtil::ToNumber<T>(j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return std::nullopt;
        }
        try {
            return j.get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

}  // namespace sdk
