#include "engine/json.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

std::optional<Json> JsonUtil::TryParse(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

Json JsonUtil::ParseOr(std::string_view text, const Json& def, std::string_view what) {
    std::string err;
    if (auto j = TryParse(text, &err)) return *j;
    Debug::LogError(Format("{0} could not be parsed: {1}", what, err));
    return def;
}

Json JsonUtil::ReadFileOr(const std::string& path, const Json& def) {
    std::string text;
    if (!Files::Read(path, text)) {
        Debug::LogError(Format("{0} could not be read", path));
        return def;
    }
    return ParseOr(text, def, path);
}

bool JsonUtil::WriteFileAtomic(const std::string& path, const Json& value, int indent) {
    return Files::WriteAtomic(path, Dump(value, indent));
}

std::string JsonUtil::Dump(const Json& j, int indent) {
    // Invalid UTF-8 in a string is replaced rather than thrown.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
