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

using namespace engine;
using engine::testing::TestApp;

namespace {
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
            res.set_content(req.get_header_value("X-Game") + ":" + req.body, "application/json");
        });
        svr.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        port = svr.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { svr.listen_after_bind(); });
        while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        svr.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};
// A port that was free a moment ago and has nothing listening on it.
int FreePort() {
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
    auto check = [&](const HttpResponse&) { onMain = onMain && MainThread::IsMainThread(); };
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
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (auto& c : cases)
            if (!c.req->IsDone) return false;
        return true;
    }, 60));
    for (auto& c : cases) {
        EXPECT_TRUE(c.req->IsDone) << c.what;
        EXPECT_EQ(c.req->Response.Result, c.result) << c.what;
        EXPECT_EQ(c.req->Response.Status, c.status) << c.what;
        if (!c.body.empty()) {
            EXPECT_EQ(c.req->Response.Body, c.body) << c.what;
        }
    }
    EXPECT_EQ(cases[4].req->Response.Error, "Request timeout");
    EXPECT_TRUE(onMain);
}
