/*
 * Reads and writes JSON so that bad input ends in an error string or a default, not an exception.
 * Parsing goes through TryParse, which checks size, then nesting, then syntax, cheapest first.
 * TryReadFile adds a size check before the file is loaded, and the two Or functions log the error
 * and return the caller's default. Dump renders values for files and warnings.
 */
#include "engine/json.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

// Scans the characters once without recursion, skipping string contents. For [[1],2] the depth
// goes 1, 2, 1, 0 and the result is 2.
int JsonUtil::NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character never ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // The scan ends at the first bracket too deep, so a limit of 64 gives 65 however
                // deep the text goes.
                if (deepest > stopAbove) return deepest;
            }
        } else if (c == ']' || c == '}') {
            // Stray closers must not push the depth below zero, or ]]][[ would count as less than
            // 2.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::optional<Json> JsonUtil::TryParse(std::string_view text, std::string* error,
                                       const JsonLimits& limits) {
    if (text.size() > limits.MaxBytes) {
        if (error)
            *error = Format("{0} bytes, more than the limit of {1}", text.size(), limits.MaxBytes);
        return std::nullopt;
    }
    // Checked before parsing: a value nested this deep could not even be copied or
    // destroyed without recursing once per level.
    if (NestingDepth(text, limits.MaxDepth) > limits.MaxDepth) {
        if (error) *error = Format("nested deeper than {0} levels", limits.MaxDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json JsonUtil::ParseOr(std::string_view text, const Json& def, std::string_view what,
                       const JsonLimits& limits) {
    std::string err;
    if (auto j = TryParse(text, &err, limits)) return *j;
    Debug::LogError(Format("{0} could not be parsed: {1}", what, err));
    return def;
}

std::optional<Json> JsonUtil::TryReadFile(const std::string& path, std::string* error,
                                          const JsonLimits& limits, bool* missing) {
    auto size = Files::Size(path);
    // Filled in before any return, so it is set on every path. A path that exists but gives no
    // size is not missing.
    if (missing) *missing = !size && !Files::Exists(path);
    if (size && *size > limits.MaxBytes) {
        if (error) *error = Format("{0} bytes, more than the limit of {1}", *size, limits.MaxBytes);
        return std::nullopt;
    }
    std::string text;
    if (!size || !Files::Read(path, text)) {
        if (error) *error = Files::Exists(path) ? "not a readable file" : "missing";
        return std::nullopt;
    }
    return TryParse(text, error, limits);
}

// A missing file is logged as an error here too; callers that expect one can use TryReadFile and
// its missing flag.
Json JsonUtil::ReadFileOr(const std::string& path, const Json& def, const JsonLimits& limits) {
    std::string err;
    if (auto j = TryReadFile(path, &err, limits)) return *j;
    Debug::LogError(Format("{0} could not be read: {1}", path, err));
    return def;
}

bool JsonUtil::WriteFileAtomic(const std::string& path, const Json& value, int indent) {
    return Files::WriteAtomic(path, Dump(value, indent));
}

void JsonUtil::WarnDropped(std::string_view where, std::string_view key, const Json& value) {
    // A short picture of the value: never the whole of a long text or a nested value.
    std::string shown;
    // A string over 40 bytes is cut to its first 37, with the dots after the closing quote. The
    // cut may split a UTF-8 character, which Dump then replaces.
    if (value.is_object())
        shown = "an object";
    else if (value.is_array())
        shown = "a list";
    else if (value.is_string() && value.get_ref<const std::string&>().size() > 40)
        shown = Dump(value.get_ref<const std::string&>().substr(0, 37)) + "...";
    else
        shown = Dump(value);
    Debug::LogWarning(Format("{0}: the value of \"{1}\" ({2}) is not of the expected kind or "
                             "range; it is ignored",
                             where, key, shown));
}

std::string JsonUtil::Dump(const Json& j, int indent) {
    // Invalid UTF-8 in a string is replaced rather than thrown.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
