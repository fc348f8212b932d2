/*
 * Runs HTTP requests on libcurl and turns each outcome into an HttpResponse. Get and Post go
 * through Start, which calls PerformBlocking on a pool thread and then posts the finished response
 * to the main thread, where the request is marked done and the callback runs. PerformBlocking
 * takes one curl handle through the redirect hops, while small callbacks collect headers and body
 * under size caps and watch the cancel flag.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/log.h"
#include "engine/threads.h"
#include "engine/url.h"

namespace engine {

const char* HttpResultName(HttpResult r) {
    switch (r) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached by a value outside the enum.
    return "";
}

void HttpResponse::AddHeaderLine(std::string_view line) {
    if (StartsWith(line, "HTTP/")) {
        Headers.clear();  // a new answer (after a 100 Continue)
        return;
    }
    auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is dropped here.
    if (colon == std::string_view::npos) return;
    std::string key = ToLower(line.substr(0, colon));
    std::string_view val = line.substr(colon + 1);
    while (!val.empty() && val.front() == ' ') val.remove_prefix(1);
    while (!val.empty() && (val.back() == '\r' || val.back() == '\n')) val.remove_suffix(1);
    // "Content-Type: text/plain\r\n" is stored as "content-type" with "text/plain"; a repeated
    // name keeps its last value.
    Headers[key] = std::string(val);
}

namespace {
void InitCurl() {
    static std::once_flag once;
    // Threads that arrive together wait here until the one running the init has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The TLS library registers its clean-up at exit when it starts. Started here, before
// the thread pool exists, that clean-up runs after the pool's threads have ended, so
// each thread's own state is released as it ends (started from a pool thread, the
// clean-up ran first and the threads' state leaked).
const bool g_curlStartedEarly = (InitCurl(), true);

// The answer being read, with its cap.
struct Answer {
    HttpResponse* resp;
    size_t maxBody;
    // Counts one hop; PerformBlocking sets it back to 0 before the next.
    size_t headerBytes = 0;
    // Tells a stop for size apart from other write errors, which curl reports with the same code.
    bool tooLarge = false;
};
// Header lines of one answer beyond this are no honest answer.
constexpr size_t kMaxHeaderBytes = 256u << 10;

// curl delivers the body in pieces, and returning less than a piece's length ends the transfer.
// The check comes before the append, so Body stays within the cap: with a cap of 65536 and 60000
// bytes held, a piece of 8000 is refused whole.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    auto* a = static_cast<Answer*>(user);
    size_t len = size * n;
    if (a->resp->Body.size() + len > a->maxBody) {
        a->tooLarge = true;
        return 0;  // stops the transfer
    }
    a->resp->Body.append(data, len);
    return len;
}

size_t WriteHeader(char* data, size_t size, size_t n, void* user) {
    auto* a = static_cast<Answer*>(user);
    size_t len = size * n;
    a->headerBytes += len;
    if (a->headerBytes > kMaxHeaderBytes) {
        a->tooLarge = true;
        return 0;
    }
    // curl does not null-terminate the line, so its length goes along.
    a->resp->AddHeaderLine(std::string_view(data, len));
    return len;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, so a cancel takes effect at
// curl's next call, not at once. The flag is null when the caller of PerformBlocking gave none.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

HttpHandle Start(const std::string& method, const std::string& url, std::string body,
                 std::string contentType, HttpOptions options, HttpCallback done) {
    auto req = std::make_shared<HttpRequest>();
    req->Url = url;
    // Both lambdas hold req, so the cancel flag and the response outlive a caller that drops its
    // handle.
    ThreadPool::Submit([req, method, body = std::move(body), contentType = std::move(contentType),
                        options = std::move(options), done = std::move(done)]() mutable {
        HttpResponse resp = Http::PerformBlocking(method, req->Url, body, contentType, options,
                                                  req->CancelFlag());
        MainThread::Post([req, resp = std::move(resp), done = std::move(done)]() mutable {
            req->Response = std::move(resp);
            req->Progress = 1;
            // Set once the response is in place and before the callback, which therefore sees a
            // finished request.
            req->IsDone = true;
            if (done) done(req->Response);
        });
    });
    return req;
}
}  // namespace

namespace {
// Other 3xx codes, such as 304, are final answers and end as Success, being below 400.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Starts from a fresh response, so nothing received on earlier hops (status, headers, body) stays
// with the refusal.
HttpResponse Refused(std::string error) {
    HttpResponse resp;
    resp.Result = HttpResult::ConnectionError;
    resp.Error = std::move(error);
    return resp;
}

std::string AgainstTheRule(const char* what, const std::string& url, const std::string& why) {
    return Format("{0} {1} is refused ({2}): only https, or http on this machine", what, url, why);
}
}  // namespace

// Any method other than "POST" is sent as a GET, without body or contentType.
HttpResponse Http::PerformBlocking(const std::string& method, const std::string& url,
                                   const std::string& body, const std::string& contentType,
                                   const HttpOptions& options, const std::atomic<bool>* cancel) {
    InitCurl();
    std::string why;
    if (!Url::IsAllowed(url, &why)) return Refused(AgainstTheRule("The address", url, why));
    // Parse is dereferenced unchecked, which relies on IsAllowed having refused whatever does not
    // parse. The scheme is that of the first address and binds the whole chain of redirects.
    const bool secure = Url::Parse(url)->Scheme == "https";

    HttpResponse resp;
    CURL* c = curl_easy_init();
    if (!c) {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Cannot create request";
        return resp;
    }
    // curl writes here during a transfer, so the buffer has to outlive the handle's use.
    char errbuf[CURL_ERROR_SIZE] = {};
    Answer answer{&resp, options.MaxBodyBytes};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer);
    // Keeps curl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Redirects are followed here, one hop at a time, so each is checked first.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // An announced length over the cap is refused before any of the body is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBodyBytes));
    // Peers are verified (the library's default, stated so nobody turns it off).
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate name the host being reached.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    // The option takes a plain void*, so const is cast away; Progress restores it and just reads
    // the flag.
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    // curl leaves progress calls off by default; without this line cancelling would do nothing.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // The limit covers one curl_easy_perform, so each redirect hop gets it anew; 0.3 seconds
    // becomes 300 ms.
    if (options.TimeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TimeoutSeconds * 1000));

    // curl_slist_append copies its text, so the temporary strings may go. The caller frees the
    // list.
    auto headerList = [&](bool withBody) {
        struct curl_slist* headers = nullptr;
        for (auto& [k, v] : options.Headers)
            headers = curl_slist_append(headers, (k + ": " + v).c_str());
        if (withBody) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        return headers;
    };
    bool post = method == "POST";
    struct curl_slist* headers = headerList(post);
    std::string current = url;
    CURLcode rc = CURLE_OK;
    // Without this flag a refusal would reach the CURLE_OK branch below, where its Status of 0
    // would count as Success.
    bool refused = false;
    // Hop 0 is the request itself. With MaxRedirects at 5, hops 0 to 5 are sent, and a redirect in
    // answer to hop 5 is refused: six requests at most.
    for (int hop = 0;; ++hop) {
        curl_easy_setopt(c, CURLOPT_URL, current.c_str());
        if (post) {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying, so body must live until the transfer ends;
            // the explicit size lets it contain zero bytes.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        } else {
            // Switches the reused handle back from POST after a redirect such as a 303.
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        // What the previous hop left would count toward this hop's caps and mix with its answer.
        resp.Body.clear();
        resp.Headers.clear();
        answer.headerBytes = 0;
        errbuf[0] = 0;
        rc = curl_easy_perform(c);
        resp.Status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resp.Status);
        if (rc != CURLE_OK || !IsRedirect(resp.Status)) break;
        char* next = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next);
        if (!next) break;  // a redirect status without a place to go: the answer stands
        // curl owns next and may free it on the following transfer, hence the copy. A relative
        // Location is already resolved: "/echo" arrives as a full address.
        std::string to = next;
        if (hop >= options.MaxRedirects) {
            resp = Refused(Format("More than {0} redirects", options.MaxRedirects));
            refused = true;
            break;
        }
        if (!Url::IsAllowed(to, &why)) {
            resp = Refused(AgainstTheRule("The redirect to", to, why));
            refused = true;
            break;
        }
        // IsAllowed accepts plain http on this machine, so a request that began as https needs
        // this check of its own.
        if (secure && Url::Parse(to)->Scheme != "https") {
            resp = Refused(Format("The redirect to {0} is refused: a secure request never "
                                  "continues over plain http",
                                  to));
            refused = true;
            break;
        }
        // 307 and 308 repeat the request as it was; the others continue as a GET.
        if (post && resp.Status != 307 && resp.Status != 308) {
            post = false;
            // The handle still points at the freed list until the next pass sets the new one,
            // ahead of its transfer.
            curl_slist_free_all(headers);
            headers = headerList(false);
        }
        current = to;
    }
    if (refused) {
        // the refusal says why; nothing was sent to the refused hop
    } else if (answer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        // Tested ahead of the other codes, because a callback that stops the transfer also yields
        // CURLE_WRITE_ERROR, which would read as a processing error.
        resp.Result = HttpResult::ProtocolError;
        resp.Error = Format("The answer is larger than the limit of {0} bytes", options.MaxBodyBytes);
        resp.Body.clear();
    } else if (rc == CURLE_OK) {
        if (resp.Status >= 400) {
            // The body is kept, so the caller can read what the server said about the error.
            resp.Result = HttpResult::ProtocolError;
            resp.Error = "HTTP/1.1 " + std::to_string(resp.Status);
        } else {
            resp.Result = HttpResult::Success;
        }
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Request aborted";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        // A time-out midway leaves the status and the part of the body already received in resp.
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Request timeout";
    } else if (rc == CURLE_WRITE_ERROR || rc == CURLE_BAD_CONTENT_ENCODING) {
        resp.Result = HttpResult::DataProcessingError;
        // errbuf holds curl's detailed message; when it is empty the code's general text stands
        // in.
        resp.Error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    }
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    return resp;
}

HttpHandle Http::Get(const std::string& url, HttpOptions options, HttpCallback done) {
    return Start("GET", url, {}, {}, std::move(options), std::move(done));
}

HttpHandle Http::Post(const std::string& url, std::string body, std::string contentType,
                      HttpOptions options, HttpCallback done) {
    return Start("POST", url, std::move(body), std::move(contentType), std::move(options),
                 std::move(done));
}

}  // namespace engine
