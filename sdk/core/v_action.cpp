/*
 * Feeds background work from a shared queue, one action per turn, and implements the actions that
 * travel on it. Tick takes the front action, asks CanInvoke, and either hands it to the thread
 * pool or puts it back. The leaf actions record how they ended through SetDone or SetException,
 * which other threads can read while the work goes on. Wrapping actions add a condition or a
 * choice of thread around Inner. Queued work moves only when Tick is called, which InitVAction
 * arranges through the SDK object's update event.
 */
#include "sdk/core/v_action.h"

#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/threads.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_sdk_exception.h"
#include "sdk/core/v_thread_service.h"
#include "sdk/core/v_time.h"
#include "sdk/core/velkor_endpoints.h"
#include "sdk/core/velkor_main.h"

namespace sdk {

namespace {
// Held only while the queue itself is touched. CanInvoke and Invoke run outside it, since an
// action may call Schedule, which takes this same non-recursive mutex.
std::mutex g_queueMutex;
std::deque<std::shared_ptr<VAction>> g_queue;
std::mutex g_hookMutex;
// Zero means not hooked yet; otherwise it holds what Add returned.
int g_hook = 0;

// Gives null for a status without a name here, and the caller then uses the number: 404 reads
// "NotFound" and 418 reads "418".
const char* StatusName(long status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 413:
            return "RequestEntityTooLarge";
        case 415:
            return "UnsupportedMediaType";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 501:
            return "NotImplemented";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return nullptr;
    }
}

// HTTP never runs on the main thread: a slow or dead server must not stop the frame.
void RefuseMainThread() {
    if (engine::MainThread::IsMainThread())
        throw VSdkException("HTTP requests are not made on the main thread");
}
}  // namespace

// ---- VAction ---------------------------------------------------------------------

void VAction::Schedule() {
    if (cancelled_) return;
    std::lock_guard l(g_queueMutex);
    // The action must be owned by a shared_ptr, or shared_from_this throws. Duplicates are not
    // filtered: scheduling twice gives two turns.
    g_queue.push_back(shared_from_this());
}

void VAction::Cancel() {
    // The flag comes first because Tick may already have taken the action out of the queue, where
    // the sweep below cannot find it. An Invoke that is already running is not interrupted.
    cancelled_ = true;
    std::lock_guard l(g_queueMutex);
    for (auto it = g_queue.begin(); it != g_queue.end();)
        it = it->get() == this ? g_queue.erase(it) : it + 1;
}

std::exception_ptr VAction::Exception() const {
    std::lock_guard l(exceptionMutex_);
    return exception_;
}

void VAction::SetException(std::exception_ptr e) {
    std::lock_guard l(exceptionMutex_);
    exception_ = std::move(e);
}

void VAction::InitVAction() {
    std::lock_guard l(g_hookMutex);
    if (g_hook) return;
    g_hook = VGameObj::OnUpdate().Add([] { Tick(); });
}

void VAction::Tick() {
    std::shared_ptr<VAction> a;
    {
        std::lock_guard l(g_queueMutex);
        if (g_queue.empty()) return;
        a = std::move(g_queue.front());
        g_queue.pop_front();
    }
    if (a->Cancelled()) return;
    if (!a->CanInvoke()) {
        std::lock_guard l(g_queueMutex);
        // Going to the back keeps a waiting action from blocking the others. With A not ready in
        // front of B, this turn leaves B, A and starts nothing; the next turn reaches B.
        g_queue.push_back(std::move(a));
        return;
    }
    // The captured pointer keeps the action alive until the pool has run it, even when the queue
    // held the last reference.
    engine::ThreadPool::Submit([a] {
        try {
            a->Invoke();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("VAction > failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("VAction > failed");
        }
    });
}

size_t VAction::QueueSize() {
    std::lock_guard l(g_queueMutex);
    return g_queue.size();
}

void VAction::Reset() {
    {
        std::lock_guard l(g_queueMutex);
        g_queue.clear();
    }
    std::lock_guard l(g_hookMutex);
    g_hook = 0;  // the per-frame event itself is cleared with the SDK object
}

// ---- start actions ---------------------------------------------------------------

void UnitAction::Invoke() {
    try {
        fn_();
        SetDone();
    } catch (...) {
        SetException(std::current_exception());
    }
}

void HttpRequest::Invoke() {
    try {
        RefuseMainThread();
        engine::HttpOptions options;
        for (auto& [k, v] : Headers) options.Headers.emplace_back(k, v);
        options.TimeoutSeconds = Timeout;
        options.MaxBodyBytes = MaxAnswerBytes;
        // A body of nothing but whitespace is sent as empty; any other body goes out untrimmed.
        std::string body = engine::Trim(JsonBody).empty() ? std::string() : JsonBody;
        engine::HttpResponse r =
            engine::Http::PerformBlocking(RequestType, URL, body, "application/json", options);
        // A good status is not enough: a 200 whose Result is not Success falls through and is
        // thrown as "200" followed by the body.
        if (r.Status >= 200 && r.Status < 300 && r.Result == engine::HttpResult::Success) {
            Result = r.Body;
            SetDone();
            return;
        }
        if (r.Status != 0) {
            const char* name = StatusName(r.Status);
            throw VSdkException((name ? std::string(name) : std::to_string(r.Status)) + " " +
                                r.Body);
        }
        throw VSdkException(r.Error.empty() ? "no answer" : r.Error);
    } catch (...) {
        SetException(std::current_exception());
    }
}

void NetCheckRequest::Invoke() {
    try {
        RefuseMainThread();
        const char* lang = std::getenv("LANG");
        std::string url = VelkorEndpoints::NetCheckPage(lang ? lang : "");
        if (url.empty()) throw VSdkException("no connectivity page is set");
        engine::HttpOptions options;
        // Dividing by 1000.0 keeps fractions: 1500 ms becomes 1.5 s.
        options.TimeoutSeconds = TimeoutMs / 1000.0;
        engine::HttpResponse r = engine::Http::PerformBlocking("GET", url, "", "", options);
        // An unreachable page is a completed check with Reachable false. The exception is kept for
        // checks that could not be made, for instance when no page is set.
        Reachable = r.Result == engine::HttpResult::Success;
        SetDone();
    } catch (...) {
        Reachable = false;
        SetException(std::current_exception());
    }
}

void FileGetRequest::Invoke() {
    try {
        RefuseMainThread();
        engine::HttpOptions options;
        options.TimeoutSeconds = Timeout;
        engine::HttpResponse r = engine::Http::PerformBlocking("GET", Url, "", "", options);
        if (r.Result != engine::HttpResult::Success)
            throw VSdkException(r.Error.empty() ? "download failed" : r.Error);
        // Reached only after a successful download, so a failed one leaves the file at Path as it
        // was.
        if (!engine::Files::WriteAtomic(Path, r.Body))
            throw VSdkException("could not write " + Path);
        SetDone();
    } catch (...) {
        SetException(std::current_exception());
    }
}

// ---- chain and end actions -------------------------------------------------------

DelayAction::DelayAction(std::shared_ptr<VAction> inner, int64_t delayMs)
    : ChainAction(std::move(inner)), readyAt_(VTime::CurrentTimeMillis() + delayMs) {}

// The delay counts from construction, not from Schedule: made at 1000 with a delay of 500 and
// scheduled at 1400, it is ready at 1500.
bool DelayAction::CanInvoke() {
    return VTime::CurrentTimeMillis() >= readyAt_ && Inner->CanInvoke();
}

bool WaitInit::CanInvoke() {
    return VelkorMain::InitComplete() && Inner->CanInvoke();
}

void MainThreadAction::Invoke() {
    if (VThreadService::IsMainThread()) {
        Inner->Invoke();
        return;
    }
    // Queues this wrapper and not Inner; when it is invoked again on the main thread, it takes the
    // branch above.
    VThreadService::EnqueueMainThread(shared_from_this());
}

RepeatAction::RepeatAction(std::shared_ptr<VAction> inner, int64_t intervalMs)
    : EndAction(std::move(inner)), intervalMs_(intervalMs), next_(VTime::CurrentTimeMillis()) {}

bool RepeatAction::CanInvoke() {
    return VTime::CurrentTimeMillis() >= next_.load() && Inner->CanInvoke();
}

void RepeatAction::Invoke() {
    try {
        Inner->Invoke();
    } catch (...) {
        SetException(std::current_exception());
    }
    // Set after the run, so runs do not overlap: with an interval of 1000, a run from 5000 to 5300
    // is next ready at 6300. Because the catch above swallows a throw, a failed run is repeated
    // too.
    next_ = VTime::CurrentTimeMillis() + intervalMs_;
    if (!Cancelled()) Schedule();
}

ScheduleAction::ScheduleAction(std::shared_ptr<VAction> inner, int64_t intervalMs)
    : EndAction(std::move(inner)), at_(VTime::CurrentTimeMillis() + intervalMs) {}

// Invoke stays the plain forward to Inner, so nothing puts the action back in the queue after its
// run.
bool ScheduleAction::CanInvoke() {
    return VTime::CurrentTimeMillis() >= at_ && Inner->CanInvoke();
}

}  // namespace sdk
