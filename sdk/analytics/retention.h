#pragma once
// Reports on which day after the first launch the player came back: at most one
// retention record per calendar day, queued once start-up has succeeded.
#include "sdk/core/v_time.h"

namespace sdk {

class RetentionCheckService {
  public:
    static inline const char* LatestDateKey = "LATEST_DATE";
    // Whole days from the first launch's date to today (0 on that day).
    static int Retention();
    static VDate FirstLoginDate();
    // Today is later than the date of the last launch.
    static bool RetentionChanged();
    static void Init();
    static void Refresh();
};

}  // namespace sdk
