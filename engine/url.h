#pragma once
// Web addresses, read by libcurl's own URL parser: the check of an address and the
// request made to it can never read one address two ways (user names, "@" and ports
// included).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct UrlParts {
    std::string Scheme;  // lower case
    std::string Host;    // as the request will use it ("[::1]" for IPv6)
    std::string Port;    // empty when none is written
    std::string Path;
};

class Url {
  public:
    static std::optional<UrlParts> Parse(const std::string& url, std::string* error = nullptr);
    // The rule for every address the app reaches: https to any host (peers are
    // verified), plain http only to this machine, where tests run their servers.
    // `why` gets what was refused ("plain http to 127.0.0.2").
    static bool IsAllowed(const std::string& url, std::string* why = nullptr);
    static bool IsLoopbackHost(const std::string& host);
    // `text` as one piece of an address (a path segment, a query value): every byte but
    // the unreserved letters, digits and "-._~" written as %XX, so no "/", "?", "#",
    // "&", space or other byte of it can change the address around it.
    static std::string Encode(std::string_view text);
};

}  // namespace engine
