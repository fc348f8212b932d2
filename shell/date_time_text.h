#pragma once
// Dates and times as the app's log lines write them: local time, "2025-03-14 09:26:53".
#include <chrono>
#include <cstdint>
#include <string>

namespace shell {

std::string DateTimeText(std::chrono::system_clock::time_point t);
std::string DateTimeTextFromUnix(int64_t unixSeconds);

}  // namespace shell
