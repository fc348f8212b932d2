#pragma once
// Reports how long the app was played: a session record each time the app stops.
#include <cstdint>

namespace sdk {

class PlayTimeCheckService {
  public:
    static constexpr const char* TotalTimeMode = "USER_TOTAL_TIME";
    static void Init();
    // Unix seconds of this process's start (of the first read, when Init did not run).
    static int64_t SessionStartTime();
    // The stop-time report: posted as a single record from a thread of its own.
    static void SaveTotalTime();
    static void Reset();
};

}  // namespace sdk
