// What the engine itself reads of an answer: its header lines, and the addresses a
// redirect names (each checked against the address rule before it is followed).
#include <string>

#include "engine/http.h"
#include "engine/url.h"
#include "fuzz/fuzz_one.h"

void FuzzOne(std::string_view text) {
    engine::HttpResponse answer;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start + 1);
        answer.AddHeaderLine(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    auto location = answer.Headers.find("location");
    std::string to = location != answer.Headers.end() ? location->second : std::string(text);
    engine::Url::Parse(to);
    engine::Url::IsAllowed(to);
}
