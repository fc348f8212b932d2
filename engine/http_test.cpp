// Http against a loopback server: success, error status, refused, time-out; the
// completion arrives on the main thread during a frame.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/engine.h"
#include "engine/http.h"
#include "engine/testing/test_app.h"
#include "engine/threads.h"
#include "engine/url.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
// Serves fixed answers on a loopback port from its own thread. Tests may add more routes to svr
// once it is built.
struct Server {
    httplib::Server svr;
    std::thread thread;
    int port = 0;
    Server() {
        svr.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        svr.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        svr.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins header and body with a colon, so one string shows what arrived: "duo:{"a":1}"
            // with the header, ":{"a":1}" without it.
            res.set_content(req.get_header_value("X-Game") + ":" + req.body, "application/json");
        });
        svr.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Well beyond the 0.3 seconds that the time-out case allows.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // The system picks the port and it is bound before the thread starts, so Url() has the
        // right number as soon as the constructor returns.
        port = svr.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { svr.listen_after_bind(); });
        while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // stop makes listen_after_bind return; joining first would wait forever.
        svr.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};
// A port that was free a moment ago and has nothing listening on it.
int FreePort() {
    // The port is left at 0 in the address, so bind lets the system choose one and getsockname
    // reads back which. The socket is closed without ever listening, so a later connection to that
    // port is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}
}  // namespace

TEST(Http, ResultsArriveOnTheMainThread) {
    TestApp app;
    Server server;
    int unused = FreePort();  // nothing listens there: refused
    HttpOptions slowOpts;
    slowOpts.TimeoutSeconds = 0.3;
    HttpOptions hdr;
    hdr.Headers = {{"X-Game", "duo"}};

    struct Case {
        const char* what;
        HttpHandle req;
        HttpResult result;
        long status;
        std::string body;
    };
    bool onMain = true;
    // One completion off the main thread turns onMain false for good.
    auto check = [&](const HttpResponse&) { onMain = onMain && MainThread::IsMainThread(); };
    // The requests start while this list is filled, before any frame has run.
    std::vector<Case> cases;
    cases.push_back({"success", Http::Get(server.Url("/ok"), {}, check), HttpResult::Success, 200, "hello"});
    cases.push_back({"error status", Http::Get(server.Url("/fail"), {}, check), HttpResult::ProtocolError, 500, "broken"});
    cases.push_back({"post", Http::Post(server.Url("/echo"), "{\"a\":1}", "application/json", hdr, check),
                     HttpResult::Success, 200, "duo:{\"a\":1}"});
    cases.push_back({"refused", Http::Get("http://127.0.0.1:" + std::to_string(unused) + "/x", {}, check),
                     HttpResult::ConnectionError, 0, ""});
    cases.push_back({"time-out", Http::Get(server.Url("/slow"), slowOpts, check), HttpResult::ConnectionError, 0, ""});

    // Nothing completes outside a frame, even when the thread finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(cases[0].req->IsDone);
    ASSERT_TRUE(app.StepUntil([&] {
        // Frames can pass faster than the network answers; the sleep spends real time, of which
        // the time-out case alone needs 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (auto& c : cases)
            if (!c.req->IsDone) return false;
        return true;
    }, 60));
    for (auto& c : cases) {
        EXPECT_TRUE(c.req->IsDone) << c.what;
        EXPECT_EQ(c.req->Response.Result, c.result) << c.what;
        EXPECT_EQ(c.req->Response.Status, c.status) << c.what;
        // An empty body in the table means it is not compared, not that an empty one is expected.
        if (!c.body.empty()) {
            EXPECT_EQ(c.req->Response.Body, c.body) << c.what;
        }
    }
    // The refused connection ends with the same Result and Status, so the text is what shows that
    // the limit was hit.
    EXPECT_EQ(cases[4].req->Response.Error, "Request timeout");
    EXPECT_TRUE(onMain);
}

// The rule has to judge the host that would be connected to, not how the text begins:
// localhost.invalid and 127.0.0.1.example.com start like this machine and are refused. A scheme in
// capitals still counts as http, while a leading space keeps an address from parsing.
TEST(Url, TheAddressRuleReadsEachAddressAsTheRequestWill) {
    struct Case {
        std::string Address;
        bool Allowed;
        std::string Host;  // as the request uses it ("" when it does not parse)
    };
    const std::vector<Case> cases = {
        {"https://collector.example.com/batch", true, "collector.example.com"},
        {"http://127.0.0.1:8080/x", true, "127.0.0.1"},
        {"http://localhost/x", true, "localhost"},
        {"http://[::1]:80/", true, "[::1]"},
        {"HTTP://127.0.0.1/", true, "127.0.0.1"},
        // The user name part makes the text begin like this machine; the host is not.
        {"http://127.0.0.1:1@127.0.0.2:9/", false, "127.0.0.2"},
        {"http://127.0.0.1@127.0.0.2:9/remote", false, "127.0.0.2"},
        {"http://localhost.invalid/config", false, "localhost.invalid"},
        {"http://127.0.0.1.example.com/", false, "127.0.0.1.example.com"},
        {"http://example.com/", false, "example.com"},
        {"ftp://127.0.0.1/", false, "127.0.0.1"},
        {"file:///etc/passwd", false, ""},
        {"https://", false, ""},
        {"127.0.0.1:8080", false, ""},
        {" http://127.0.0.1/", false, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Url::IsAllowed(c.Address, &why), c.Allowed) << c.Address << ": " << why;
        auto p = Url::Parse(c.Address);
        EXPECT_EQ(p ? p->Host : "", c.Host) << c.Address;
    }
}

namespace {
// A second server on another loopback address: it must never be reached.
struct Elsewhere {
    httplib::Server svr;
    std::thread thread;
    int port = 0;
    // Atomic because the server's threads add to it while the test's thread reads it.
    std::atomic<int> requests{0};
    Elsewhere() {
        // Runs before routes are looked up, so a request is counted whatever its path or method.
        svr.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content("stolen", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        });
        port = svr.bind_to_any_port("127.0.0.2");
        thread = std::thread([this] { svr.listen_after_bind(); });
        while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Elsewhere() {
        svr.stop();
        thread.join();
    }
    std::string Url(const std::string& prefix = "http://") const {
        return prefix + "127.0.0.2:" + std::to_string(port) + "/steal";
    }
};
}  // namespace

// A piece of an address keeps the unreserved characters and writes every other byte as
// %XX, so nothing in it can start a new segment, query, fragment or parameter.
TEST(Url, EncodeLeavesNothingThatCouldChangeTheAddress) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // The two UTF-8 bytes C3 and A9 are written one by one, in capital hex. The percent sign is
    // encoded too, so "100%" decodes back to itself, and "+" becomes %2B because form decoding
    // would read a bare plus as a space.
    for (const Case& c : {Case{"Level", "Level"}, Case{"AZaz09-._~", "AZaz09-._~"},
                          Case{"Level 2", "Level%202"}, Case{"a/b?c#d&e=f", "a%2Fb%3Fc%23d%26e%3Df"},
                          Case{"100%", "100%25"}, Case{"+", "%2B"}, Case{"\xc3\xa9", "%C3%A9"},
                          Case{"", ""}})
        EXPECT_EQ(Url::Encode(c.In), c.Out) << c.In;
}

// PerformBlocking runs on the test's own thread, so no app and no frames are needed here.
TEST(Http, EveryRedirectHopMeetsTheAddressRule) {
    Server server;
    Elsewhere other;
    ASSERT_GT(other.port, 0);
    auto redirect = [&](const std::string& path, int status, std::string to) {
        // The handler keeps its own copies of status and to, since it runs long after this call
        // has returned. The routes accept POST, the method each case starts with.
        server.svr.Post(path, [status, to](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Location", to);
        });
    };
    redirect("/to-other", 307, other.Url());
    redirect("/to-other-userinfo", 302, other.Url("http://127.0.0.1:1@"));
    redirect("/to-invalid", 302, "http://localhost.invalid/x");
    // A relative target, which has to be resolved against the server's address before the rule can
    // judge it.
    redirect("/to-echo", 307, "/echo");
    // /ok is registered for GET alone, so this case succeeds just when the 303 has turned the POST
    // into a GET.
    redirect("/see-other", 303, server.Url("/ok"));
    // Redirects to itself without end, so the default limit of 5 is what stops it.
    redirect("/loop", 307, "/loop");

    struct Case {
        std::string Url;
        HttpResult Result;
        std::string Body;  // "" : not checked
        std::string Error;
    };
    const std::vector<Case> cases = {
        {server.Url("/to-other"), HttpResult::ConnectionError, "", "127.0.0.2"},
        {server.Url("/to-other-userinfo"), HttpResult::ConnectionError, "", "127.0.0.2"},
        {server.Url("/to-invalid"), HttpResult::ConnectionError, "", "localhost.invalid"},
        {"http://127.0.0.1:1@127.0.0.2:" + std::to_string(other.port) + "/steal",
         HttpResult::ConnectionError, "", "plain http to 127.0.0.2"},
        {"http://127.0.0.1@127.0.0.2:" + std::to_string(other.port) + "/steal",
         HttpResult::ConnectionError, "", "plain http to 127.0.0.2"},
        // Hops on this machine are followed: 307 repeats the post, 303 goes on as a GET.
        {server.Url("/to-echo"), HttpResult::Success, ":{\"a\":1}", ""},
        {server.Url("/see-other"), HttpResult::Success, "hello", ""},
        {server.Url("/loop"), HttpResult::ConnectionError, "", "More than 5 redirects"},
    };
    for (const Case& c : cases) {
        // Default options carry no X-Game header, hence the echo that begins with a bare colon.
        HttpResponse r = Http::PerformBlocking("POST", c.Url, "{\"a\":1}", "application/json", {});
        EXPECT_EQ(r.Result, c.Result) << c.Url << ": " << r.Error;
        if (!c.Body.empty()) {
            EXPECT_EQ(r.Body, c.Body) << c.Url;
        }
        // An empty expected text is found at position 0, so the success cases pass this line
        // whatever Error holds.
        EXPECT_NE(r.Error.find(c.Error), std::string::npos) << c.Url << ": " << r.Error;
    }
    // A refusal in the result would not show whether a request had already gone out; this count
    // does.
    EXPECT_EQ(other.requests.load(), 0);
}

TEST(Http, AnAnswerOverItsCapFailsAsAProtocolError) {
    Server server;
    // 65536 bytes, the figure the error text must name.
    const size_t cap = 64 * 1024;
    server.svr.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
        // set_content announces the length, so a body over the cap can be refused before any of it
        // is read.
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    // No length announced: the cap has to hold while the body streams in.
    server.svr.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
        // Pieces of 16 KiB fill the 64 KiB cap after four. Once the client has hung up a write
        // fails, which ends the provider early.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::string chunk(16 * 1024, 'y');
            for (int i = 0; i < 4096; ++i)  // 64 MiB, far more than the cap
                if (!sink.write(chunk.data(), chunk.size())) return false;
            sink.done();
            return true;
        });
    });
    struct Case {
        std::string Path;
        HttpResult Result;
    };
    // The first two cases pin the edge: 65536 bytes are accepted and 65537 are not.
    for (const Case& c : std::vector<Case>{{"/sized?n=" + std::to_string(cap), HttpResult::Success},
                                           {"/sized?n=" + std::to_string(cap + 1),
                                            HttpResult::ProtocolError},
                                           {"/stream", HttpResult::ProtocolError}}) {
        HttpOptions options;
        options.MaxBodyBytes = cap;
        HttpResponse r = Http::PerformBlocking("GET", server.Url(c.Path), "", "", options);
        EXPECT_EQ(r.Result, c.Result) << c.Path << ": " << r.Error;
        if (c.Result == HttpResult::Success) {
            EXPECT_EQ(r.Body.size(), cap);
        } else {
            // Nothing is handed over, even though /stream had delivered part of its body before
            // the cap was met.
            EXPECT_TRUE(r.Body.empty()) << c.Path;
            EXPECT_NE(r.Error.find("larger than the limit of 65536 bytes"), std::string::npos)
                << r.Error;
        }
    }
}
