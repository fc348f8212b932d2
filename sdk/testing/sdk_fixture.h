/*
 * Gives each test a freshly reset SDK that talks to a real HTTP server on the loopback address,
 * under a clock that moves when the test says so. SetUp clears the process-wide state, then
 * installs the fake device and creates the app; Boot comes separately, so a test can prepare hosts
 * and answers before the SDK runs. Requests arrive on server threads, which record them and build
 * answers from settings the test thread changes, so both sides share one mutex. TearDown quits the
 * app while the collector can still answer.
 */
#pragma once
// The SDK's test bench: a fresh SDK process over a TestApp, a scripted device, a clock
// the test moves, and a loopback collector that plays the maker's services.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json.h"
#include "engine/scene.h"
#include "engine/testing/test_app.h"
#include "sdk/core/v_time.h"
#include "sdk/core/velkor_boot.h"
#include "sdk/core/velkor_endpoints.h"
#include "services/service.h"
#include "services/testing/fake_device_info.h"

namespace sdk::testing {

// The maker's collection and configuration services on 127.0.0.1.
class Collector {
  public:
    // Hold and Slow take the same path in Handle: the request waits until Release. The other modes
    // are answered without waiting.
    enum class Mode { Ok, ServerError, EmptyAnswer, Garbage, Hold, Slow };
    struct Request {
        std::string Path, Body;
        httplib::Headers Headers;
    };

    Collector() = default;
    ~Collector() { Stop(); }

    // Listens (on `port`, or a free one the first time).
    void Start(int port = 0) {
        // A running server must go first, because assigning to a std::thread that is still
        // joinable ends the program. Recorded requests, the mode and the set answers survive a
        // restart, so counts carry on across an outage.
        Stop();
        server_ = std::make_unique<httplib::Server>();
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Handle(req, res);
        };
        server_->Post("/event-log-v2", handler);
        server_->Post("/batch/event-log-v2", handler);
        server_->Post("/kapigateway/abtestingservice/rmconfigs/getRemoteConfigsByFilters", handler);
        if (port == 0) port = port_;
        // With no port given, the earlier one is used again; on the very first start port_ is 0
        // and the system picks a free one. A failed bind leaves -1, and the assertion below
        // returns before a thread is started.
        port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                          : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
        ASSERT_GT(port_, 0) << "the collector could not listen";
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        // A handler waiting in Hold or Slow would keep the server's workers busy, and the join
        // below would never return. The server object is destroyed after the join because the
        // thread runs inside it.
        Release();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }
    // A port that refuses (the collector is down) until Start(Port()).
    void ReservePort() {
        // Starting once picks a real port, and Stop leaves port_ set, so Host() names an address
        // where nothing listens.
        Start();
        Stop();
    }
    int Port() const { return port_; }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void SetMode(Mode m) {
        std::lock_guard l(m_);
        mode_ = m;
    }
    // Held batch or configuration requests answer once released.
    void Release() {
        std::lock_guard l(m_);
        released_ = true;
        cv_.notify_all();
    }
    void SetConfigAnswer(std::string json) {
        std::lock_guard l(m_);
        configAnswer_ = std::move(json);
    }
    void SetSingleAnswer(std::string text) {
        std::lock_guard l(m_);
        singleAnswer_ = std::move(text);
    }
    void SetBatchErrors(engine::Json errors) {
        std::lock_guard l(m_);
        batchErrors_ = std::move(errors);
    }
    // Returns copies taken under the lock, so the caller can read them while further requests
    // arrive. An empty path selects every request.
    std::vector<Request> Requests(const std::string& path = "") const {
        std::lock_guard l(m_);
        std::vector<Request> out;
        for (auto& r : requests_)
            if (path.empty() || r.Path == path) out.push_back(r);
        return out;
    }
    int Count(const std::string& path) const { return static_cast<int>(Requests(path).size()); }
    // Nonzero means a request has arrived, been recorded and is now waiting, which lets a test act
    // while a post is under way.
    int Held() const { return held_.load(); }

    // The records of a batch body: each is the JSON of one record.
    static std::vector<engine::Json> BatchRecords(const Request& r) {
        std::vector<engine::Json> out;
        engine::Json body = engine::Json::parse(r.Body);
        // JSON is nested as text here: the body's "data" is a string holding an array, each
        // element is a string holding a wrapper, and the wrapper's "data" is a string holding the
        // record. A missing key or broken text throws.
        engine::Json texts = engine::Json::parse(body.at("data").get<std::string>());
        for (auto& t : texts) {
            engine::Json wrapper = engine::Json::parse(t.get<std::string>());
            out.push_back(engine::Json::parse(wrapper.at("data").get<std::string>()));
        }
        return out;
    }
    // Every record that arrived in batches, in order.
    std::vector<engine::Json> BatchedRecords() const {
        std::vector<engine::Json> all;
        for (auto& r : Requests("/batch/event-log-v2"))
            for (auto& rec : BatchRecords(r)) all.push_back(rec);
        return all;
    }

  private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Mode mode;
        {
            std::unique_lock l(m_);
            // Recorded before any waiting or failing, so a request counts even if it is answered
            // with an error or its sender has given up.
            requests_.push_back({req.path, req.body, req.headers});
            mode = mode_;
            // Single records are never held; in Hold or Slow they get their normal answer at once.
            bool holdable = req.path != "/event-log-v2";
            if ((mode == Mode::Hold || mode == Mode::Slow) && holdable) {
                ++held_;
                released_ = false;
                // Waiting gives up the mutex, so the test can still call Requests, SetMode and
                // Release.
                cv_.wait(l, [this] { return released_; });
                --held_;
                // The mode is read again after the wait: switching to ServerError before Release
                // makes the held request answer 500, while a mode still at Hold or Slow answers as
                // Ok.
                mode = mode_ == Mode::Hold || mode_ == Mode::Slow ? Mode::Ok : mode_;
            }
        }
        std::lock_guard l(m_);
        switch (mode) {
            case Mode::ServerError:
                res.status = 500;
                res.set_content("collector broke", "text/plain");
                return;
            case Mode::EmptyAnswer:
                res.set_content("", "text/plain");
                return;
            case Mode::Garbage:
                res.set_content("<html>not json</html>", "text/html");
                return;
            default:
                break;
        }
        if (req.path == "/event-log-v2") {
            res.set_content(singleAnswer_, "text/plain");
        } else if (req.path == "/batch/event-log-v2") {
            int n = static_cast<int>(BatchRecords({req.path, req.body, {}}).size());
            engine::Json a = {
                {"successCount", n}, {"failCount", batchErrors_.size()}, {"errors", batchErrors_}};
            res.set_content(a.dump(), "application/json");
        } else {
            res.set_content(configAnswer_, "application/json");
        }
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    std::condition_variable cv_;
    Mode mode_ = Mode::Ok;
    // Starts true and is set false by each request that begins to wait, so an earlier Release does
    // not let a later request through.
    bool released_ = true;
    std::atomic<int> held_{0};
    std::string singleAnswer_ = "Request processed successfully.\n";
    std::string configAnswer_ = R"({"runningAbTesting":"","CampaignMeta":{},"configs":[]})";
    engine::Json batchErrors_ = engine::Json::array();
    std::vector<Request> requests_;
};

// A clock the test moves (Unix milliseconds); starts at 2026-03-10 12:00:00 UTC.
class TestClock {
  public:
    static constexpr int64_t kStart = 1773144000000;
    TestClock() {
        // The SDK's clock now points into this object, so the destructor must take it out again.
        // The value is atomic because background threads may read it while the test advances it.
        VTime::SetClock([this] { return now_.load(); });
    }
    ~TestClock() { VTime::ResetClock(); }
    // Fractions of a millisecond are cut off: 0.3 adds 300, and 15 adds 15000.
    void Advance(double seconds) { now_ += static_cast<int64_t>(seconds * 1000); }
    int64_t Now() const { return now_.load(); }

  private:
    std::atomic<int64_t> now_{kStart};
};

class SdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VelkorProcess::Reset();
        VelkorEndpoints::Reset();
        device = std::make_shared<services::testing::FakeDeviceInfo>();
        device->AdId = "38400000-8cf0-11bd-b23e-10b96e40000d";
        services::Service<services::IDeviceInfo>::Set(device);
        engine::SceneManager::Register("SdkTest", [] {});
        app = std::make_unique<engine::testing::TestApp>();
    }
    void TearDown() override {
        // Frees a post still held by the collector before the app quits, so no worker is left
        // waiting for its answer.
        collector.Release();
        app.reset();  // the app quits: stop hooks, pool saved
        VelkorProcess::Reset();
        collector.Stop();
        services::Service<services::IDeviceInfo>::Reset();
        VelkorEndpoints::Reset();
    }

    // The first scene is up and the SDK's launch services run (as at app start).
    void Boot() {
        app->LoadScene("SdkTest");
        VelkorBoot::Install();
    }
    // The player closes the app and opens it again: a new SDK process, same data.
    void Relaunch() {
        // The clock, the device and the collector with its recorded requests stay as they are.
        app->Restart();
        VelkorProcess::Reset();
        Boot();
    }
    // Steps frames (letting background threads work) until `pred` holds; false after
    // `wallSeconds` of waiting.
    bool StepUntil(const std::function<bool()>& pred, double wallSeconds = 15) {
        // The limit is real time, not the test clock, which stands still here; anything due later
        // needs Advance first. A condition that already holds returns without stepping a frame,
        // and it gets one last check after the deadline.
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pred()) return true;
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    std::string DataFilePath() const { return app->DataDir() + "/data/Sdk/Data.txt"; }

    TestClock clock;
    std::shared_ptr<services::testing::FakeDeviceInfo> device;
    std::unique_ptr<engine::testing::TestApp> app;
    Collector collector;
};

}  // namespace sdk::testing
