#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/log.h"
#include "engine/threads.h"

namespace engine {

const char* HttpResultName(HttpResult r) {
    switch (r) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "";
}

namespace {
void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The TLS library registers its clean-up at exit when it starts. Started here, before
// the thread pool exists, that clean-up runs after the pool's threads have ended, so
// each thread's own state is released as it ends (started from a pool thread, the
// clean-up ran first and the threads' state leaked).
const bool g_curlStartedEarly = (InitCurl(), true);

size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

size_t WriteHeader(char* data, size_t size, size_t n, void* user) {
    std::string line(data, size * n);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string key = line.substr(0, colon);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string val = line.substr(colon + 1);
        while (!val.empty() && (val.front() == ' ')) val.erase(val.begin());
        while (!val.empty() && (val.back() == '\r' || val.back() == '\n')) val.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(user))[key] = val;
    }
    return size * n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

HttpHandle Start(const std::string& method, const std::string& url, std::string body,
                 std::string contentType, HttpOptions options, HttpCallback done) {
    auto req = std::make_shared<HttpRequest>();
    req->Url = url;
    ThreadPool::Submit([req, method, body = std::move(body), contentType = std::move(contentType),
                        options = std::move(options), done = std::move(done)]() mutable {
        HttpResponse resp = Http::PerformBlocking(method, req->Url, body, contentType, options,
                                                  req->CancelFlag());
        MainThread::Post([req, resp = std::move(resp), done = std::move(done)]() mutable {
            req->Response = std::move(resp);
            req->Progress = 1;
            req->IsDone = true;
            if (done) done(req->Response);
        });
    });
    return req;
}
}  // namespace

HttpResponse Http::PerformBlocking(const std::string& method, const std::string& url,
                                   const std::string& body, const std::string& contentType,
                                   const HttpOptions& options, const std::atomic<bool>* cancel) {
    InitCurl();
    HttpResponse resp;
    CURL* c = curl_easy_init();
    if (!c) {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Cannot create request";
        return resp;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resp.Body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &resp.Headers);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Peers are verified (the library's default, stated so nobody turns it off).
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect down to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     url.rfind("https://", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (options.TimeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TimeoutSeconds * 1000));
    struct curl_slist* headers = nullptr;
    for (auto& [k, v] : options.Headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    if (method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    }
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resp.Status);
    if (rc == CURLE_OK) {
        if (resp.Status >= 400) {
            resp.Result = HttpResult::ProtocolError;
            resp.Error = "HTTP/1.1 " + std::to_string(resp.Status);
        } else {
            resp.Result = HttpResult::Success;
        }
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Request aborted";
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        resp.Result = HttpResult::ConnectionError;
        resp.Error = "Request timeout";
    } else if (rc == CURLE_WRITE_ERROR || rc == CURLE_BAD_CONTENT_ENCODING) {
        resp.Result = HttpResult::DataProcessingError;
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
