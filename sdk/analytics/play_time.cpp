/*
 * Keeps two start times in seconds: that of the session, set once, and that of the current stretch
 * of play, set again on each continue. A stop turns the stretch into a session record, so time
 * spent in the background is not counted. Init hooks both events, and one mutex guards the shared
 * state.
 */
#include "sdk/analytics/play_time.h"

#include <chrono>
#include <mutex>

#include "sdk/analytics/log_send_service.h"
#include "sdk/analytics/logs.h"
#include "sdk/core/v_game_obj.h"
#include "sdk/core/v_thread_service.h"
#include "sdk/core/v_time.h"

namespace sdk {

namespace {
std::mutex g_mutex;
int64_t g_sessionStart = -1;
int64_t g_start = -1;
bool g_hooked = false;
}  // namespace

void PlayTimeCheckService::Init() {
    {
        // A repeated call restarts the stretch but keeps the session start and does not subscribe
        // again.
        std::lock_guard l(g_mutex);
        int64_t now = VTime::CurrentTimeSec();
        g_start = now;
        if (g_sessionStart < 0) g_sessionStart = now;
        if (g_hooked) return;
        g_hooked = true;
    }
    VGameObj::OnGameStop().Add([] { SaveTotalTime(); });
    VGameObj::OnGameContinue().Add([] {
        std::lock_guard l(g_mutex);
        g_start = VTime::CurrentTimeSec();
    });
}

int64_t PlayTimeCheckService::SessionStartTime() {
    std::lock_guard l(g_mutex);
    if (g_sessionStart < 0) g_sessionStart = VTime::CurrentTimeSec();
    return g_sessionStart;
}

void PlayTimeCheckService::SaveTotalTime() {
    int64_t start;
    {
        std::lock_guard l(g_mutex);
        start = g_start < 0 ? VTime::CurrentTimeSec() : g_start;
    }
    std::chrono::seconds span(VTime::CurrentTimeSec() - start);
    // Making the record adds the span to the stored total, so that is done before the thread
    // starts; the thread only posts.
    DataWrapper w = DataWrapper::From(VSessionLog(TotalTimeMode, span, 0));
    VThreadService::StartThread([w] { w.Send(); });
}

void PlayTimeCheckService::Reset() {
    std::lock_guard l(g_mutex);
    g_sessionStart = -1;
    g_start = -1;
    g_hooked = false;
}

}  // namespace sdk
