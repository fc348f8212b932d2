/*
 * Formats a Unix time, or a clock's time point cut to whole seconds, as local-time text; the
 * time-point function goes through the Unix one.
 */
#include "shell/date_time_text.h"

#include <ctime>

namespace shell {

std::string DateTimeTextFromUnix(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

std::string DateTimeText(std::chrono::system_clock::time_point t) {
    return DateTimeTextFromUnix(
        std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());
}

}  // namespace shell
