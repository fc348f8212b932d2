#pragma once
// HTTP on libcurl. Requests run on the thread pool; completions arrive on the main
// thread. A request is awaitable in a routine: `co_await Http::Get(url)`.
//
// Every address, the first and each redirect hop, must pass Url::IsAllowed (https,
// or plain http on this machine); a secure request never follows a hop down to plain
// http. A refused address fails as a connection error and no request is sent to it.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* HttpResultName(HttpResult r);

struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    long Status = 0;      // HTTP status, 0 when no answer came
    std::string Body;
    std::string Error;    // empty on success
    std::map<std::string, std::string> Headers;  // lower-case names
    // Takes one header line of the answer ("Name: value\r\n"); a status line starts
    // the headers of a new answer.
    void AddHeaderLine(std::string_view line);
};

struct HttpOptions {
    std::vector<std::pair<std::string, std::string>> Headers;
    double TimeoutSeconds = 0;  // 0: no limit
    // The largest answer body taken; a longer one fails as a protocol error (the rest
    // is never read). Each use sets what fits its answers.
    size_t MaxBodyBytes = 8u << 20;
    // Redirects followed, each checked against the same address rule as the request.
    int MaxRedirects = 5;
};

class HttpRequest : public AsyncOperation {
public:
    HttpResponse Response;
    std::string Url;
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    const std::atomic<bool>* CancelFlag() const { return &cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};
using HttpHandle = std::shared_ptr<HttpRequest>;
using HttpCallback = std::function<void(const HttpResponse&)>;

class Http {
public:
    static HttpHandle Get(const std::string& url, HttpOptions options = {},
                          HttpCallback done = {});
    static HttpHandle Post(const std::string& url, std::string body,
                           std::string contentType = "application/json",
                           HttpOptions options = {}, HttpCallback done = {});
    // Blocking form for background threads (the SDK's sender); never on the main thread.
    static HttpResponse PerformBlocking(const std::string& method, const std::string& url,
                                        const std::string& body, const std::string& contentType,
                                        const HttpOptions& options,
                                        const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
