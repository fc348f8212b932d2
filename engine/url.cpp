/*
 * Splits addresses with libcurl's URL API and decides which ones may be requested. IsAllowed
 * parses first and then judges scheme and host, so a string that can't be parsed is refused with
 * the parser's reason. Encode stands apart: it works byte by byte and needs no parser.
 */
#include "engine/url.h"

#include <curl/curl.h>

#include "engine/log.h"

namespace engine {

namespace {
struct Handle {
    CURLU* h = curl_url();
    ~Handle() { curl_url_cleanup(h); }
};

// The string curl_url_get hands out belongs to the caller, so it is copied and then freed with
// curl_free. A part that can't be read comes back empty, not as an error.
std::string Part(CURLU* h, CURLUPart what) {
    char* out = nullptr;
    if (curl_url_get(h, what, &out, 0) != CURLUE_OK || !out) return {};
    std::string s = out;
    curl_free(out);
    return s;
}
}  // namespace

std::optional<UrlParts> Url::Parse(const std::string& url, std::string* error) {
    Handle u;
    if (!u.h) {
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    // No guessing of a missing scheme: an address must say what it is.
    CURLUcode rc = curl_url_set(u.h, CURLUPART_URL, url.c_str(), 0);
    if (rc != CURLUE_OK) {
        if (error) *error = curl_url_strerror(rc);
        return std::nullopt;
    }
    UrlParts p;
    p.Scheme = ToLower(Part(u.h, CURLUPART_SCHEME));
    p.Host = Part(u.h, CURLUPART_HOST);
    p.Port = Part(u.h, CURLUPART_PORT);
    p.Path = Part(u.h, CURLUPART_PATH);
    return p;
}

bool Url::IsLoopbackHost(const std::string& host) {
    std::string h = ToLower(host);
    return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

bool Url::IsAllowed(const std::string& url, std::string* why) {
    std::string err;
    auto p = Parse(url, &err);
    if (!p) {
        if (why) *why = "not an address (" + err + ")";
        return false;
    }
    if (p->Host.empty()) {
        if (why) *why = "no host";
        return false;
    }
    if (p->Scheme == "https") return true;
    if (p->Scheme == "http") {
        if (IsLoopbackHost(p->Host)) return true;
        if (why) *why = "plain http to " + p->Host;
        return false;
    }
    if (why) *why = "the scheme " + p->Scheme;
    return false;
}

}  // namespace engine

namespace engine {

std::string Url::Encode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
