#pragma once
// A text file of the SDK inside the app's data folder: <data>/data/<name>.txt.
// Reads and writes never throw to the caller. Writes replace the whole file
// atomically (a temporary file renamed over it), so a crash or kill in the middle of
// a write leaves the previous complete file, never half of the new one.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/core/json_util.h"

namespace sdk {

class VFile {
  public:
    explicit VFile(std::string name) : fileName(std::move(name)) {}

    std::string fileName;

    bool Save(std::string_view text) const;
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) bool Save(const T& value) const {
        return Save(JsonUtil::ToJson(value));
    }
    bool Append(std::string_view text) const;
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) bool Append(const T& value) const {
        return Append(JsonUtil::ToJson(value));
    }
    // The whole text, or nullopt when the file cannot be read.
    std::optional<std::string> Load() const;
    // The parsed value, or T's default when reading or parsing fails.
    template <class T>
    T Load() const {
        auto text = Load();
        if (!text) return T{};
        auto v = JsonUtil::FromJson<T>(*text);
        return v ? *v : T{};
    }
    bool Delete() const;
    // The full path; creates the folder when missing.
    std::string GetFilePath() const;
    bool Exists() const;
};

}  // namespace sdk
